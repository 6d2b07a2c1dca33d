/*
 * Stores levels as JSON files, one per asset name, in a fixed folder under root_. The writing
 * methods first pass CheckWritable, which vets root and name and creates the folder, and then
 * write ToJson's text atomically. Read vets the name too, loads a text of limited size and hands
 * it to FromJson, which checks the fields first and the tile codes after. Failures are returned,
 * as false or an empty name with a message in error, or as a ParseError.
 */
#include "game/tools/tiles/LevelAssetStore.h"

#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/io/FileSystem.h"
#include "game/tools/tiles/TileCode.h"

namespace {
// Asset names become file names: nothing that could leave the folder.
bool isSafeName(const std::string& name) {
    // A name of 64 characters passes and one of 65 does not. "Level-12" is accepted; "../x" and
    // "a.b" fail on the dot.
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        // isalnum is undefined for negative values, which a plain char can hold. The test for
        // ASCII comes first, so bytes of accented letters are refused in any locale.
        const auto u = static_cast<unsigned char>(c);
        if (!(u < 0x80 && (std::isalnum(u) || c == '-' || c == '_'))) return false;
    }
    return true;
}
}  // namespace

// Does not check the name; Write, Create and Read do so before they call it.
std::string LevelAssetStore::PathOf(const std::string& assetName) const {
    return engine::fs::join(engine::fs::join(root_, kFolder), assetName + ".json");
}

int LevelAssetStore::Count() const {
    std::error_code ec;
    int n = 0;
    // Given an error code, the iterator of a missing folder is simply empty, so the count is 0 and
    // nothing is thrown.
    for (const auto& entry : std::filesystem::directory_iterator(engine::fs::join(root_, kFolder), ec))
        if (entry.path().extension() == ".json") ++n;
    return n;
}

std::string LevelAssetStore::ToJson(const LevelData& data) {
    // The ordered type writes the keys as inserted; the plain one would sort them and put
    // LevelCodeNames between the two counts.
    nlohmann::ordered_json j;
    j["HorizontalTileCount"] = data.HorizontalTileCount;
    j["VerticalTileCount"] = data.VerticalTileCount;
    j["LevelCodeNames"] = data.LevelCodeNames;
    return j.dump(2) + "\n";
}

engine::ParseResult<LevelData> LevelAssetStore::FromJson(const std::string& text, const std::string& fileName) {
    engine::ParseResult<LevelData> data = FieldsFromJson(text, fileName);
    // The tile text is checked against the two counts, so those must be known to be in range
    // first.
    if (!data) return data;
    const auto codes = TileCodes::ParseLevel(data->LevelCodeNames, data->HorizontalTileCount, data->VerticalTileCount);
    if (!codes) return engine::ParseError{fileName, "field 'LevelCodeNames'", codes.error().text()};
    return data;
}

engine::ParseResult<LevelData> LevelAssetStore::FieldsFromJson(const std::string& text, const std::string& fileName) {
    // The false turns exceptions off: malformed text yields a discarded value, which the next line
    // catches.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return engine::ParseError{fileName, {}, "not a JSON object"};
    LevelData data;
    // The two keys differ in their first letter, by which the end of the loop picks the member to
    // fill.
    for (const char* key : {"HorizontalTileCount", "VerticalTileCount"}) {
        const std::string field = std::string("field '") + key + "'";
        if (!j.contains(key) || !j[key].is_number_integer()) return engine::ParseError{fileName, field, "must be a whole number"};
        // Read wide and narrowed only after the range check, so 5000000000 is reported as it
        // stands and not cut to an int first.
        const auto v = j[key].get<long long>();
        if (v < 1 || v > TileCodes::kMaxSide)
            return engine::ParseError{fileName, field,
                                      "is " + std::to_string(v) + ", allowed 1.." + std::to_string(TileCodes::kMaxSide)};
        (key[0] == 'H' ? data.HorizontalTileCount : data.VerticalTileCount) = static_cast<int>(v);
    }
    if (!j.contains("LevelCodeNames") || !j["LevelCodeNames"].is_string())
        return engine::ParseError{fileName, "field 'LevelCodeNames'", "must be a text"};
    data.LevelCodeNames = j["LevelCodeNames"].get<std::string>();
    return data;
}

namespace {

// The folder is created last, so a refused name leaves nothing behind on disk.
bool CheckWritable(const std::string& root, const std::string& assetName, std::string* error) {
    if (root.empty()) {
        TileCodes::SetError(error, "no folder to write level assets into (give one with --assets DIR)");
        return false;
    }
    if (!isSafeName(assetName)) {
        TileCodes::SetError(error, "level asset name \"" + assetName + "\" may hold only letters, digits, '-' and '_'");
        return false;
    }
    return engine::fs::createDirectories(engine::fs::join(root, LevelAssetStore::kFolder), error);
}

}  // namespace

bool LevelAssetStore::Write(const std::string& assetName, const LevelData& data, std::string* error) const {
    if (!CheckWritable(root_, assetName, error)) return false;
    return engine::fs::writeFileAtomic(PathOf(assetName), ToJson(data), error);
}

// Unlike Write, this fails when the name is taken, so an existing level stays as it is.
bool LevelAssetStore::Create(const std::string& assetName, const LevelData& data, std::string* error) const {
    if (!CheckWritable(root_, assetName, error)) return false;
    return engine::fs::writeNewFileAtomic(PathOf(assetName), ToJson(data), error);
}

std::string LevelAssetStore::CreateNumbered(const LevelData& data, std::string* error) const {
    // The numbered names differ only in digits, so checking the first one covers them; the call
    // also creates the folder.
    if (!CheckWritable(root_, kPrefix + std::string("1"), error)) return {};
    // Tried in turn, so a level another writer adds meanwhile is passed over, never replaced.
    for (int n = 1; n <= kMaxNumbered; ++n) {
        const std::string name = kPrefix + std::to_string(n);
        std::error_code ec;
        // Looks at a link itself and not its target, so a dangling link counts as taken. With
        // Level-1 and Level-3 present, the result is Level-2.
        if (std::filesystem::exists(std::filesystem::symlink_status(PathOf(name), ec))) continue;
        std::string why;
        if (engine::fs::writeNewFileAtomic(PathOf(name), ToJson(data), &why)) return name;
        // The name was free a moment ago. If it exists now, another writer took it, so the next
        // number is tried; if not, the write failed for another reason, and that reason is
        // reported.
        if (std::filesystem::exists(std::filesystem::symlink_status(PathOf(name), ec))) continue;
        TileCodes::SetError(error, why);
        return {};
    }
    TileCodes::SetError(error, "every name from Level-1 to Level-" + std::to_string(kMaxNumbered) + " is taken");
    return {};
}

engine::ParseResult<LevelData> LevelAssetStore::Read(const std::string& assetName) const {
    if (!isSafeName(assetName))
        return engine::ParseError{{}, {}, "level asset name \"" + assetName + "\" may hold only letters, digits, '-' and '_'"};
    const std::string path = PathOf(assetName);
    engine::ParseResult<std::string> text = engine::fs::readInput(path, kMaxFileBytes);
    // A read error names the full path, while parse errors below carry the short folder and file
    // name.
    if (!text) return engine::ParseError{path, {}, "cannot be read (" + text.error().reason + ")"};
    return FromJson(*text, std::string(kFolder) + "/" + assetName + ".json");
}
