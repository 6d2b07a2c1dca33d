/*
 * Runs the game executable as a child process and gathers what it did. One route goes through a
 * shell and a pipe, blocks until the child ends, and returns its output, exit code and parsed
 * dump. The other forks directly, so the test holds the child's pid and can signal it once a
 * polled callback says so. Both fill in "{dir}" from a folder the caller owns, which must outlive
 * the run because its destructor deletes it.
 */
#include "HeadlessRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <thread>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::random_device rd;
    // create_directory returns false for a name already taken, so a clash just draws another
    // number and a folder left by another run is not reused.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("game-headless-test-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("could not create a temporary folder");
}

TempFolder::~TempFolder() {
    // The error_code overload reports file errors without throwing; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

fs::path TempFolder::write(const std::string& name, const std::string& text) const {
    fs::path p = path_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

namespace {

// The shell expands nothing inside single quotes, so just the quote itself needs care: close, add
// an escaped quote, reopen. For example, it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

std::string replaceDir(std::string arg, const fs::path& dir) {
    const std::string key = "{dir}";
    for (auto pos = arg.find(key); pos != std::string::npos; pos = arg.find(key))
        arg.replace(pos, key.size(), dir.string());
    return arg;
}

}  // namespace

HeadlessRun RunHeadless(const TempFolder& folder, const std::vector<std::string>& args) {
    HeadlessRun run;
    run.folder = folder.path();
    std::string cmd = quote(GAME_HEADLESS_BIN);
    std::string dumpPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = replaceDir(args[i], folder.path());
        // Taken after the replacement, so this is the real path that is read back once the run has
        // ended.
        if (i > 0 && args[i - 1] == "--dump") dumpPath = a;
        cmd += " " + quote(a);
    }
    cmd += " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) throw std::runtime_error("could not start " + cmd);
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code, so it has to be unpacked first.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!dumpPath.empty() && fs::exists(dumpPath)) {
        std::ifstream in(dumpPath, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        run.dumpText = ss.str();
        // With exceptions off, malformed text gives a discarded value instead of a throw; dumpText
        // keeps the raw text for failure messages.
        run.dump = nlohmann::json::parse(run.dumpText, nullptr, false);
    }
    return run;
}

namespace {

pid_t StartRunner(const TempFolder& folder, const std::vector<std::string>& args) {
    std::vector<std::string> argv{GAME_HEADLESS_BIN};
    for (const std::string& a : args) argv.push_back(replaceDir(a, folder.path()));
    std::vector<char*> cargs;
    // The pointers refer into argv's strings, so argv must not grow any more from here on.
    for (std::string& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("could not fork");
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        execv(cargs[0], cargs.data());
        // Reached when execv failed. _exit skips the exit handlers and stdio buffers copied from
        // the test process, which must not run twice.
        _exit(127);
    }
    return pid;
}

}  // namespace

int RunHeadlessAndSignal(const TempFolder& folder, const std::vector<std::string>& args, int signal,
                         const std::function<bool()>& sendNow) {
    const pid_t pid = StartRunner(folder, args);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    while (std::chrono::steady_clock::now() < giveUp) {
        // This call also reaps the child, so its pid must not be signalled afterwards.
        if (waitpid(pid, &status, WNOHANG) == pid) return -1;
        if (sendNow()) {
            kill(pid, signal);
            // Shares the deadline with the outer loop: a runner that ignores the signal ends up
            // killed below, and the result is -1.
            while (std::chrono::steady_clock::now() < giveUp) {
                if (waitpid(pid, &status, WNOHANG) == pid) return status;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

bool RunHeadlessAndKill(const TempFolder& folder, const std::vector<std::string>& args,
                        const std::function<bool()>& killNow) {
    const pid_t pid = StartRunner(folder, args);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    bool asked = false;
    while (std::chrono::steady_clock::now() < giveUp) {
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
        if (killNow()) {
            asked = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    // The runner may end by itself between the last poll and the kill; the status then shows a
    // normal exit and the result is false.
    return asked && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void ExpectEachRefused(const RefusedRuns& cases) {
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args.empty() ? std::string("(no arguments)") : args.back());
        TempFolder dir;
        const HeadlessRun run = RunHeadless(dir, args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
}
