// The save file's format version: a save of every version the game has written loads, an older file is
// brought up to date by its steps before a field is read, fields this build does not know are written
// back as read, and a file of a newer version is loaded as far as this build knows it, kept aside and
// never replaced with less.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "game/data/GameData.h"
#include "game/data/GlobalVariables.h"
#include "game/data/RunReset.h"
#include "game/data/SaveLoadController.h"
#include "game/data/SaveLoadState.h"
#include "game/data/saveload/RecordCodec.h"
#include "tests/game/data/saveload/SaveFileTestSupport.h"

using namespace savetest;
using VornGames::SaveLoadManager::Decode;
using VornGames::SaveLoadManager::Encode;
using VornGames::SaveLoadManager::KeptFields;
using VornGames::SaveLoadManager::MigrationStep;
using VornGames::SaveLoadManager::SaveLoadError;

namespace {

std::string SaveFile(const std::string& name) { return ReadBytes(std::string(SAVE_FILES_DIR) + "/" + name); }

// The root map of a save as JSON, the version key included.
nlohmann::ordered_json FieldsOf(const std::string& bytes) {
    const nlohmann::ordered_json root =
        nlohmann::ordered_json::from_msgpack(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return root.at(1);
}

std::string FileOf(nlohmann::ordered_json fields, const std::string& typeName = "GameData") {
    return FileFromJson(fields, typeName);
}

// A record whose saved form changed twice: version 1 called its count "oldCount", version 2 counted
// tenths, version 3 counts whole ones.
struct CountRecord {
    int32_t count = 0;
    float speed = 1;
    KeptFields kept;

    static constexpr int kSaveFormatVersion = 3;
    static const std::vector<MigrationStep>& SaveMigrations() {
        static const std::vector<MigrationStep> steps = {
            {1, "oldCount is called count",
             [](nlohmann::ordered_json& f) {
                 if (f.contains("oldCount")) f["count"] = f["oldCount"];
                 f.erase("oldCount");
             }},
            {2, "count counts whole ones, not tenths",
             [](nlohmann::ordered_json& f) {
                 if (f.contains("count") && f["count"].is_number()) f["count"] = f["count"].get<int>() / 10;
             }},
        };
        return steps;
    }
    template <class V>
    void visitFields(V& v) {
        v("count", count);
        v("speed", speed);
    }
    template <class V>
    void visitFields(V& v) const {
        v("count", count);
        v("speed", speed);
    }
};

const std::string& CountType() { return VornGames::SaveLoadManager::RecordTypeName<CountRecord>(); }

}  // namespace

// Every field of `part` is in `whole` with the same value; a nested record is walked into, so fields added
// to it since are no difference.
void ExpectHolds(const nlohmann::ordered_json& whole, const nlohmann::ordered_json& part, const std::string& at) {
    for (const auto& field : part.items()) {
        const std::string path = at + field.key();
        ASSERT_TRUE(whole.contains(field.key())) << path;
        if (field.value().is_object())
            ExpectHolds(whole[field.key()], field.value(), path + ".");
        else
            EXPECT_EQ(whole[field.key()], field.value()) << path;
    }
}

// One small save of each version the game has written, made by the game itself (120 game seconds, seed
// 7, the scripted owner): each loads whole, as the same record, and a version 1 file saves again as this
// build writes it, byte for byte.
TEST(SavedForm, ASaveOfEachVersionLoadsAsTheRecordItHolds) {
    const struct {
        const char* file;
        int version;
    } cases[] = {{"GameData-v1.vorn", 1}, {"GameData-v2.vorn", 2}};
    std::vector<GameData> loaded;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = SaveFile(c.file);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(FieldsOf(bytes).contains("formatVersion"), c.version > 1);
        GameData record;
        EXPECT_EQ(Decode(bytes, record), std::vector<std::string>{});
        EXPECT_EQ(record.kept.fileVersion, c.version);
        EXPECT_TRUE(record.kept.fields.empty());
        EXPECT_EQ(record.Player.Money, 10);
        EXPECT_EQ(record.currChefAmount, 3);
        EXPECT_EQ(record.chefsListGlobal, (std::vector<int32_t>{4, 0, 0, 0, 0}));
        EXPECT_TRUE(record.isInitialized);
        loaded.push_back(record);
    }
    EXPECT_TRUE(SameFields(loaded[0], loaded[1]));
    EXPECT_EQ(Encode(loaded[0]), Encode(loaded[1]));
    // Saved again, it holds every field of the version 2 file as that file holds it (and the fields added
    // since, fresh).
    const nlohmann::ordered_json again = FieldsOf(Encode(loaded[0]));
    ExpectHolds(again, FieldsOf(SaveFile("GameData-v2.vorn")), "");
    EXPECT_EQ(again["formatVersion"], GameData::kSaveFormatVersion);
}

