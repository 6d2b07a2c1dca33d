#pragma once
// Shows a folder in the desktop's file browser through its opener (xdg-open), without waiting for it.
#include <string>

namespace engine {

// The desktop opener found on PATH, or empty when there is none.
std::string findDesktopOpener();
// Starts the opener on `folder` as a separate process (the folder is passed as one argument, never
// through a shell). False, with the reason in `error`, when there is no opener or it cannot be started.
bool openInFileBrowser(const std::string& folder, std::string* error = nullptr);

}  // namespace engine
