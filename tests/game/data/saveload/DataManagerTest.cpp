/*
 * Saves game records to a real scratch folder and loads them back, comparing the results field by
 * field or byte by byte. The manager is given no path: it takes its folder from the current engine
 * world, so a test changes where saves go, or makes them impossible, by starting or ending a
 * world. Damaged, cut, random, oversized and missing files are written directly and must load as
 * stated or fail with a SaveLoadError of the right kind. Other tests stop a save partway and check
 * that the previous file is untouched. The last test decodes the bytes themselves to pin the
 * stored layout.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <string>

#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/data/DataManagerFacadeAdapter.h"
#include "game/data/saveload/DataManager.h"
#include "game/data/saveload/DataManagerFacade.h"
#include "game/data/saveload/GameData.h"
#include "game/data/saveload/PlayerPrefManagerFacade.h"
#include "game/data/saveload/RecordCodec.h"
#include "game/data/saveload/SaveLoadError.h"
#include "tests/game/data/saveload/LoadCases.h"
#include "tests/game/data/saveload/SaveFileTestSupport.h"

using namespace savetest;
using VornGames::SaveLoadManager::DataManager;
using VornGames::SaveLoadManager::DataManagerFacade;
using VornGames::SaveLoadManager::Encode;
using VornGames::SaveLoadManager::SaveLoadError;

namespace {

// Gives each test an empty folder and a current world that points to it. Failures are returned as
// values by loadFailure, so a test can check the kind and text without a try block of its own.
class DataManagerTest : public ::testing::Test {
protected:
    // Declared before the world because the world's configuration reads its path; members are
    // destroyed in reverse order, so the folder also outlasts the world.
    ScratchDir dir;
    engine::World world{engine::WorldConfig{1, dir.str()}};
    DataManager manager;
    std::string savePath() const { return dir.file("GameData.vorn"); }

    // Loads "GameData" and returns the failure, or none when it loaded.
    std::optional<SaveLoadError> loadFailure(std::shared_ptr<GameData>* out = nullptr,
                                             std::vector<std::string>* repaired = nullptr) {
        // Only SaveLoadError is turned into a result. Another exception type passes through and
        // fails the test, which is how a load that breaks in an unexpected way shows up. On
        // failure the caller's record pointer keeps what it held before.
        try {
            auto loaded = manager.LoadData<GameData>("GameData", repaired);
            if (out) *out = loaded;
            return std::nullopt;
        } catch (const SaveLoadError& e) {
            return e;
        }
    }
};

}  // namespace

TEST_F(DataManagerTest, FileIsTheDataFolderSlashNameDotVorn) {
    EXPECT_EQ(DataManager::FilePath("GameData"), dir.str() + "/GameData.vorn");
    // The name is passed without folder or extension; the manager adds both.
    manager.SaveData(PlayedRecord(), "GameData");
    EXPECT_TRUE(fs::is_regular_file(savePath()));
    // The temporary file was renamed, not left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A save hands back what it wrote, so the caller checks the file and moves the backups on with the
// record encoded once, through the game's own way into the package as well.
TEST_F(DataManagerTest, ASaveReturnsTheBytesItWrote) {
    const GameData record = DistinctRecord();
    const std::string direct = manager.SaveData(record, "GameData");
    EXPECT_EQ(ReadBytes(savePath()), direct);
    DataManagerFacadeAdapter adapter;
    const std::string adapted = adapter.Save(record, "Other");
    EXPECT_EQ(ReadBytes(dir.file("Other.vorn")), adapted);
    // The two saves used different file names, so equal bytes also show that the file's name is
    // not part of its content.
    EXPECT_EQ(adapted, direct);
}

TEST_F(DataManagerTest, EveryFieldSurvivesARoundTrip) {
    const GameData original = DistinctRecord();
    // The record really has no field left at its fresh value, so a field the codec drops would show.
    const std::vector<VisitedField> fresh = flatten(CameraRecord());
    const std::vector<VisitedField> changed = flatten(original);
    // The lists are compared by index below, which needs the same number of fields in both.
    ASSERT_EQ(fresh.size(), changed.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        SCOPED_TRACE(fresh[i].path);
        EXPECT_FALSE(SameLeaf(fresh[i].value, changed[i].value));
    }

    manager.SaveData(original, "GameData");
    std::shared_ptr<GameData> loaded;
    ASSERT_FALSE(loadFailure(&loaded));
    EXPECT_TRUE(SameFields(original, *loaded));
}

TEST_F(DataManagerTest, ExtremeValuesSurviveBitForBit) {
    GameData original = DistinctRecord();
    original.Player.Money = std::numeric_limits<int32_t>::min();
    original.LevelNumber = std::numeric_limits<int32_t>::max();
    // Negative zero equals zero under ==, so its sign is checked separately with signbit after the
    // load.
    original.income = -0.0f;
    original.mergeCost = std::numeric_limits<float>::denorm_min();
    original.chefCost = std::numeric_limits<float>::max();
    original.resUpCost = std::numeric_limits<float>::infinity();
    // NaN is unequal to itself under ==, so the field comparison cannot rest on plain equality.
    original.kitchenUpCost = std::numeric_limits<float>::quiet_NaN();
    // The count of 9 takes the four bytes "1/2/" and the five bytes of the accented word, leaving
    // out the slash after it. The zero byte and the "4" bring the length to 11, which is checked
    // below; a copy that stopped at the zero byte would return 9.
    original.Settings.RemoteLevelOrder = std::string("1/2/\xc3\xa9t\xc3\xa9/", 9) + std::string(1, '\0') + "4";
    // MessagePack stores small integers such as -1 and 127 in one byte and the largest 32-bit
    // value in five, so the list mixes encodings of different widths.
    original.chefsListGlobal = {-1, 0, 1, std::numeric_limits<int32_t>::max(), 127};

    manager.SaveData(original, "GameData");
    std::shared_ptr<GameData> loaded;
    ASSERT_FALSE(loadFailure(&loaded));
    EXPECT_TRUE(SameFields(original, *loaded));
    EXPECT_TRUE(std::signbit(loaded->income));
    EXPECT_EQ(loaded->Settings.RemoteLevelOrder.size(), 11u);
}

TEST_F(DataManagerTest, DemoRecordWithAListOfRecordsRoundTrips) {
    VornGames::SaveLoadManager::GameData demo;
    demo.Player.Name = "Ann";
    demo.Player.Level = 9;
    // The blank entry in the middle must come back as an entry of its own; dropping it would move
    // "Potion" to index 1.
    demo.Items = {{"Sword", 1}, {"", 0}, {"Potion", 12}};
    demo.Coins = -4;
    DataManagerFacade facade;
    facade.Save(demo, "Demo");
    const auto loaded = facade.Load<VornGames::SaveLoadManager::GameData>("Demo");
    ASSERT_EQ(loaded->Items.size(), 3u);
    EXPECT_EQ(loaded->Items[2].Name, "Potion");
    EXPECT_EQ(loaded->Items[2].Amount, 12);
    EXPECT_EQ(loaded->Items[1].Name, "");
    EXPECT_EQ(loaded->Player.Name, "Ann");
    EXPECT_EQ(loaded->Player.Level, 9);
    EXPECT_EQ(loaded->Coins, -4);
    // Each record type reads only its own files.
    EXPECT_THROW(facade.Load<GameData>("Demo"), SaveLoadError);
}

TEST_F(DataManagerTest, EachFileOfTheTableLoadsOrFailsAsExpected) {
    for (const LoadCase& c : LoadCases()) {
        SCOPED_TRACE(c.name);
        WriteBytes(savePath(), c.bytes);
        std::shared_ptr<GameData> loaded;
        std::vector<std::string> repaired;
        const std::optional<SaveLoadError> failure = loadFailure(&loaded, &repaired);
        // A case that holds an expected record must load and equal it; a case without one must
        // fail.
        if (c.loads) {
            ASSERT_FALSE(failure) << failure->what();
            EXPECT_TRUE(SameFields(*c.loads, *loaded));
            // The counts must agree before the loop indexes both lists. A repair note starts with
            // the field's path and a colon, and the text after that is left open.
            ASSERT_EQ(repaired.size(), c.repaired.size());
            for (std::size_t i = 0; i < repaired.size(); ++i)
                EXPECT_EQ(repaired[i].rfind(c.repaired[i] + ": ", 0), 0u) << repaired[i];
        } else {
            ASSERT_TRUE(failure);
            // A case may leave the kind unstated, and then only the text of the failure is
            // checked.
            if (c.kind) {
                EXPECT_EQ(failure->kind(), *c.kind) << failure->what();
            }
            EXPECT_NE(std::string(failure->what()).find(c.textFragment), std::string::npos) << failure->what();
            EXPECT_NE(std::string(failure->what()).find(savePath()), std::string::npos) << "names the file";
        }
    }
}

// Cuts the file at lengths from 0 up to one byte short of whole. MessagePack states the size of a
// string, list or map before its content, so a shortened file cannot pass for a complete one. The
// empty file at length 0 counts as corrupt, not as missing.
TEST_F(DataManagerTest, EveryCutOfAFileFailsAndNoneCrashes) {
    const std::string intact = Encode(PlayedRecord());
    for (std::size_t n = 0; n < intact.size(); ++n) {
        SCOPED_TRACE(n);
        WriteBytes(savePath(), intact.substr(0, n));
        const auto failure = loadFailure();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind(), SaveLoadError::Kind::Corrupt);
    }
}

TEST_F(DataManagerTest, RandomFilesFailCleanly) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        // The remainder is taken before the 1 is added, so a length is never 0: seed 1 gives 8
        // bytes, seed 285 gives 1996 and seed 286 wraps round to 3.
        WriteBytes(savePath(), RandomBytes(seed, 1 + seed * 7 % 2000));
        const auto failure = loadFailure();
        ASSERT_TRUE(failure);
        // Random bytes can happen to form a whole MessagePack value, as a single byte below 0x80
        // does, so either kind is accepted.
        EXPECT_TRUE(failure->kind() == SaveLoadError::Kind::Corrupt ||
                    failure->kind() == SaveLoadError::Kind::InvalidType);
    }
}

TEST_F(DataManagerTest, AHugeFileIsReadOnlyAsFarAsTheRecordCanReach) {
    const GameData played = PlayedRecord();
    // The padding alone is larger than the read limit, so the file cannot be read whole. The
    // record at the front lies within the limit, and what follows it must not spoil the load.
    WriteBytes(savePath(), Encode(played) + std::string(DataManager::kMaxReadBytes + 4096, '\x7f'));
    std::shared_ptr<GameData> loaded;
    ASSERT_FALSE(loadFailure(&loaded));
    EXPECT_TRUE(SameFields(played, *loaded));
}

TEST_F(DataManagerTest, MissingFileIsItsOwnKindOfFailure) {
    const auto failure = loadFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), SaveLoadError::Kind::MissingFile);
    EXPECT_NE(std::string(failure->what()).find(savePath()), std::string::npos);
}

TEST_F(DataManagerTest, AShorterSaveAfterALongerOneLoadsTheNewerRecord) {
    GameData longer = PlayedRecord();
    longer.Settings.RemoteLevelOrder = std::string(3000, 'x');
    longer.Settings.foodCookTime.assign(40, 2.5f);
    GameData shorter = DistinctRecord(50);
    const std::string longBytes = Encode(longer);
    const std::string shortBytes = Encode(shorter);
    // Makes sure that the later overwrite leaves a tail of more than 1000 bytes.
    ASSERT_GT(longBytes.size(), shortBytes.size() + 1000);

    // Through the package: the newer, shorter record comes back whole.
    manager.SaveData(longer, "GameData");
    manager.SaveData(shorter, "GameData");
    std::shared_ptr<GameData> loaded;
    ASSERT_FALSE(loadFailure(&loaded));
    EXPECT_TRUE(SameFields(shorter, *loaded));

    // Even a writer that does not cut the file to length (the tail of the longer record stays behind it)
    // gives the newer record: the reader stops at its end.
    WriteBytes(savePath(), longBytes);
    {
        // Opening for both reading and writing keeps the existing content, where writing alone
        // would empty the file. The inner scope closes the stream, so the bytes are on disk before
        // the size is checked.
        std::fstream f(savePath(), std::ios::in | std::ios::out | std::ios::binary);
        f.write(shortBytes.data(), static_cast<std::streamsize>(shortBytes.size()));
    }
    // An unchanged size proves that the old tail is still behind the new record.
    ASSERT_EQ(fs::file_size(savePath()), longBytes.size());
    ASSERT_FALSE(loadFailure(&loaded));
    EXPECT_TRUE(SameFields(shorter, *loaded));
}

TEST_F(DataManagerTest, SaveInterruptedBeforeTheRenameLeavesThePreviousFileLoadable) {
    const GameData previous = PlayedRecord();
    manager.SaveData(previous, "GameData");
    const std::string previousBytes = ReadBytes(savePath());

    {
        // The new record is whole in its temporary file when the save stops, just before the rename.
        std::string temporaryBytes;
        // The callback receives the temporary file's path once that file is written. Returning
        // false stops the save before the rename, and the text put in error must appear in the
        // exception. The stopper lasts only for this scope, so the later save is not affected.
        WriteStopper interrupted([&](const std::string& tmp, std::string* error) {
            // Read inside the callback, while the temporary file is certain to exist.
            temporaryBytes = ReadBytes(tmp);
            *error = "interrupted before the rename";
            return false;
        });
        try {
            manager.SaveData(DistinctRecord(77), "GameData");
            ADD_FAILURE() << "the save should report the interruption";
        } catch (const SaveLoadError& e) {
            EXPECT_EQ(e.kind(), SaveLoadError::Kind::WriteFailed);
            EXPECT_NE(std::string(e.what()).find("interrupted before the rename"), std::string::npos);
        }
        // Confirms that the stop came at the last moment: the new record was complete and only the
        // rename was lacking.
        EXPECT_EQ(temporaryBytes, Encode(DistinctRecord(77)));
    }
    EXPECT_EQ(ReadBytes(savePath()), previousBytes);
    std::shared_ptr<GameData> loaded;
    ASSERT_FALSE(loadFailure(&loaded));
    EXPECT_TRUE(SameFields(previous, *loaded));

    // The next save goes through.
    const GameData next = DistinctRecord(90);
    manager.SaveData(next, "GameData");
    ASSERT_FALSE(loadFailure(&loaded));
    EXPECT_TRUE(SameFields(next, *loaded));
}

TEST_F(DataManagerTest, SaveIntoAFolderThatCannotExistFails) {
    WriteBytes(dir.file("plain-file"), "x");
    // This world becomes the current one while it lives, so the fixture's manager saves to its
    // folder. The path runs through a regular file, so the folder cannot be created whatever
    // rights the process has.
    engine::World inner{engine::WorldConfig{1, dir.file("plain-file") + "/saves"}};
    try {
        manager.SaveData(PlayedRecord(), "GameData");
        ADD_FAILURE() << "the save should fail";
    } catch (const SaveLoadError& e) {
        EXPECT_EQ(e.kind(), SaveLoadError::Kind::WriteFailed);
        EXPECT_NE(std::string(e.what()).find("plain-file"), std::string::npos) << e.what();
    }
}

// A disk that refuses the write, in a way that binds root too: a child process with a file size limit
// (and SIGXFSZ ignored) gets "File too large" from write().
TEST_F(DataManagerTest, ASaveTheDiskRefusesFailsAndKeepsThePreviousFile) {
    manager.SaveData(PlayedRecord(), "GameData");
    const std::string before = ReadBytes(savePath());
    // The size limit cannot be lifted again by an ordinary process, so it is set in a child and
    // the test process keeps its own.
    const pid_t pid = ::fork();
    // The child leaves through _exit on these paths, which skips destructors; a normal return
    // would run the fixture's cleanup on a folder the parent still uses. Its exit code tells the
    // parent what happened: 10 if the limit could not be set, 11 if the save went through, 12 if
    // the failure had the wrong kind or text, and 0 if it was as expected.
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Sets both the soft and the hard limit to 64 bytes, less than the field names of a record
        // alone take up.
        const struct rlimit limit{64, 64};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        try {
            manager.SaveData(DistinctRecord(5), "GameData");
            ::_exit(11);
        } catch (const SaveLoadError& e) {
            const bool named = std::string(e.what()).find("File too large") != std::string::npos;
            ::_exit(e.kind() == SaveLoadError::Kind::WriteFailed && named ? 0 : 12);
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Fails if a signal ended the child, as SIGXFSZ would do if it were not ignored.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(savePath()), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "no temporary file left behind";
}

TEST_F(DataManagerTest, SaveWithoutAWorldFailsClearly) {
    {
        // The fixture's world is current; a second one ending leaves none current.
        engine::World temporary{engine::WorldConfig{1, dir.str()}};
    }
    ASSERT_FALSE(engine::World::hasCurrent());
    try {
        manager.SaveData(PlayedRecord(), "GameData");
        ADD_FAILURE() << "the save should fail";
    } catch (const SaveLoadError& e) {
        // Having no world is told apart from a write that failed, since no path could be formed at
        // all.
        EXPECT_EQ(e.kind(), SaveLoadError::Kind::NoDataFolder);
    }
}

TEST_F(DataManagerTest, LevelProgressStartsAtOneAndIsStored) {
    VornGames::SaveLoadManager::PlayerPrefManagerFacade prefs;
    ASSERT_FALSE(world.preferences().hasKey("CurrentLevel"));
    EXPECT_EQ(prefs.LoadLevelProgress(), 1);
    // Loading is not a pure read: when the key is absent, the starting level 1 is stored as well
    // as returned.
    EXPECT_TRUE(world.preferences().hasKey("CurrentLevel"));
    EXPECT_EQ(world.preferences().getInt("CurrentLevel"), 1);

    prefs.SaveLevelProgress(7);
    EXPECT_EQ(prefs.LoadLevelProgress(), 7);
    // Written through to the store's file, so it outlives the run.
    engine::Preferences reread(world.preferences().file());
    // The test never calls save() on the preferences, so finding 7 in the file shows that
    // SaveLevelProgress did it.
    EXPECT_EQ(reread.getInt("CurrentLevel"), 7);
}

// Needs no fixture, because encoding works in memory without a folder or a world.
TEST(RecordCodecTest, EachFieldIsStoredUnderItsNameWithItsKind) {
    GameData fresh;  // income 1 and the list entries are whole numbers, yet must stay floats
    const std::string bytes = Encode(fresh);
    // The handle owns the memory behind the decoded objects. The references and pointers taken
    // below point into it, so it has to live until the end of the test.
    const msgpack::object_handle handle = msgpack::unpack(bytes.data(), bytes.size());
    const msgpack::object& root = handle.get();
    ASSERT_EQ(root.type, msgpack::type::ARRAY);
    // The outer array holds the type name first and the map of fields second.
    ASSERT_EQ(root.via.array.size, 2u);
    EXPECT_EQ(root.via.array.ptr[0].as<std::string>(), "GameData");
    const msgpack::object& fields = root.via.array.ptr[1];
    ASSERT_EQ(fields.type, msgpack::type::MAP);

    // The names come from the record's own field visitor, so a new field is expected here without
    // a change to this test.
    const std::vector<std::string> names = fieldNames(fresh);
    // The fields in declaration order, then the file's format version.
    ASSERT_EQ(fields.via.map.size, names.size() + 1);
    std::map<std::string, const msgpack::object*> byName;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string key = fields.via.map.ptr[i].key.as<std::string>();
        EXPECT_EQ(key, names[i]);  // in declaration order
        byName[key] = &fields.via.map.ptr[i].val;
    }
    EXPECT_EQ(fields.via.map.ptr[names.size()].key.as<std::string>(), "formatVersion");
    EXPECT_EQ(fields.via.map.ptr[names.size()].val.as<int>(), GameData::kSaveFormatVersion);
    // MessagePack could hold a whole number such as 1 in a shorter integer form; the float kind
    // must be kept regardless of the value.
    EXPECT_EQ(byName["income"]->type, msgpack::type::FLOAT32);
    EXPECT_EQ(byName["mergeCost"]->type, msgpack::type::FLOAT32);
    EXPECT_EQ(byName["LevelNumber"]->type, msgpack::type::POSITIVE_INTEGER);
    EXPECT_EQ(byName["ShowTut"]->type, msgpack::type::BOOLEAN);
    EXPECT_EQ(byName["Player"]->type, msgpack::type::MAP);
    // The kind is asserted first because the next line reads the first element through the array
    // member of a union.
    ASSERT_EQ(byName["chefsListGlobal"]->type, msgpack::type::ARRAY);
    EXPECT_EQ(byName["chefsListGlobal"]->via.array.ptr[0].type, msgpack::type::POSITIVE_INTEGER);

    ASSERT_EQ(byName["Settings"]->type, msgpack::type::MAP);
    const msgpack::object_map& settings = byName["Settings"]->via.map;
    std::map<std::string, const msgpack::object*> settingsByName;
    for (std::uint32_t i = 0; i < settings.size; ++i)
        settingsByName[settings.ptr[i].key.as<std::string>()] = &settings.ptr[i].val;
    // The nested map has exactly as many entries as the settings have fields, so it carries no
    // format version of its own.
    EXPECT_EQ(settingsByName.size(), fieldNames(fresh.Settings).size());
    EXPECT_EQ(settingsByName["RemoteLevelOrder"]->type, msgpack::type::NIL);  // none yet
    ASSERT_EQ(settingsByName["chefLvlSpeed"]->type, msgpack::type::ARRAY);
    EXPECT_EQ(settingsByName["chefLvlSpeed"]->via.array.ptr[0].type, msgpack::type::FLOAT32);
    EXPECT_EQ(settingsByName["FreeCameraAngles"]->type, msgpack::type::MAP);
}
