// The level looks keep their contrast for every kind of colour vision with the colour-blind palette: in
// an off-screen picture of each level, fully expanded, the tables stand out from the dining floor and the
// stoves from the kitchen floor by at least 15 (CIEDE2000) through the standard simulations of
// protanopia, deuteranopia and tritanopia at full severity, as for typical vision.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "content/GameContent.h"
#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/levels/LevelTemplates.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/PixelImage.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameStates.h"
#include "game/restaurant/CustomerTable.h"
#include "game/restaurant/RestarauntManager.h"
#include "game/restaurant/Stove.h"
#include "tests/look/LookPicture.h"
#include "tests/support/ColourVision.h"

namespace {

constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;

class LevelContrast : public ::testing::Test {
protected:
    void Open(int level) {
        engine::Log::setEcho(false);
        GlobalVariables::GameData.reset();
        dir = std::filesystem::temp_directory_path() / ("level-contrast-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        platform = std::make_unique<engine::HeadlessPlatform>();
        engine::WorldConfig config;
        config.dataDir = dir.string();
        config.platform = platform.get();
        // The player's colour-blind palette on.
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "settings.json") << R"({"colourBlindPalette": true})";
        world = std::make_unique<engine::World>(config);
        content::ContentOptions options;
        options.fullRecord = true;
        options.level = std::to_string(level);
        content::RegisterGameContent(*world, options);
        world->loadSceneNow(content::kBootScene);
        for (int i = 0; i < 90; ++i) world->step(1.0f / 30);
        GameStateManager::Instance->ChangeState(GameStates::PLAYING);
        for (int i = 0; i < 30; ++i) world->step(1.0f / 30);
    }
    engine::PixelImage Shot(const std::string& name) {
        return looktest::Picture(*world, *platform, kShotWidth, kShotHeight, name);
    }
    // The picture's colour where a world point lands (the camera's picture is the screen's shape).
    colourvision::Rgb At(const engine::PixelImage& image, const engine::Vec3& world) const {
        const engine::Camera* camera = engine::Camera::main(*this->world);
        const engine::Vec2 screen = camera->screenSize();
        const engine::Vec3 p = camera->worldToScreenPoint(world);
        const int x = static_cast<int>(p.x / screen.x * kShotWidth);
        const int y = kShotHeight - 1 - static_cast<int>(p.y / screen.y * kShotHeight);
        EXPECT_TRUE(p.z > 0 && x >= 0 && x < kShotWidth && y >= 0 && y < kShotHeight) << "off the picture";
        return colourvision::FromPixel(image.pixel(std::clamp(x, 0, kShotWidth - 1), std::clamp(y, 0, kShotHeight - 1)));
    }
    void TearDown() override {
        world.reset();
        platform.reset();
        GlobalVariables::GameData.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    std::unique_ptr<engine::World> world;
};

}  // namespace

TEST_F(LevelContrast, TablesAndStovesStandOutFromTheirFloorsForEveryVision) {
    const std::size_t levels =
        content::LevelsContent::Read(content::ContentFile::Load("data/levels.json")).settings.levelResourcePaths.size();
    ASSERT_GE(levels, 4u);
    for (std::size_t level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Open(static_cast<int>(level));
        const engine::PixelImage picture = Shot("contrast-level-" + std::to_string(level));
        ASSERT_EQ(picture.width, kShotWidth);
        const RestarauntManager& room = *world->findObjectOfType<RestarauntManager>();
        // A table near the middle of the room: its top (the cloth) against the floor in front of it.
        ASSERT_GE(room.tablelist.size(), 6u);
        const engine::Vec3 table = room.tablelist[5]->transform().position();
        const colourvision::Rgb top = At(picture, table + engine::Vec3{0, 0.8f, 0});
        const colourvision::Rgb floor = At(picture, table + engine::Vec3{0, 0.1f, -1.5f});
        // A stove of the front row (its body's centre, half a metre up) against the kitchen floor
        // between the stoves: the back corner of its top, which the chef at it does not hide.
        const engine::Vec3 stove = room.stovelist[0]->transform().position();
        const colourvision::Rgb hob = At(picture, stove + engine::Vec3{0.5f, 0.5f, 0.35f});
        const colourvision::Rgb tiles = At(picture, stove + engine::Vec3{1.2f, -0.4f, -1.4f});
        for (const colourvision::Vision v : colourvision::AllVisions()) {
            EXPECT_GE(colourvision::Apart(top, floor, v), 15) << "table on the floor, " << colourvision::NameOf(v);
            EXPECT_GE(colourvision::Apart(hob, tiles, v), 15) << "stove on the kitchen floor, " << colourvision::NameOf(v);
        }
        TearDown();
    }
}
