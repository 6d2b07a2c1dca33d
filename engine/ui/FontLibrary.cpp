/*
 * Resolves a name to a font from the cache, then the search folders, then the default name.
 * Success and failure are both remembered per name. The library owns the fonts, so callers get
 * plain pointers.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/io/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {

Font* FontLibrary::loadNamed(const std::string& name) {
    if (auto it = fonts_.find(name); it != fonts_.end()) return it->second.get();
    // A failure is final: folders or files set later are not tried for this name.
    if (failed_.count(name)) return nullptr;
    const auto file = files_.find(name);
    std::string reasons;
    if (file != files_.end()) {
        for (const std::string& folder : folders_) {
            std::string error;
            if (auto f = Font::load(fs::join(folder, file->second), &error, atlas_)) return (fonts_[name] = std::move(f)).get();
            reasons += (reasons.empty() ? "" : "; ") + error;
        }
    }
    failed_[name] = true;
    Log::error("Font \"" + name + "\" not loaded: " +
               (file == files_.end() ? std::string("no file is set for it") : reasons.empty() ? "no search folder" : reasons));
    return nullptr;
}

Font* FontLibrary::font(const std::string& name) {
    if (Font* f = loadNamed(name)) return f;
    // An empty name was already the default, so there is nothing left to try.
    return name.empty() ? nullptr : loadNamed("");
}

std::string FontLibrary::executableFolder() { return fs::executableDir(); }

}  // namespace engine