TEST(SavedForm, AnOlderFileGoesThroughEachStepFromItsVersionBeforeAFieldIsRead) {
    const struct {
        nlohmann::ordered_json fields;
        int32_t count;
    } cases[] = {
        {{{"oldCount", 40}, {"speed", 2.5}}, 4},                         // 1: both steps
        {{{"count", 40}, {"speed", 2.5}, {"formatVersion", 2}}, 4},    // 2: the second only
        {{{"count", 4}, {"speed", 2.5}, {"formatVersion", 3}}, 4},     // 3: none
        {{{"oldCount", 40}, {"speed", 2.5}, {"formatVersion", 3}}, 0},  // no step: the field is unknown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        CountRecord record;
        EXPECT_EQ(Decode(FileOf(c.fields, CountType()), record), std::vector<std::string>{});
        EXPECT_EQ(record.count, c.count);
        EXPECT_FLOAT_EQ(record.speed, 2.5f);
        EXPECT_EQ(record.kept.fileVersion, c.fields.value("formatVersion", 1));
    }
    // The same steps on their own, as the loader runs them.
    nlohmann::ordered_json fields = {{"oldCount", 70}};
    VornGames::SaveLoadManager::Migrate<CountRecord>(fields, 1);
    EXPECT_EQ(fields, (nlohmann::ordered_json{{"count", 7}}));
}

TEST(SavedForm, AVersionThatIsNoWholeNumberFromOneIsNoSave) {
    for (const nlohmann::ordered_json& version : {nlohmann::ordered_json("2"), nlohmann::ordered_json(0),
                                                  nlohmann::ordered_json(-1), nlohmann::ordered_json(2.5)}) {
        SCOPED_TRACE(version.dump());
        nlohmann::ordered_json fields = FieldsOf(Encode(PlayedRecord()));
        fields["formatVersion"] = version;
        GameData record;
        try {
            Decode(FileOf(fields), record);
            ADD_FAILURE() << "loaded";
        } catch (const SaveLoadError& e) {
            EXPECT_EQ(e.kind(), SaveLoadError::Kind::Corrupt);
            EXPECT_EQ(e.error().place, "field 'formatVersion'");
            EXPECT_NE(e.error().reason.find("format version"), std::string::npos) << e.what();
        }
    }
}

// A file that is no save says so as every reader of outside input does: the file, the place, the reason.
TEST(SavedForm, AFileThatIsNoSaveSaysWhichFileWhereAndWhy) {
    ScratchDir dir;
    const std::string path = dir.file("GameData.vorn");
    WriteBytes(path, FileFromJson(FieldsOf(Encode(PlayedRecord())), "SomethingElse"));
    GameData record;
    try {
        VornGames::SaveLoadManager::DataManager::LoadFile(VornGames::SaveLoadManager::RecordSlot::Of(record), path);
        ADD_FAILURE() << "loaded";
    } catch (const SaveLoadError& e) {
        EXPECT_EQ(e.kind(), SaveLoadError::Kind::InvalidType);
        EXPECT_EQ(e.error().file, path);
        EXPECT_EQ(e.error().place, "root");
        EXPECT_EQ(e.error().reason, "invalid type: the saved root is a SomethingElse, not a GameData");
        EXPECT_EQ(std::string(e.what()), e.error().text());
    }
}

// A newer build's fields, in the root and in nested records, go back into the file as they were read;
// a file saved by this build after it then holds them for the newer build to find.
TEST(SavedForm, FieldsThisBuildDoesNotKnowAreWrittenBackAsRead) {
    nlohmann::ordered_json fields = FieldsOf(Encode(PlayedRecord()));
    fields["levelGoals"] = {3, 1, 4};
    fields["Settings"]["newTuning"] = 0.5;
    fields["Player"]["welcomeBack"] = {{"earned", 1200}, {"at", "2030-01-01"}};
    fields["formatVersion"] = 3;
    fields["Settings"]["formatVersion"] = "a field of its own in a nested record";
    GameData record;
    EXPECT_EQ(Decode(FileOf(fields), record), std::vector<std::string>{});
    EXPECT_TRUE(SameFields(PlayedRecord(), record));
    EXPECT_EQ(record.kept.fileVersion, 3);
    EXPECT_EQ(record.kept.fields.size(), 4u);

    const nlohmann::ordered_json saved = FieldsOf(Encode(record));
    EXPECT_EQ(saved["levelGoals"], fields["levelGoals"]);
    EXPECT_EQ(saved["Settings"]["newTuning"], 0.5);
    EXPECT_EQ(saved["Settings"]["formatVersion"], fields["Settings"]["formatVersion"]);
    EXPECT_EQ(saved["Player"]["welcomeBack"], fields["Player"]["welcomeBack"]);
    EXPECT_EQ(saved["formatVersion"], GameData::kSaveFormatVersion);
    // Loaded again, they are there again: the round trip is stable.
    GameData again;
    Decode(Encode(record), again);
    EXPECT_EQ(again.kept.fields, record.kept.fields);
    EXPECT_EQ(Encode(again), Encode(record));

    // A retry goes on with them; a fresh record (a reset) has none.
    EXPECT_EQ(RunReset::Apply(record).kept.fields, record.kept.fields);
    EXPECT_TRUE(GameData().kept.fields.empty());
}

