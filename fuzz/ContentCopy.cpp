/*
 * Runs a content reader against one replaced file in a scratch copy of the content folder. The
 * first call builds the copy, and later calls reuse it. Each call redirects the process-wide
 * content root, writes the input and reads, then a scope guard undoes both changes, so calls must
 * not overlap.
 */
#include "fuzz/ContentCopy.h"

#include <filesystem>
#include <stdexcept>

#include "content/common/ContentFile.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

const std::string& Shipped() {
    // Cached before the first SetRoot, since a later Root() call could return the copy's path.
    static const std::string shipped = content::ContentFile::Root();
    return shipped;
}

const std::string& CopyRoot() {
    static const std::string root = [] {
        const std::string& shipped = Shipped();
        if (shipped.empty()) throw std::runtime_error("fuzz: no content folder beside the executable");
        const fs::path copy = fs::path(ScratchFolder()) / "content";
        fs::create_directories(copy);
        for (const char* folder : {"data", "LevelScriptable", "sound"})
            fs::copy(fs::path(shipped) / folder, copy / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return copy.string();
    }();
    return root;
}

// Puts the shipped file back and the readers back on the shipped folder, whatever the read did.
class Restore {
public:
    explicit Restore(std::string relativePath) : relativePath_(std::move(relativePath)) {}
    ~Restore() {
        std::error_code ec;
        fs::copy_file(fs::path(Shipped()) / relativePath_, fs::path(CopyRoot()) / relativePath_,
                      fs::copy_options::overwrite_existing, ec);
        content::ContentFile::SetRoot("");
    }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    std::string relativePath_;
};

}  // namespace

bool ReadAsContent(const std::string& relativePath, std::string_view input, const std::function<void()>& read) {
    const std::string& root = CopyRoot();
    // Constructed before the root changes, so a throwing write or read is undone too.
    const Restore restore(relativePath);
    content::ContentFile::SetRoot(root);
    WriteFile(root + "/" + relativePath, input);
    try {
        read();
        return true;
    } catch (const content::ContentError& e) {
        const std::string message = e.what();
        // rfind with position 0 matches only a prefix: for "data/economy.json" the message must
        // start with "content/data/economy.json".
        Require(message.rfind("content/" + relativePath, 0) == 0, "a content error that does not name the file: " + message);
        return false;
    }
}

}  // namespace fuzz
