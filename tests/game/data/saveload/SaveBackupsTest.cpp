// The spaced backups beside the save: .1 the previous good save, .2 at least ten minutes older than .1,
// .3 at least an hour older than .2; restored newest first when the main file cannot be read.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/data/SaveBackups.h"
#include "game/data/SaveLoadController.h"
#include "game/data/SaveLoadState.h"
#include "game/data/saveload/DataManager.h"
#include "game/data/saveload/RecordCodec.h"
#include "tests/game/data/saveload/SaveFileTestSupport.h"

using namespace savetest;
using VornGames::SaveLoadManager::DataManager;
using VornGames::SaveLoadManager::Encode;

namespace {

using namespace std::chrono_literals;
using Clock = SaveBackups::Clock;

int CountLog(const std::string& fragment) {
    int n = 0;
    for (const std::string& l : engine::Log::recent()) n += l.find(fragment) != std::string::npos;
    return n;
}

std::string At(const ScratchDir& dir, const std::string& name) {
    const std::string path = dir.file(name);
    return fs::exists(path) ? ReadBytes(path) : std::string("(none)");
}

}  // namespace

// Saves every minute for two and a half hours: .1 is always the save before the latest, .2 and .3 keep
// their spacing throughout, and both do move on.
TEST(SaveBackups, SteadySavesKeepTheThreeCopiesSpaced) {
    ScratchDir dir;
    const std::string main = dir.file("GameData.vorn");
    SaveBackups backups;
    const Clock::time_point start{};
    backups.Loaded("save -1", start - 1min);
    std::vector<std::string> seenSecond, seenThird;
    for (int minute = 0; minute <= 150; ++minute) {
        const std::string bytes = "save " + std::to_string(minute);
        ASSERT_TRUE(backups.Rotate(main, bytes, start + std::chrono::minutes(minute), nullptr));
        EXPECT_EQ(At(dir, "GameData.vorn.1"), "save " + std::to_string(minute - 1));
        const auto number = [](const std::string& s) { return std::stoi(s.substr(5)); };
        if (fs::exists(main + ".2")) {
            EXPECT_GE(number(At(dir, "GameData.vorn.1")) - number(At(dir, "GameData.vorn.2")), 10) << minute;
            if (seenSecond.empty() || seenSecond.back() != At(dir, "GameData.vorn.2"))
                seenSecond.push_back(At(dir, "GameData.vorn.2"));
        }
        if (fs::exists(main + ".3")) {
            EXPECT_GE(number(At(dir, "GameData.vorn.2")) - number(At(dir, "GameData.vorn.3")), 60) << minute;
            if (seenThird.empty() || seenThird.back() != At(dir, "GameData.vorn.3"))
                seenThird.push_back(At(dir, "GameData.vorn.3"));
        }
    }
    EXPECT_GE(seenSecond.size(), 10u) << ".2 moves on about every ten minutes";
    EXPECT_GE(seenThird.size(), 1u) << ".3 moves on once .2 is an hour past it";
}

TEST(SaveBackups, ABadRecordTakesTenMinutesToReachTheSecondCopy) {
    ScratchDir dir;
    const std::string main = dir.file("GameData.vorn");
    SaveBackups backups;
    const Clock::time_point start{};
    backups.Loaded("good", start);
    for (int s = 1; s <= 30; ++s) ASSERT_TRUE(backups.Rotate(main, "good", start + std::chrono::seconds(s * 20), nullptr));
    int minute = 0;
    for (; minute < 30 && At(dir, "GameData.vorn.2") != "bad"; ++minute)
        ASSERT_TRUE(backups.Rotate(main, "bad", start + 10min + std::chrono::minutes(minute), nullptr));
    EXPECT_EQ(At(dir, "GameData.vorn.1"), "bad");
    EXPECT_GE(minute, 10);
    EXPECT_NE(At(dir, "GameData.vorn.3"), "bad");
}

