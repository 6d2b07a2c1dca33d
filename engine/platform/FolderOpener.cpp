#include "engine/platform/FolderOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace engine {

std::string findDesktopOpener() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/xdg-open";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

bool openInFileBrowser(const std::string& folder, std::string* error) {
    const std::string opener = findDesktopOpener();
    if (opener.empty()) {
        if (error) *error = "no desktop opener (xdg-open) found";
        return false;
    }
    // Everything the child needs is prepared before the fork: after it only exec and _exit run.
    std::string program = opener;
    std::string argument = folder;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // Fork twice so the opener is adopted by init and never lingers as our zombie; we wait only for the
    // short-lived middle process.
    const pid_t middle = ::fork();
    if (middle < 0) {
        if (error) *error = "cannot start " + opener;
        return false;
    }
    if (middle == 0) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(child < 0 ? 1 : 0);
    }
    int status = 0;
    pid_t waited = -1;
    do {
        waited = ::waitpid(middle, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) *error = "cannot start " + opener;
        return false;
    }
    return true;
}

}  // namespace engine