TEST(SavedForm, AFileMayBringAlongOnlySoMuchThatThisBuildDoesNotKnow) {
    nlohmann::ordered_json fields = FieldsOf(Encode(PlayedRecord()));
    for (int i = 0; i < 300; ++i) fields["unknown" + std::to_string(i)] = i;
    GameData record;
    const std::vector<std::string> repairs = Decode(FileOf(fields), record);
    EXPECT_EQ(record.kept.fields.size(), KeptFields::kMaxFields);
    EXPECT_EQ(repairs.size(), 300 - KeptFields::kMaxFields);
    EXPECT_TRUE(SameFields(PlayedRecord(), record));
}

namespace {

class NewerFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::clearRecent();
        GlobalVariables::GameData.reset();
    }
    void open() {
        auto& c = world.createObject("SaveLoadController").addComponent<SaveLoadController>();
        c.freshRecordFactory = [] { return std::make_shared<GameData>(CameraRecord()); };
        world.step(1.f / 60);
    }
    static std::string NewerFile(int money) {
        GameData d = PlayedRecord();
        d.Player.Money = money;
        nlohmann::ordered_json fields = FieldsOf(Encode(d));
        fields["levelGoals"] = {1, 2};
        fields["formatVersion"] = GameData::kSaveFormatVersion + 1;
        return FileFromJson(fields);
    }

    ScratchDir dir;
    engine::World world{engine::WorldConfig{1, dir.str()}};
};

}  // namespace

// A file of a newer version loads what this build knows; a copy of it is kept aside before this build
// saves over it, and no backup moves for the rest of the run: the newer build's saves stay whole.
TEST_F(NewerFileTest, ANewerFileLoadsWhatItCanIsKeptAsideAndTheBackupsStayAsTheyAre) {
    const std::string main = NewerFile(5000);
    WriteBytes(dir.file("GameData.vorn"), main);
    for (int n = 1; n <= 3; ++n) WriteBytes(dir.file("GameData.vorn." + std::to_string(n)), NewerFile(1000 * n));
    open();
    ASSERT_NE(GlobalVariables::GameData, nullptr);
    EXPECT_EQ(GlobalVariables::GameData->Player.Money, 5000);
    EXPECT_EQ(ReadBytes(dir.file("GameData.vorn.newer")), main);
    EXPECT_EQ(world.subsystem<SaveLoadState>().notice, SaveLoadState::kNewerNotice);
    EXPECT_TRUE(engine::Log::contains("Game data of a newer version (format 3, this build writes 2)"));

    for (int save = 0; save < 3; ++save) {
        GlobalVariables::GameData->Player.Money = 7000 + save;
        ASSERT_TRUE(SaveLoadController::Instance->SaveGameData());
    }
    // The main file is this build's now, with the newer build's field written back.
    GameData saved;
    Decode(ReadBytes(dir.file("GameData.vorn")), saved);
    EXPECT_EQ(saved.Player.Money, 7002);
    ASSERT_EQ(saved.kept.fields.size(), 1u);
    EXPECT_EQ(saved.kept.fields[0].name, "levelGoals");
    EXPECT_EQ(ReadBytes(dir.file("GameData.vorn.newer")), main);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(ReadBytes(dir.file("GameData.vorn." + std::to_string(n))), NewerFile(1000 * n)) << n;
    EXPECT_FALSE(std::filesystem::exists(dir.file("GameData.vorn.newer.1"))) << "one copy of one file";
}

// A file of this build's version moves the backups on as always.
TEST_F(NewerFileTest, AFileOfThisVersionMovesTheBackupsOn) {
    WriteBytes(dir.file("GameData.vorn"), Encode(PlayedRecord()));
    open();
    ASSERT_TRUE(SaveLoadController::Instance->SaveGameData());
    EXPECT_EQ(ReadBytes(dir.file("GameData.vorn.1")), Encode(PlayedRecord()));
    EXPECT_FALSE(std::filesystem::exists(dir.file("GameData.vorn.newer")));
}
