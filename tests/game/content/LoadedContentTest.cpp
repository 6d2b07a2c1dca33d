// The game content is read once, when it is registered: every data file checked, a designer's typo named,
// and each world built from the content folder as it was when that world read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/ui/UiKit.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// A copy of the content folder the game reads instead of the shipped one while it lives.
class ContentCopy {
public:
    ContentCopy() {
        for (const char* folder : {"data", "sound", "LevelScriptable"})
            fs::copy(fs::path(content::ContentFile::Root()) / folder, dir_.path() / folder,
                     fs::copy_options::recursive);
        content::ContentFile::SetRoot(dir_.str());
    }
    ~ContentCopy() { content::ContentFile::SetRoot(""); }

    void edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        const fs::path path = dir_.path() / "data" / file;
        nlohmann::json root = nlohmann::json::parse(std::ifstream(path));
        change(root);
        std::ofstream(path) << root.dump(2);
    }
    const fs::path& path() const { return dir_.path(); }

private:
    testsupport::ScratchDir dir_{"loaded-content"};
};

std::vector<std::string> WarningsOfLoading() {
    engine::Log::clearRecent();
    const auto loaded = content::LoadGameContent();
    EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().text());
    std::vector<std::string> warnings;
    for (const std::string& line : engine::Log::recent())
        if (line.find("unknown, ignored") != std::string::npos) warnings.push_back(line);
    return warnings;
}

TEST(LoadedContent, TheShippedFilesHoldNoKeyTheGameDoesNotRead) {
    EXPECT_EQ(WarningsOfLoading(), std::vector<std::string>{});
}

TEST(LoadedContent, EachUnknownKeyIsOneWarningNamingTheFileAndTheKey) {
    ContentCopy copy;
    copy.edit("economy.json", [](nlohmann::json& j) { j["cookTimeAdustt"] = j["cookTimeAdust"]; });
    copy.edit("ui_theme.json", [](nlohmann::json& j) { j["colors"]["primry"] = j["colors"]["primary"]; });
    copy.edit("levels.json", [](nlohmann::json& j) {
        j["levels"]["1"]["props"][0]["scal"] = {1, 1, 1};
        j["levels"]["1"]["comment"] = "a note for people, never unknown";
    });
    // Names inside a map of names (the palette) are the designer's to choose.
    copy.edit("looks.json", [](nlohmann::json& j) { j["palette"]["newWood"] = "#a0522d"; });
    const std::vector<std::string> warnings = WarningsOfLoading();
    const std::vector<std::string> expected{
        "content/data/economy.json: key 'cookTimeAdustt': unknown, ignored",
        "content/data/levels.json: key 'levels.1.props[0].scal': unknown, ignored",
        "content/data/ui_theme.json: key 'colors.primry': unknown, ignored",
    };
    ASSERT_EQ(warnings.size(), expected.size());
    for (const std::string& line : expected)
        EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                               [&](const std::string& w) { return w.find(line) != std::string::npos; }),
                  warnings.end())
            << line;
}

// Before, five readers kept their file in a function-wide static: the first world's folder won for every
// world after it, whatever folder the later ones were given.
TEST(LoadedContent, EachWorldReadsTheContentFolderAsItIsWhenItsContentIsRead) {
    engine::World shipped;
    const engine::Color shippedPrimary = content::UiKit::Get().primary;  // as a builder of that world reads it

    ContentCopy copy;
    copy.edit("ui_theme.json", [](nlohmann::json& j) { j["colors"]["primary"] = {0.1, 0.2, 0.3, 1}; });
    engine::World edited;
    content::RegisterGameContent(edited, {});
    const engine::Color editedPrimary = content::UiKit::Get().primary;
    EXPECT_NEAR(editedPrimary.r, 0.1f, 1e-6);
    EXPECT_NEAR(editedPrimary.b, 0.3f, 1e-6);
    EXPECT_EQ(content::UiKit::Of(content::LoadedContent::Of(shipped)).primary, shippedPrimary)
        << "the first world keeps its own";
}

TEST(LoadedContent, AfterRegistrationScenesAreBuiltWithoutReadingAFile) {
    ContentCopy copy;
    testsupport::ScratchDir saves("loaded-content-saves");
    engine::WorldConfig config;
    config.dataDir = saves.str();
    engine::World world(config);
    content::RegisterGameContent(world, {});
    fs::remove_all(copy.path() / "data");
    fs::remove_all(copy.path() / "sound");
    world.loadSceneNow(content::kRestaurantScene);
    for (int i = 0; i < 10; ++i) world.step(1.0f / 60);
    EXPECT_NE(world.find("ChefManager"), nullptr);
}

TEST(LoadedContent, ABadFileIsTheErrorOfTheLoadWithItsFileFieldAndReason) {
    ContentCopy copy;
    copy.edit("cameras.json", [](nlohmann::json& j) { j["freeCamera"]["panMargin"] = "wide"; });
    const auto loaded = content::LoadGameContent();
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(),
              (engine::ParseError{"content/data/cameras.json", "field 'freeCamera.panMargin'", "must be a number"}));
}

}  // namespace
