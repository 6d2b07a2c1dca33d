// F12 in the real restaurant, drawn by the real GL backend: the authored resolutions become files at
// their sizes that show the restaurant.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/io/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/PngFile.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GlobalVariables.h"
#include "tests/support/ScratchDir.h"

TEST(RestaurantScreenshots, TheShotKeyWritesEveryAuthoredResolutionOfTheRestaurant) {
    std::string error;
    const std::unique_ptr<engine::EglOffscreenContext> context = engine::EglOffscreenContext::create(&error);
    ASSERT_NE(context, nullptr) << error;
    std::unique_ptr<engine::GlRenderBackend> gl = engine::GlRenderBackend::create(&error);
    ASSERT_NE(gl, nullptr) << error;

    testsupport::ScratchDir root;
    {
        engine::HeadlessPlatform platform;
        platform.setRenderer(std::move(gl));
        platform.setSystemMemoryMiB(3072);  // the cheapest tier: the shots are full size whatever the tier
        engine::WorldConfig config;
        config.dataDir = root.file("data");
        config.platform = &platform;
        engine::World world(config);
        content::RegisterGameContent(world, {});
        world.loadSceneNow(content::kRestaurantScene);
        // A surfaceless context has no window to draw the ordinary frames into; only the shots are drawn.
        world.subsystem<engine::RenderSystem>().setEnabled(false);
        for (int i = 0; i < 20; ++i) world.step(1.0f / 60.0f);
        const engine::Vec2 uiScreen = world.subsystem<engine::UiSystem>().screenSize();
        engine::Input& input = world.subsystem<engine::Input>();
        input.queueKey(engine::KeyCode::F12, true);
        world.step(1.0f / 60.0f);
        input.queueKey(engine::KeyCode::F12, false);
        world.step(1.0f / 60.0f);
        EXPECT_EQ(world.preferences().getInt("shotIndex"), 2);
        EXPECT_EQ(world.subsystem<engine::UiSystem>().screenSize(), uiScreen) << "the UI's screen is given back";
        platform.setRenderer(nullptr);  // the GL objects go while the context is current
    }

    for (const std::string size : {"1080x1920", "1242x2688", "2048x2732"}) {
        SCOPED_TRACE(size);
        const std::filesystem::path file = root.path() / "screenshots" / size / ("shot_1_" + size + "_.png");
        engine::PixelImage image;
        ASSERT_TRUE(engine::png::read(file.string(), image));
        EXPECT_EQ(std::to_string(image.width) + "x" + std::to_string(image.height), size);
        // A drawn restaurant, not a blank target: floors, walls, furniture and the menu's text.
        std::set<std::uint32_t> colours;
        for (int y = 0; y < image.height; y += 7) {
            for (int x = 0; x < image.width; x += 7) {
                const std::uint8_t* p = image.pixel(x, y);
                colours.insert((std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2]);
            }
        }
        EXPECT_GT(colours.size(), 50u);
        // The menu's title card is laid out for the shot's own screen: centred, whatever the shot's shape.
        int bestLeft = 0, bestRight = -1;  // the widest unbroken cream run of a row (floor tiles break at their lines)
        for (int y = 0; y < image.height * 6 / 10; y += 4) {
            int runStart = -1;
            for (int x = 0; x <= image.width; ++x) {
                const std::uint8_t* p = x < image.width ? image.pixel(x, y) : nullptr;
                const bool cream = p && p[0] > 245 && p[1] > 235 && p[2] > 215 && p[0] - p[2] > 10;
                if (cream && runStart < 0) runStart = x;
                if (!cream && runStart >= 0) {
                    if (x - 1 - runStart > bestRight - bestLeft) {
                        bestLeft = runStart;
                        bestRight = x - 1;
                    }
                    runStart = -1;
                }
            }
        }
        EXPECT_GT(bestRight - bestLeft, image.width / 2);
        EXPECT_NEAR(bestLeft, image.width - 1 - bestRight, image.width * 0.03) << bestLeft << ".." << bestRight;
    }
}
