/*
 * Drives ReadGoogleSheet from request to finished grid, with a real curl client talking to an HTTP
 * server inside the test. The route picks its reply by sheet name: "Broken" is a status 500,
 * "Ragged" has rows of unequal length, and other names get a good sheet of two rows by three
 * columns. readSheet() sends the request and steps the world until the reply has been handled. The
 * tests then look at the editor's grid, the reader's SheetData and the recent log lines.
 */
#include "game/tools/tiles/ReadGoogleSheet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/levels/TileKit.h"
#include "engine/io/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/curl/CurlHttpClient.h"
#include "engine/platform/Platform.h"
#include "game/tools/tiles/LevelEditor.h"
#include "game/tools/tiles/TileGrid.h"
#include "support/LocalHttpServer.h"

namespace {

// Distinctive enough that finding it in a log line can only mean the key was written there.
constexpr const char* kKey = "SECRET-KEY-123";

class ReadGoogleSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first group stops at the next slash; the second takes the rest of the path, which is
        // the sheet name.
        server.routes().Get(R"(/v4/spreadsheets/([^/]+)/values/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            lastKey = req.get_param_value("key");
            lastSheet = req.matches[2];
            if (lastSheet == "Broken") {
                res.status = 500;
                // The key is repeated in the body, so logging the reply as it came would show it.
                res.set_content(std::string("failed for key ") + kKey, "text/plain");
            } else if (lastSheet == "Ragged") {
                // Valid JSON, but two cells are followed by one, which makes no rectangle.
                res.set_content(R"({"values":[["0,0,0","1,0,0"],["2,1,1"]]})", "application/json");
            } else {
                res.set_content(R"({"values":[["0,0,0","1,0,0","2,1,1"],["3,0,0","4,0,0","2,3,0"]]})", "application/json");
            }
        });
        server.start();
        platform.setHttp(std::make_unique<engine::CurlHttpClient>());
        engine::WorldConfig config;
        config.platform = &platform;
        world = std::make_unique<engine::World>(config);
        world->resources().registerTemplate("Templates/Tile", content::BuildTileTemplate);
        object = &world->createObject("editor");
        editor = &object->addComponent<LevelEditor>();
        editor->SampleTile = world->resources().loadTemplate("Templates/Tile");
        // The reader is given no reference to the editor; the two are linked only by sitting on
        // the same object.
        reader = &object->addComponent<ReadGoogleSheet>();
        reader->BaseAddress = server.url("");
        reader->API_Key = kKey;
        reader->SheetID = "sheet-1";
        world->step(1.0f / 60);
    }
    void TearDown() override { server.stop(); }  // its handler writes the fixture's members

    // Steps frames until the request is answered and delivered.
    void readSheet(const std::string& name) {
        reader->SheetName = name;
        reader->ReadSheet();
        // Real time, not game time, since the reply comes over a socket. The limit keeps a lost
        // reply from hanging the test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            world->step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (platform.http().outstanding() > 0 && std::chrono::steady_clock::now() < until);
        world->step(1.0f / 60);  // the routine resumes on the frame after the answer
    }

    static bool logsMention(const std::string& text) {
        for (const std::string& line : engine::Log::recent())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    testsupport::LocalHttpServer server;
    engine::HeadlessPlatform platform;
    // Declared after the platform and so destroyed before it, because the world's config points at
    // it.
    std::unique_ptr<engine::World> world;
    engine::SceneObject* object = nullptr;
    LevelEditor* editor = nullptr;
    ReadGoogleSheet* reader = nullptr;
    std::string lastKey, lastSheet;
};

TEST_F(ReadGoogleSheetTest, ASheetBecomesTheEditorsGrid) {
    readSheet("Level 1");
    EXPECT_EQ(lastKey, kKey);
    EXPECT_EQ(lastSheet, "Level 1") << "the sheet name arrives whole (it travels encoded)";
    ASSERT_TRUE(editor->CreatedLevel.get());
    EXPECT_EQ(TileCodes::FormatLevel(TileGrid::Codes(*editor->CreatedLevel)), "0,0,0/1,0,0/2,1,1/3,0,0/4,0,0/2,3,0");
    EXPECT_EQ(reader->SheetData, "0,0,0/1,0,0/2,1,1/3,0,0/4,0,0/2,3,0");
    // The sheet's two rows and three columns, as logged.
    EXPECT_TRUE(logsMention("2  3"));
}

TEST_F(ReadGoogleSheetTest, FailuresAreLoggedWithoutTheKeyAndLeaveTheGridAsItWas) {
    readSheet("Level 1");
    engine::SceneObject* grid = editor->CreatedLevel.get();
    ASSERT_TRUE(grid);
    for (const char* sheet : {"Broken", "Ragged"}) {
        SCOPED_TRACE(sheet);
        readSheet(sheet);
        // Compares the object itself: a grid rebuilt with the same codes would fail.
        EXPECT_EQ(editor->CreatedLevel.get(), grid);
        EXPECT_EQ(reader->SheetData, "0,0,0/1,0,0/2,1,1/3,0,0/4,0,0/2,3,0");
        EXPECT_TRUE(logsMention("ERROR: "));
    }
    // TearDown calls stop() again, so stopping twice has to work.
    server.stop();
    readSheet("Level 1");  // the service is gone
    EXPECT_EQ(editor->CreatedLevel.get(), grid);
    // Proves that the address was logged at all; without this, the next check would also pass on
    // an empty log.
    EXPECT_TRUE(logsMention("key=***"));
    EXPECT_FALSE(logsMention(kKey)) << "the key never reaches a log line";
}

}  // namespace