namespace {

class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::clearRecent();
    }

    // A main file and three backups, each a different record; `cut` of them cut in half.
    void plant(const std::vector<std::string>& cut) {
        for (int n = 0; n <= 3; ++n) {
            const std::string name = n == 0 ? "GameData.vorn" : "GameData.vorn." + std::to_string(n);
            std::string bytes = Encode(Record(n));
            if (std::find(cut.begin(), cut.end(), name) != cut.end()) bytes.resize(bytes.size() / 2);
            WriteBytes(dir.file(name), bytes);
        }
    }
    static GameData Record(int n) {
        GameData d = PlayedRecord();
        d.Player.Money = 1000 * (n + 1);
        return d;
    }
    void open() {
        auto& c = world.createObject("SaveLoadController").addComponent<SaveLoadController>();
        c.freshRecordFactory = [] { return std::make_shared<GameData>(CameraRecord()); };
        world.step(1.f / 60);
    }

    ScratchDir dir;
    engine::World world{engine::WorldConfig{1, dir.str()}};

private:
};

}  // namespace

TEST_F(RestoreTest, TheNewestReadableCopyIsRestored) {
    const struct {
        std::vector<std::string> cut;
        int restored;  // 0: the main file loads; -1: none readable, a fresh record
    } cases[] = {
        {{}, 0},
        {{"GameData.vorn"}, 1},
        {{"GameData.vorn", "GameData.vorn.1"}, 2},
        {{"GameData.vorn", "GameData.vorn.1", "GameData.vorn.2"}, 3},
        {{"GameData.vorn", "GameData.vorn.2"}, 1},
        {{"GameData.vorn", "GameData.vorn.1", "GameData.vorn.2", "GameData.vorn.3"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.cut));
        ScratchDir caseDir;
        engine::World w{engine::WorldConfig{1, caseDir.str()}};
        GlobalVariables::GameData.reset();
        engine::Log::clearRecent();
        for (int n = 0; n <= 3; ++n) {
            const std::string name = n == 0 ? "GameData.vorn" : "GameData.vorn." + std::to_string(n);
            std::string bytes = Encode(Record(n));
            if (std::find(c.cut.begin(), c.cut.end(), name) != c.cut.end()) bytes.resize(bytes.size() / 2);
            WriteBytes(caseDir.file(name), bytes);
        }
        const std::string cutMain = ReadBytes(caseDir.file("GameData.vorn"));
        auto& controller = w.createObject("SaveLoadController").addComponent<SaveLoadController>();
        controller.freshRecordFactory = [] { return std::make_shared<GameData>(CameraRecord()); };
        w.step(1.f / 60);

        ASSERT_NE(GlobalVariables::GameData, nullptr);
        const auto& notice = w.subsystem<SaveLoadState>().notice;
        if (c.restored == 0) {
            EXPECT_TRUE(SameFields(Record(0), *GlobalVariables::GameData));
            EXPECT_EQ(CountLog("Game data restored"), 0);
            EXPECT_EQ(notice, "");
            continue;
        }
        EXPECT_EQ(ReadBytes(caseDir.file("GameData.vorn.bad")), cutMain) << "the unreadable file is kept";
        if (c.restored > 0) {
            EXPECT_TRUE(SameFields(Record(c.restored), *GlobalVariables::GameData));
            EXPECT_EQ(CountLog("Game data restored from " + caseDir.file("GameData.vorn." + std::to_string(c.restored))), 1);
            EXPECT_EQ(CountLog("Game data restored"), 1);
            EXPECT_EQ(notice, SaveLoadState::kRestoredNotice);
            // The restored record is the save again.
            EXPECT_TRUE(SameFields(Record(c.restored), *DataManager().LoadData<GameData>("GameData")));
        } else {
            EXPECT_TRUE(SameFields(CameraRecord(), *GlobalVariables::GameData));
            EXPECT_EQ(CountLog("Game data restored"), 0);
            EXPECT_EQ(notice, "");
        }
    }
}

