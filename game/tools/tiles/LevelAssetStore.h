#pragma once
// Tile levels kept as JSON files "LevelScriptable/Level-N.json" below an assets folder: the authored
// content folder (read by the game), or the folder the level tool and the editor write into. Writes are
// atomic; a malformed file is refused with a message naming the file and the field.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/io/ParseResult.h"
#include "game/tools/tiles/LevelData.h"

class LevelAssetStore {
public:
    static constexpr const char* kFolder = "LevelScriptable";
    static constexpr const char* kPrefix = "Level-";
    // A level file larger than this is not read: the largest grid, 256 x 256 codes, takes under 400 KiB.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    static constexpr int kMaxNumbered = 100000;  // the highest N of a "Level-N" the store names itself

    explicit LevelAssetStore(std::string assetsDir) : root_(std::move(assetsDir)) {}

    const std::string& root() const { return root_; }
    // The file of a level name ("Level-3" → <root>/LevelScriptable/Level-3.json).
    std::string PathOf(const std::string& assetName) const;
    // Data assets in the folder (files ending in .json).
    int Count() const;
    // Replaces the level of that name (a level being overridden).
    bool Write(const std::string& assetName, const LevelData& data, std::string* error = nullptr) const;
    // Adds a level under a name no file in the folder has: "PATH already exists" otherwise.
    bool Create(const std::string& assetName, const LevelData& data, std::string* error = nullptr) const;
    // Adds a level as "Level-N", N the first number no file in the folder has (Level-2 alone there gives
    // Level-1, then Level-3): its name, or "" with `error`.
    std::string CreateNumbered(const LevelData& data, std::string* error = nullptr) const;
    engine::ParseResult<LevelData> Read(const std::string& assetName) const;

    // Text forms, checked as a level file must be (sizes and codes).
    static std::string ToJson(const LevelData& data);
    static engine::ParseResult<LevelData> FromJson(const std::string& text, const std::string& fileName);
    // The fields alone, the codes' text left unchecked (for a check that names every fault in it).
    static engine::ParseResult<LevelData> FieldsFromJson(const std::string& text, const std::string& fileName);

    // The folder editors write into: set by the app (--assets DIR), else empty (writing is refused: an
    // editor never writes anywhere the user did not name).
    static inline std::string WritableRoot;

private:
    std::string root_;
};
