#pragma once
// The screenshot key and its resolutions, from content/data/screenshots.json.
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {
class World;
}

namespace content {

class ContentFile;
class LoadedContent;

// data/screenshots.json as read and checked. Sizes are taken as written: the screenshot handler itself
// refuses a size it cannot render.
struct ScreenshotSettings {
    struct Size {
        int width = 0;
        int height = 0;
    };
    engine::KeyCode key = engine::KeyCode::None;
    bool useDateTime = false;
    bool isTransparent = false;
    bool openFolder = false;
    std::vector<Size> resolutions;

    static ScreenshotSettings Read(const ContentFile& file);
    static const ScreenshotSettings& Of(LoadedContent& content);
};

void BuildScreenshotCapture(engine::World& world);

}  // namespace content
