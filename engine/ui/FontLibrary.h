#pragma once
// The fonts of a world by name, loaded on first use from the first search folder that holds the file.
// A name that cannot be loaded logs once and falls back to the default font (the name ""), so a label
// is never lost to a missing file; only a missing default font leaves text undrawn. The fonts share one
// glyph atlas, so text in any of them reads the same texture.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"

namespace engine {

class FontLibrary {
public:
    // Folders holding the font files, tried in order.
    void setSearchFolders(std::vector<std::string> folders) { folders_ = std::move(folders); }
    const std::vector<std::string>& searchFolders() const { return folders_; }
    // Which file a font name stands for ("" is the default font).
    void setFile(const std::string& name, std::string fileName) { files_[name] = std::move(fileName); }

    // The font of that name, or the default one, or null when not even that loads.
    Font* font(const std::string& name);
    // The folder of the running executable (empty when it cannot be told).
    static std::string executableFolder();

private:
    Font* loadNamed(const std::string& name);

    std::vector<std::string> folders_;
    std::map<std::string, std::string> files_;
    std::map<std::string, std::unique_ptr<Font>> fonts_;
    std::map<std::string, bool> failed_;
    std::shared_ptr<GlyphAtlas> atlas_ = std::make_shared<GlyphAtlas>();
};

}  // namespace engine
