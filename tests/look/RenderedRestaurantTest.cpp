// The restaurant as a player sees it, drawn off-screen by the GL renderer (Mesa's software rasteriser
// where there is no GPU) at 540x960: a full picture, and each level look its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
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
#include "game/data/GlobalVariables.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameStates.h"
#include "tests/look/LookPicture.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Share of the picture taken by its most common colour (quantised to 16 levels a channel).
double largestColourShare(const engine::PixelImage& image) {
    // The top four bits of each channel are packed into one 12-bit key, so near shades count as
    // one colour. A pixel of 200, 100, 50 gives 12, 6 and 3, which is 12 * 256 + 6 * 16 + 3 =
    // 3171.
    std::map<int, int> counts;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
        }
    int most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    // A picture without pixels would give 0/0 here, so the tests assert the picture's size before
    // they ask for the share.
    return static_cast<double>(most) / (image.width * image.height);
}

// Mean absolute difference per channel, 0 to 255.
double difference(const engine::PixelImage& a, const engine::PixelImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(a.pixel(x, y)[c] - b.pixel(x, y)[c]);
    return sum / (3.0 * a.width * a.height);
}

class RenderedRestaurant : public ::testing::Test {
protected:
    // Builds a fresh platform, world and data folder for one level. GameData is static and
    // outlives a world, so it is emptied first; the folder is the same for every level of the
    // process, so what the last one left there is deleted.
    void open(int levelNumber, bool fullRecord) {
        engine::Log::setEcho(false);
        GlobalVariables::GameData.reset();
        dataDir = std::filesystem::temp_directory_path() / ("look-render-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        // The game plays with the null renderer (software GL at window size every frame would take
        // minutes); the GL renderer is handed over for the picture only.
        platform = std::make_unique<engine::HeadlessPlatform>();
        engine::WorldConfig config;
        config.dataDir = dataDir.string();
        // The world gets a plain pointer to the platform, which the fixture owns and must keep
        // alive longer than the world.
        config.platform = platform.get();
        world = std::make_unique<engine::World>(config);
        content::ContentOptions options;
        options.fullRecord = fullRecord;
        options.autoOwner = true;
        options.level = std::to_string(levelNumber);
        content::RegisterGameContent(*world, options);
        world->loadSceneNow(content::kBootScene);
        run(3);
        if (GameStateManager* states = GameStateManager::Instance.get()) states->ChangeState(GameStates::PLAYING);
        run(20);
    }
    void run(float seconds) {
        // Steps game time, not wall time: run(3) is about 90 steps of 1/30 s.
        for (float t = 0; t < seconds; t += 1.0f / 30) world->step(1.0f / 30);
    }
    engine::PixelImage shot(const std::string& name) { return looktest::Picture(*world, *platform, kWidth, kHeight, name); }
    // The world goes before the platform it points to. A second call finds empty pointers and no
    // folder, so a test may call this itself before gtest does.
    void TearDown() override {
        world.reset();
        platform.reset();
        GlobalVariables::GameData.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    std::unique_ptr<engine::World> world;
};

TEST_F(RenderedRestaurant, AFullRestaurantIsAPictureNotAPlainColour) {
    open(1, true);
    const engine::PixelImage image = shot("restaurant-full");
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    // Of the 540 * 960 = 518400 pixels, fewer than 181440 may share one quantised colour.
    EXPECT_LT(largestColourShare(image), 0.35) << "most of the picture is one colour";
}

TEST_F(RenderedRestaurant, EachLevelLooksDifferent) {
    const std::size_t levels =
        content::LevelsContent::Read(content::ContentFile::Load("data/levels.json")).settings.levelResourcePaths.size();
    ASSERT_GE(levels, 4u);
    std::vector<engine::PixelImage> pictures;
    for (std::size_t level = 1; level <= levels; ++level) {
        open(static_cast<int>(level), false);
        pictures.push_back(shot("level-" + std::to_string(level)));
        ASSERT_EQ(pictures.back().width, kWidth) << "level " << level;
        EXPECT_LT(largestColourShare(pictures.back()), 0.5) << "level " << level << " is mostly one colour";
        // open() replaces the platform before the world, so the old world has to be gone by then.
        TearDown();
    }
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(difference(pictures[a], pictures[b]), 8.0) << "levels " << a + 1 << " and " << b + 1 << " look alike";
}

}  // namespace
