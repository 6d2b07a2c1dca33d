#include "engine/ui/FontLibrary.h"

#include <unistd.h>

#include <array>

#include "engine/io/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {

Font* FontLibrary::loadNamed(const std::string& name) {
    if (auto it = fonts_.find(name); it != fonts_.end()) return it->second.get();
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
    return name.empty() ? nullptr : loadNamed("");
}

std::string FontLibrary::executableFolder() {
    std::array<char, 4096> buffer{};
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    std::string path(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace engine