// Only a save that was written and read back moves the backups on.
TEST_F(RestoreTest, ASaveThatDoesNotReadBackLeavesTheBackupsAlone) {
    plant({});
    open();
    ASSERT_TRUE(SameFields(Record(0), *GlobalVariables::GameData));
    const std::string first = ReadBytes(dir.file("GameData.vorn.1"));
    {
        // The temporary file is spoilt just before the rename: what lands is not what was meant.
        WriteStopper spoil([](const std::string& tmp, std::string*) {
            std::filesystem::resize_file(tmp, 10);
            return true;
        });
        GlobalVariables::GameData->Player.Money = 5;
        EXPECT_FALSE(SaveLoadController::Instance->SaveGameData());
    }
    EXPECT_EQ(ReadBytes(dir.file("GameData.vorn.1")), first);
    EXPECT_EQ(CountLog("does not read back as written"), 1);
    EXPECT_FALSE(world.subsystem<SaveLoadState>().saveError.empty());

    // The next good save puts the last good main file (the loaded one) into .1.
    ASSERT_TRUE(SaveLoadController::Instance->SaveGameData());
    EXPECT_EQ(ReadBytes(dir.file("GameData.vorn.1")), Encode(Record(0)));
    EXPECT_TRUE(world.subsystem<SaveLoadState>().saveError.empty());
}

// Kept unreadable files are numbered: none overwrites an earlier one, five at most, the oldest dropped.
TEST_F(RestoreTest, KeptUnreadableFilesAreNumbered) {
    world.registerScene(1, "Restaurant", [](engine::World& w, engine::Scene&) {
        auto& c = w.createObject("SaveLoadController").addComponent<SaveLoadController>();
        c.freshRecordFactory = [] { return std::make_shared<GameData>(CameraRecord()); };
    });
    for (int i = 1; i <= 7; ++i) {
        GlobalVariables::GameData.reset();
        for (int n = 1; n <= 3; ++n) std::filesystem::remove(dir.file("GameData.vorn." + std::to_string(n)));
        WriteBytes(dir.file("GameData.vorn"), "broken file " + std::to_string(i));
        world.loadSceneNow(1);
        world.step(1.f / 60);
    }
    EXPECT_EQ(ReadBytes(dir.file("GameData.vorn.bad")), "broken file 7");
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(ReadBytes(dir.file("GameData.vorn.bad." + std::to_string(n))), "broken file " + std::to_string(7 - n));
    EXPECT_FALSE(fs::exists(dir.file("GameData.vorn.bad.5")));
}

// A main file that is gone while its backups are there (removed by hand, lost with a disk) is restored
// from .1 like an unreadable one; nothing is kept as unreadable.
TEST_F(RestoreTest, AMissingMainFileIsRestoredFromTheNewestBackup) {
    plant({});
    std::filesystem::remove(dir.file("GameData.vorn"));
    open();
    EXPECT_TRUE(SameFields(Record(1), *GlobalVariables::GameData));
    EXPECT_EQ(CountLog("Game data restored from " + dir.file("GameData.vorn.1")), 1);
    EXPECT_FALSE(fs::exists(dir.file("GameData.vorn.bad")));
    EXPECT_TRUE(SameFields(Record(1), *DataManager().LoadData<GameData>("GameData")));
}

// .1 takes the main file as it is on disk just before a save, not what this program remembers writing:
// a record another program (or a hand) put there is kept, never replaced by this one's older idea of it;
// a main file that is no record leaves the last good copy in .1.
TEST_F(RestoreTest, TheFirstBackupTakesTheMainFileAsItIsOnDisk) {
    plant({});
    open();
    ASSERT_TRUE(SameFields(Record(0), *GlobalVariables::GameData));
    WriteBytes(dir.file("GameData.vorn"), Encode(Record(7)));
    ASSERT_TRUE(SaveLoadController::Instance->SaveGameData());
    EXPECT_EQ(ReadBytes(dir.file("GameData.vorn.1")), Encode(Record(7)));

    const std::string lastGood = ReadBytes(dir.file("GameData.vorn"));
    WriteBytes(dir.file("GameData.vorn"), "not a record");
    GlobalVariables::GameData->Player.Money = 5;
    ASSERT_TRUE(SaveLoadController::Instance->SaveGameData());
    EXPECT_EQ(ReadBytes(dir.file("GameData.vorn.1")), lastGood);
}
