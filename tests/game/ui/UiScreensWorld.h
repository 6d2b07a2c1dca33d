#pragma once
// The real restaurant scene with its real screens, for tests of what the UI painter draws: a world over
// a scratch data folder, stepped into a game state, painted into a draw list and, where pixels matter,
// drawn on the CPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/PixelImage.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiRasterizer.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/GameStateManager.h"
#include "tests/support/ScratchDir.h"

namespace uitest {

constexpr float kFrame = 1.0f / 60.0f;

class ScreensWorld {
public:
    ScreensWorld() {
        engine::Log::setEcho(false);
        engine::WorldConfig config;
        config.dataDir = folder.str();
        world = std::make_unique<engine::World>(config);
        content::RegisterGameContent(*world, {});
        world->loadSceneNow(content::kRestaurantScene);
        step(16);  // past the 0.1 s economy seeding; the main menu shows
    }
    ~ScreensWorld() {
        world.reset();
        engine::Log::setEcho(true);
    }
    ScreensWorld(const ScreensWorld&) = delete;
    ScreensWorld& operator=(const ScreensWorld&) = delete;

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->step(kFrame);
    }
    void goTo(GameStates state) {
        GameStateManager::Instance->ChangeState(state);
        step(2);
    }
    engine::UiSystem& ui() { return world->subsystem<engine::UiSystem>(); }
    engine::UiPainter& painter() { return world->subsystem<engine::UiPainter>(); }
    engine::RenderAssets& assets() { return world->subsystem<engine::RenderAssets>(); }

    // The UI as the painter draws it for the UI system's screen.
    engine::UiDrawList paint() {
        engine::UiDrawList list;
        painter().paint(*world, list, ui().screenSize());
        return list;
    }
    // The painted UI over a plain background, on the CPU.
    engine::PixelImage picture(engine::Color background = {0.55f, 0.75f, 0.6f, 1}) {
        const engine::UiDrawList list = paint();
        engine::PixelImage image;
        image.width = static_cast<int>(ui().screenSize().x);
        image.height = static_cast<int>(ui().screenSize().y);
        image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            image.rgba[i] = static_cast<std::uint8_t>(background.r * 255);
            image.rgba[i + 1] = static_cast<std::uint8_t>(background.g * 255);
            image.rgba[i + 2] = static_cast<std::uint8_t>(background.b * 255);
            image.rgba[i + 3] = 255;
        }
        engine::rasterizeUi(list, assets(), image);
        return image;
    }

    testsupport::ScratchDir folder;
    std::unique_ptr<engine::World> world;

private:
};

// Ink of a label: pixels of a rect (y up, as the UI's) within `tolerance` of a colour (sum of channel
// differences), and the runs of neighbouring columns holding ink: one per glyph that stands apart.
struct Ink {
    int pixels = 0;
    int area = 0;
    int columnRuns = 0;
};

inline Ink InkIn(const engine::PixelImage& image, engine::Rect rect, engine::Color color, float tolerance) {
    Ink ink;
    const int x0 = std::max(0, static_cast<int>(rect.x)), x1 = std::min(image.width, static_cast<int>(rect.xMax()));
    const int top = std::max(0, image.height - static_cast<int>(rect.yMax()));
    const int bottom = std::min(image.height, image.height - static_cast<int>(rect.y));
    bool inRun = false;
    for (int x = x0; x < x1; ++x) {
        bool column = false;
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* p = image.pixel(x, y);
            const float d = std::abs(p[0] / 255.f - color.r) + std::abs(p[1] / 255.f - color.g) +
                            std::abs(p[2] / 255.f - color.b);
            ++ink.area;
            if (d < tolerance) {
                ++ink.pixels;
                column = true;
            }
        }
        if (column && !inRun) ++ink.columnRuns;
        inRun = column;
    }
    return ink;
}

}  // namespace uitest
