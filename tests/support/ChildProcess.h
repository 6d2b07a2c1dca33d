#pragma once
// Runs a program as a child process with extra environment variables, collects its standard output and
// error together, and kills it when it outlives its time (exitCode -1 then, timedOut true).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

struct ChildResult {
    int exitCode = -1;
    bool timedOut = false;
    std::string output;
};

class ChildProcess {
public:
    ChildProcess(std::vector<std::string> argv, std::map<std::string, std::string> env = {}) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            for (const auto& [k, v] : env) {
                if (v.empty()) ::unsetenv(k.c_str());
                else ::setenv(k.c_str(), v.c_str(), 1);
            }
            std::vector<char*> args;
            for (std::string& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            ::execvp(args[0], args.data());
            _exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !done_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    const std::string& output() const { return result_.output; }

    // Reads output until the child ends or `seconds` have passed. True when it has ended.
    bool wait(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done_) {
            drain(20);
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                done_ = true;
                drain(0);
                result_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() > end) break;
        }
        return done_;
    }
    // Waits up to `seconds` for the end, then kills the child if it still runs (timedOut).
    ChildResult finish(double seconds) {
        if (!wait(seconds)) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            done_ = true;
            result_.timedOut = true;
            drain(0);
        }
        return result_;
    }

private:
    void drain(int timeoutMs) {
        pollfd p{out_, POLLIN, 0};
        while (::poll(&p, 1, timeoutMs) > 0) {
            char buf[4096];
            const ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0) break;
            result_.output.append(buf, static_cast<std::size_t>(n));
            timeoutMs = 0;
        }
    }

    pid_t pid_ = -1;
    int out_ = -1;
    bool done_ = false;
    ChildResult result_;
};

// Runs to the end (or kills after `seconds`).
inline ChildResult RunChild(std::vector<std::string> argv, std::map<std::string, std::string> env = {},
                            double seconds = 120) {
    ChildProcess child(std::move(argv), std::move(env));
    return child.finish(seconds);
}

}  // namespace testsupport
