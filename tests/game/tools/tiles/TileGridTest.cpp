/*
 * Follows the tile kit from a single tile up to level files on disk. Tiles shows the models for a
 * code, and TileGrid::Codes reads a whole grid back as codes. LevelEditor builds a grid from sheet
 * text and saves it as a new numbered level, while LevelGenerator builds one from a registered
 * level asset and can write changes back to it. Both write below LevelAssetStore::WritableRoot, a
 * static shared by the whole process, so the tests that save point it at a scratch folder and
 * clear it when done.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "content/GameContent.h"
#include "content/levels/TileKit.h"
#include "engine/io/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "game/tools/tiles/LevelAssetStore.h"
#include "game/tools/tiles/LevelEditor.h"
#include "game/tools/tiles/LevelGenerator.h"
#include "game/tools/tiles/TileGrid.h"
#include "game/tools/tiles/Tiles.h"
#include "support/ScratchDir.h"

namespace {

// A reference that is not set counts as not shown.
bool shown(const engine::Ref<engine::SceneObject>& o) { return o.get() && o->activeSelf(); }
bool shown(const engine::Ref<engine::Transform>& t) { return t.get() && t->sceneObject().activeSelf(); }

// Gives each test its own world with the tile template loaded. sample is the template itself, not
// a copy placed in the world, so a change to it affects the grids built from it afterwards.
class TileKitTest : public ::testing::Test {
protected:
    TileKitTest() {
        world.resources().registerTemplate("Templates/Tile", content::BuildTileTemplate);
        sample = world.resources().loadTemplate("Templates/Tile");
    }
    // k counts tiles from 0, row by row. It must be below the grid's child count, as nothing is
    // checked here.
    Tiles& tileOf(engine::SceneObject& grid, std::size_t k) {
        return *grid.transform().child(k)->sceneObject().getComponent<Tiles>();
    }

    engine::World world;
    engine::SceneObject* sample = nullptr;
};

struct ShowCase {
    const char* code;
    bool inside, outside, exit, cars, lock, obstacles;
    int car;  // the shown car model, -1 none
};

TEST_F(TileKitTest, EachCodeShowsTheModelsOfItsKind) {
    // Kinds 2 and 3 keep the inside floor and put cars or obstacles on top of it. In "2,3,1" the 3
    // picks the last car model and the final 1 shows the lock.
    const ShowCase cases[] = {
        {"0,0,0", true, false, false, false, false, false, -1},
        {"1,0,0", false, true, false, false, false, false, -1},
        {"2,3,1", true, false, false, true, true, false, 3},
        {"2,0,0", true, false, false, true, false, false, 0},
        {"3,0,0", true, false, false, false, false, true, -1},
        {"4,0,0", false, false, true, false, false, false, -1},
    };
    // One tile goes through all the codes in turn, so a model left on by the previous code makes
    // the next case fail.
    engine::SceneObject& tile = world.instantiate(*sample);
    Tiles& t = *tile.getComponent<Tiles>();
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(t.SetTileByCodeName(c.code));
        EXPECT_EQ(shown(t.InsideTileModel), c.inside);
        EXPECT_EQ(shown(t.OutsideTileModel), c.outside);
        EXPECT_EQ(shown(t.ExitTileModel), c.exit);
        EXPECT_EQ(shown(t.Cars), c.cars);
        EXPECT_EQ(shown(t.Lock), c.lock);
        EXPECT_EQ(shown(t.Obstacles), c.obstacles);
        // Just the chosen car may be active among the four; with -1 no index matches, so all of
        // them must be off.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(t.Cars->child(i)->sceneObject().activeSelf(), static_cast<int>(i) == c.car) << "car " << i;
        EXPECT_EQ(t.CreateCodeName(), c.code);
    }
    // There is no car 7. The tile still carries the code of the last case in the table.
    EXPECT_FALSE(t.SetTileByCodeName("2,7,1"));
    EXPECT_EQ(t.CreateCodeName(), "4,0,0") << "a malformed code leaves the tile as it was";
    t.ClearTile();
    EXPECT_EQ(t.CreateCodeName(), "0,0,0");
    EXPECT_TRUE(shown(t.InsideTileModel));
    EXPECT_FALSE(shown(t.ExitTileModel));
}

TEST_F(TileKitTest, AGridIsCentredInRowOrderAndGivesItsCodesBack) {
    engine::SceneObject& editorObject = world.createObject("editor");
    LevelEditor& editor = editorObject.addComponent<LevelEditor>();
    editor.SampleTile = sample;
    sample->transform().setLocalScale({1, 1, 1});  // spacing follows the template's scale
    // Rows come first here, then columns, the other way round from TileCodes::ParseLevel.
    ASSERT_TRUE(editor.SetLevelByGoogleSheet("0,0,0/1,0,0/2,3,1/3,0,0/4,0,0/2,1,0", 2, 3));
    engine::SceneObject& grid = *editor.CreatedLevel;
    ASSERT_EQ(grid.transform().childCount(), 6u);
    // With a spacing of 1, three columns centred on zero lie at -1, 0 and 1, and two rows at 0.5
    // and -0.5. The first row has the larger z.
    const float xs[] = {-1, 0, 1};
    const float zs[] = {0.5f, -0.5f};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // Children are stored row by row: row 1, column 2 is child 1 * 3 + 2 = 5.
            const engine::Vec3 p = grid.transform().child(static_cast<std::size_t>(r * 3 + c))->localPosition();
            EXPECT_FLOAT_EQ(p.x, xs[c]);
            EXPECT_FLOAT_EQ(p.z, zs[r]);
        }
    EXPECT_EQ(TileCodes::FormatLevel(TileGrid::Codes(grid)), "0,0,0/1,0,0/2,3,1/3,0,0/4,0,0/2,1,0");
    // Tile 2 has the code "2,3,1", and car 3 is the orange one.
    EXPECT_EQ(tileOf(grid, 2).CarColor, Tiles::CarColors::Orange);

    // Malformed sheets leave this grid in place.
    for (const char* text : {"0,0,0/1,0,0", "0,0,0/1,0,0/2,3,1/3,0,0/4,0,0/x,1,0"}) {
        // The first text has two codes for six tiles. The second has six, but the last is
        // malformed, so the whole text has to be checked before the old grid is given up.
        EXPECT_FALSE(editor.SetLevelByGoogleSheet(text, 2, 3));
        EXPECT_EQ(editor.CreatedLevel.get(), &grid);
    }
    // The editor's size follows the sheet, so saving it writes a level that reads back.
    EXPECT_EQ(editor.HorizontalTileCount, 3);
    EXPECT_EQ(editor.VerticalTileCount, 2);
    editor.HorizontalTileCount = editor.VerticalTileCount = 5;
    editor.CreateLevel();
    world.step(0.02f);
    EXPECT_EQ(editor.CreatedLevel->transform().childCount(), 25u);
    // Only the address of the first grid is compared, because the object has been replaced by now.
    EXPECT_FALSE(editor.CreatedLevel.get() == &grid);
}

TEST_F(TileKitTest, EveryModelOfTheKitIsDrawn) {
    // Names are struck off as the walk meets them, so whatever is left at the end was not found in
    // the template.
    std::vector<std::string> models = {"InsideTileModel", "OutsideTileModel", "ExitTileModel", "Lock", "Crate",
                                       "BlueCar", "RedCar", "PurpleCar", "OrangeCar", "WallNorth"};
    std::vector<std::string> missing;
    // A std::function, because the lambda has to call itself by name to go down the tree.
    std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
        const std::string& name = t.sceneObject().name();
        const auto it = std::find(models.begin(), models.end(), name);
        if (it != models.end()) {
            if (!t.sceneObject().getComponent<engine::MeshRenderer>()) missing.push_back(name);
            // Leaves it invalid, so the iterator is not used after this. Later objects of the same
            // name are no longer looked up.
            models.erase(it);
        }
        for (engine::Transform* c : t.children()) walk(*c);
    };
    walk(sample->transform());
    EXPECT_TRUE(models.empty()) << "models not found: " << models.size();
    EXPECT_TRUE(missing.empty()) << "without a renderer: " << (missing.empty() ? "" : missing.front());
    const auto& assets = world.subsystem<engine::RenderAssets>();
    EXPECT_NE(assets.findMesh("tiles/RedCar"), assets.findMesh("tiles/BlueCar")) << "each car colour its own look";
}

TEST_F(TileKitTest, TheGeneratorBuildsALevelAssetAndASecondGeneratorReplacesTheFirst) {
    // The loader hands out this one shared object instead of making a new one on each call.
    auto level = std::make_shared<LevelData>(LevelData{2, 2, "1,0,0/2,2,1/3,0,0/4,0,0"});
    world.resources().registerAsset<LevelData>("LevelScriptable/Level-7", [level] { return level; });
    // Two by two needs four codes, and this level has one.
    world.resources().registerAsset<LevelData>("LevelScriptable/Level-bad",
                                               [] { return std::make_shared<LevelData>(LevelData{2, 2, "1,0,0"}); });

    auto& first = world.createObject("gen1").addComponent<LevelGenerator>();
    EXPECT_EQ(LevelGenerator::Instance.get(), &first);
    auto& second = world.createObject("gen2").addComponent<LevelGenerator>();
    // The older component is checked only after a frame has passed. Its object stays in the world,
    // which is why it can still be found by name below.
    world.step(0.02f);
    EXPECT_EQ(LevelGenerator::Instance.get(), &second);
    EXPECT_EQ(world.find("gen1")->getComponent<LevelGenerator>(), nullptr) << "the older component is destroyed";

    second.SampleTile = sample;
    // Takes just the last part of the asset name: "7" loads "LevelScriptable/Level-7".
    second.SetLevelData("7");
    ASSERT_TRUE(second.CreatedLevel.get());
    engine::SceneObject* built = second.CreatedLevel.get();
    EXPECT_EQ(TileCodes::FormatLevel(TileGrid::Codes(*built)), "1,0,0/2,2,1/3,0,0/4,0,0");

    second.SetLevelData("bad");  // too few codes: logged, the grid stays
    EXPECT_EQ(second.CreatedLevel.get(), built);
    second.SetLevelData("missing");  // no asset: nothing is built, the grid stays
    // The generator no longer holds a level, although the grid built from level 7 still stands.
    EXPECT_EQ(second.LevelData, nullptr);
    EXPECT_EQ(second.CreatedLevel.get(), built);
}

TEST_F(TileKitTest, SavingAndOverridingWriteLevelFilesIntoTheWritableFolderOnly) {
    testsupport::ScratchDir dir("tile-assets");
    engine::SceneObject& object = world.createObject("editor");
    LevelEditor& editor = object.addComponent<LevelEditor>();
    editor.SampleTile = sample;
    // One row of two tiles, so the saved file must say 2 across and 1 down.
    editor.SetLevelByGoogleSheet("2,1,1/0,0,0", 1, 2);

    // The static may still hold a folder from an earlier test, so it is cleared before the refusal
    // is checked.
    LevelAssetStore::WritableRoot.clear();
    EXPECT_EQ(editor.SaveLevel(), "") << "no writable folder: refused";

    LevelAssetStore::WritableRoot = dir.path().string();
    EXPECT_EQ(editor.SaveLevel(), "Level-1");
    EXPECT_EQ(editor.SaveLevel(), "Level-2");
    // A store of the test's own on the same folder, to read the files without going through the
    // editor.
    const LevelAssetStore store(dir.path().string());
    const auto saved = store.Read("Level-2");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->HorizontalTileCount, 2);
    EXPECT_EQ(saved->VerticalTileCount, 1);
    EXPECT_EQ(saved->LevelCodeNames, "2,1,1/0,0,0");

    auto asset = std::make_shared<LevelData>(*saved);
    world.resources().registerAsset<LevelData>("LevelScriptable/Level-2", [asset] { return asset; });
    LevelGenerator& generator = object.addComponent<LevelGenerator>();
    generator.SampleTile = sample;
    generator.SetLevelData("2");
    // Changes the live grid only. OverrideLevel() has to collect the codes from the tiles and put
    // them into both the file and the loaded asset.
    tileOf(*generator.CreatedLevel, 1).SetTileByCodeName("4,0,0");
    ASSERT_TRUE(generator.OverrideLevel());
    EXPECT_EQ(store.Read("Level-2")->LevelCodeNames, "2,1,1/4,0,0");
    EXPECT_EQ(asset->LevelCodeNames, "2,1,1/4,0,0") << "the loaded level is the replaced one";
    // Keeps later tests in this process from writing into the scratch folder.
    LevelAssetStore::WritableRoot.clear();
}

// A new level takes the first number no level file has, and never replaces one: with Level-2 alone in
// the folder, counting the levels would name the new one Level-2 and write over it.
TEST_F(TileKitTest, ASavedLevelTakesTheFirstFreeNumberAndReplacesNoLevel) {
    testsupport::ScratchDir dir("tile-assets");
    const LevelAssetStore store(dir.path().string());
    // Sets up the gap: number 2 is taken while 1 is still free.
    ASSERT_TRUE(store.Write("Level-2", LevelData{1, 1, "3,0,0"}));
    engine::SceneObject& object = world.createObject("editor");
    LevelEditor& editor = object.addComponent<LevelEditor>();
    editor.SampleTile = sample;
    editor.SetLevelByGoogleSheet("2,1,1/0,0,0", 1, 2);

    LevelAssetStore::WritableRoot = dir.path().string();
    EXPECT_EQ(editor.SaveLevel(), "Level-1");
    // Level-1 was taken by the save before and Level-2 was there from the start, so 3 is the first
    // free number.
    EXPECT_EQ(editor.SaveLevel(), "Level-3");
    LevelAssetStore::WritableRoot.clear();
    EXPECT_EQ(store.Read("Level-2")->LevelCodeNames, "3,0,0");
    EXPECT_EQ(store.Read("Level-3")->LevelCodeNames, "2,1,1/0,0,0");
    // Adding under a name that is there is refused, whatever is there (a symlink too).
    std::string error;
    EXPECT_FALSE(store.Create("Level-2", LevelData{1, 1, "0,0,0"}, &error));
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;
    // The link points at a file that does not exist. std::filesystem::exists follows links and
    // would call the name free, and writing to it would then create the target.
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("LevelScriptable/Level-4.json"));
    // Numbers 1 to 3 are files and 4 is the link, which leaves 5.
    EXPECT_EQ(store.CreateNumbered(LevelData{1, 1, "0,0,0"}), "Level-5");
    // The target is still absent, so nothing was written through the link.
    EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
}

// The game's content is never a place an editor writes on its own: only a folder the user names.
TEST(TileLevels, RegisteringTheContentNamesNoFolderToWriteLevelsInto) {
    // Cleared first, so a folder found afterwards can only come from the registration.
    LevelAssetStore::WritableRoot.clear();
    engine::World world;
    content::RegisterGameContent(world);
    EXPECT_EQ(LevelAssetStore::WritableRoot, "");
}

TEST(LevelAssetStore, RefusesNamesThatLeaveTheFolderAndSaysWhatIsWrongWithAFile) {
    testsupport::ScratchDir dir("tile-store");
    const LevelAssetStore store(dir.path().string());
    std::string error;
    // Path separators, a leading dot and a space are refused alike, before a file could land
    // outside the level folder.
    for (const char* name : {"../x", "a/b", "", ".hidden", "Level 1"})
        EXPECT_FALSE(store.Write(name, LevelData{1, 1, "0,0,0"}, &error)) << name;
    struct Case {
        const char* json;
        const char* says;
    };
    // In order: no JSON at all, a number given as text, a side of zero, a missing field, and a
    // second tile of the unknown kind 9, which the message places in column 2.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"HorizontalTileCount":"3","VerticalTileCount":1,"LevelCodeNames":"0,0,0"})", "HorizontalTileCount"},
        {R"({"HorizontalTileCount":1,"VerticalTileCount":0,"LevelCodeNames":"0,0,0"})", "VerticalTileCount': is 0"},
        {R"({"HorizontalTileCount":1,"VerticalTileCount":1})", "LevelCodeNames"},
        {R"({"HorizontalTileCount":2,"VerticalTileCount":1,"LevelCodeNames":"0,0,0/9,0,0"})", "column 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const engine::ParseResult<LevelData> level = LevelAssetStore::FromJson(c.json, "LevelScriptable/Level-1.json");
        ASSERT_FALSE(level);
        // FromJson is handed the text and reads no file; the name passed with it is there for the
        // error to report.
        EXPECT_EQ(level.error().file, "LevelScriptable/Level-1.json");
        EXPECT_NE(level.error().text().find(c.says), std::string::npos) << level.error().text();
    }
}

}  // namespace
