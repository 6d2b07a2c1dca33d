#pragma once
// Puts a stand-in "xdg-open" first on PATH for the life of the object: a script that appends the number
// of arguments it got and each argument, one a line, to a file (in one write). PATH is put back afterwards.
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ScratchDir.h"

namespace testsupport {

class FakeDesktopOpener {
public:
    FakeDesktopOpener() {
        const char* path = std::getenv("PATH");
        hadPath_ = path != nullptr;
        if (path) oldPath_ = path;
        const std::string script = dir_.file("xdg-open");
        // One write of all the lines, so two openers started at once do not interleave theirs.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << calls() << "'\n";
        ::chmod(script.c_str(), 0755);
        ::setenv("PATH", (dir_.str() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeDesktopOpener() {
        if (hadPath_)
            ::setenv("PATH", oldPath_.c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    FakeDesktopOpener(const FakeDesktopOpener&) = delete;
    FakeDesktopOpener& operator=(const FakeDesktopOpener&) = delete;

    std::string program() const { return dir_.file("xdg-open"); }
    std::string calls() const { return dir_.file("calls.txt"); }

    // The lines written so far, after waiting up to `timeout` for at least `atLeast` of them (the opener
    // runs on its own, after the call that started it has returned).
    std::vector<std::string> lines(std::size_t atLeast, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        std::vector<std::string> out;
        do {
            out.clear();
            std::ifstream in(calls());
            for (std::string line; std::getline(in, line);) out.push_back(line);
            if (out.size() >= atLeast) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < end);
        return out;
    }

private:
    ScratchDir dir_{"fake-opener"};
    std::string oldPath_;
    bool hadPath_ = false;
};

}  // namespace testsupport
