// The web build's data-folder lock. In a browser it is the page's: index.html holds the Web Lock
// "idle-restaurant-save" before it loads the game (a second tab on the same save never starts the game and
// says so), and Take only confirms that hold. Under node, where emscripten's flock does nothing, the
// runner's folder is its own by convention (--data-dir), as the desktop's tests use theirs.
#include <emscripten.h>

#include "engine/io/FileSystem.h"
#include "engine/platform/DataFolderLock.h"

namespace engine {

namespace {

class PageHeldLock : public DataFolderLock {};

// 1 when the page holds the save's Web Lock, 0 when it does not, -1 outside a browser.
EM_JS(int, PageHoldsSaveLock, (), {
    if (typeof window === 'undefined') return -1;
    return Module['saveLockHeld'] ? 1 : 0;
});

}  // namespace

DataFolderLock::Result DataFolderLock::Take(const std::string& folder) {
    Result result;
    std::string why;
    if (!fs::createDirectories(folder, &why)) {
        result.unwritable = true;
        result.error = "cannot make the data folder " + folder + (why.empty() ? "" : ": " + why);
        return result;
    }
    if (PageHoldsSaveLock() == 0) {
        result.busy = true;
        result.error = "the game is open in another tab or window";
        return result;
    }
    result.lock = std::unique_ptr<DataFolderLock>(new PageHeldLock());
    return result;
}

}  // namespace engine
