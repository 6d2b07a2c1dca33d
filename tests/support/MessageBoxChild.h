// The window's message box: the game writes its message to standard error, then SDL shows the box from a
// forked copy of the game and waits for it. Finds that copy, so a test can look at the box and end it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"

namespace testsupport {

// The process id of the box's copy of `exe` once `message` is out, or "" (with a failure noted) when the
// game ends first or no box comes within 20 s.
inline std::string FindMessageBox(ChildProcess& game, const std::string& message, const std::filesystem::path& exe) {
    const std::string pid = std::to_string(game.pid());
    for (int i = 0; i < 400; ++i) {
        if (game.wait(0.05)) {
            ADD_FAILURE() << "the game ended without showing the message: " << game.output();
            return "";
        }
        if (game.output().find(message) == std::string::npos) continue;
        std::istringstream children(FileText("/proc/" + pid + "/task/" + pid + "/children"));
        for (std::string child; children >> child;) {
            std::error_code ec;
            if (std::filesystem::read_symlink("/proc/" + child + "/exe", ec) == exe) return child;
        }
    }
    return "";
}

}  // namespace testsupport
