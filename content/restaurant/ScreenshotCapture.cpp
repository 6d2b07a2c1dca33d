#include "content/restaurant/ScreenshotCapture.h"

#include <cstdint>
#include <optional>
#include <string>

#include "content/common/ContentFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "game/tools/ScreenshotHandler.h"

namespace content {

namespace {

constexpr const char* kScreenshotsFile = "data/screenshots.json";

bool flag(const ContentFile& file, const std::string& path) {
    const nlohmann::json& v = file.at(path);
    if (!v.is_boolean()) file.fail(path, "must be true or false");
    return v.get<bool>();
}

}  // namespace

void BuildScreenshotCapture(engine::World& world) {
    const ContentFile file = ContentFile::Load(kScreenshotsFile);
    auto& handler = world.createObject("ScreenshotHandler").addComponent<ScreenshotHandler>();
    const std::string keyName = file.text("key");
    const std::optional<engine::KeyCode> key = engine::keyCodeFromName(keyName);
    if (!key) file.fail("key", "names no key ('" + keyName + "')");
    handler.ShotKey = *key;
    handler.useDateTime = flag(file, "useDateTime");
    handler.IsTransparent = flag(file, "isTransparent");
    handler.OpenFileDirecoty = flag(file, "openFolder");
    const nlohmann::json& list = file.at("resolutions");
    if (!list.is_array()) file.fail("resolutions", "must be a list of {\"width\", \"height\"}");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "resolutions." + std::to_string(i);
        const nlohmann::json& entry = list[i];
        // Sizes are taken as written: the handler itself refuses a size it cannot render.
        if (!entry.is_object() || !entry.contains("width") || !entry.contains("height") ||
            !entry["width"].is_number_integer() || !entry["height"].is_number_integer())
            file.fail(at, "must be {\"width\": whole number, \"height\": whole number}");
        const auto width = entry["width"].get<std::int64_t>();
        const auto height = entry["height"].get<std::int64_t>();
        if (width < INT32_MIN || width > INT32_MAX || height < INT32_MIN || height > INT32_MAX)
            file.fail(at, "has a side beyond the range of a whole number");
        handler.Resolutions.push_back({static_cast<int>(width), static_cast<int>(height)});
    }
}

}  // namespace content
