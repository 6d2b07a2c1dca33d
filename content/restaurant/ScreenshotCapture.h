#pragma once
namespace engine {
class World;
}

namespace content {

// The screenshot key and its resolutions, from content/data/screenshots.json.
void BuildScreenshotCapture(engine::World& world);

}  // namespace content
