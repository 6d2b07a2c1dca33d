/*
 * Turns the screenshot settings in the world's content into a configured ScreenshotHandler. Read
 * checks the JSON field by field into plain settings, Of obtains them through LoadedContent::once,
 * and BuildScreenshotCapture copies them onto a new scene object's handler. A bad value is
 * reported through ContentFile::fail with the path of the field.
 */
#include "content/restaurant/ScreenshotCapture.h"

#include <cstdint>
#include <optional>
#include <string>

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "game/tools/ScreenshotHandler.h"

namespace content {

namespace {

constexpr const char* kScreenshotsFile = "data/screenshots.json";

// Checks the type before get, so a 0, 1 or "true" in the file is reported under its own path
// rather than as a bare JSON library error.
bool flag(const ContentFile& file, const std::string& path) {
    const nlohmann::json& v = file.at(path);
    if (!v.is_boolean()) file.fail(path, "must be true or false");
    return v.get<bool>();
}

}  // namespace

ScreenshotSettings ScreenshotSettings::Read(const ContentFile& file) {
    ScreenshotSettings out;
    const std::string keyName = file.text("key");
    const std::optional<engine::KeyCode> key = engine::keyCodeFromName(keyName);
    if (!key) file.fail("key", "names no key ('" + keyName + "')");
    // Relies on fail not returning: an unknown key name leaves the optional empty.
    out.key = *key;
    out.useDateTime = flag(file, "useDateTime");
    out.isTransparent = flag(file, "isTransparent");
    out.openFolder = flag(file, "openFolder");
    const nlohmann::json& list = file.at("resolutions");
    if (!list.is_array()) file.fail("resolutions", "must be a list of {\"width\", \"height\"}");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "resolutions." + std::to_string(i);
        const nlohmann::json& entry = list[i];
        // The order matters: contains must pass before the const operator[] is used, which has no
        // defined result for a missing key. 1920.0 counts as a float and is refused.
        if (!entry.is_object() || !entry.contains("width") || !entry.contains("height") ||
            !entry["width"].is_number_integer() || !entry["height"].is_number_integer())
            file.fail(at, "must be {\"width\": whole number, \"height\": whole number}");
        // Read as 64 bits so that the range check comes before the narrowing: 3000000000 is
        // refused instead of wrapping to a negative int. Zero and negative sides pass.
        const auto width = entry["width"].get<std::int64_t>();
        const auto height = entry["height"].get<std::int64_t>();
        if (width < INT32_MIN || width > INT32_MAX || height < INT32_MIN || height > INT32_MAX)
            file.fail(at, "has a side beyond the range of a whole number");
        out.resolutions.push_back({static_cast<int>(width), static_cast<int>(height)});
    }
    return out;
}

const ScreenshotSettings& ScreenshotSettings::Of(LoadedContent& content) {
    return content.once<ScreenshotSettings>([](LoadedContent& c) { return Read(c.file(kScreenshotsFile)); });
}

void BuildScreenshotCapture(engine::World& world) {
    const ScreenshotSettings& settings = ScreenshotSettings::Of(LoadedContent::Of(world));
    auto& handler = world.createObject("ScreenshotHandler").addComponent<ScreenshotHandler>();
    handler.ShotKey = settings.key;
    handler.useDateTime = settings.useDateTime;
    handler.IsTransparent = settings.isTransparent;
    handler.OpenFileDirecoty = settings.openFolder;
    // Appends in file order after whatever the handler already holds; an empty list adds nothing.
    for (const ScreenshotSettings::Size& size : settings.resolutions)
        handler.Resolutions.push_back({size.width, size.height});
}

}  // namespace content
