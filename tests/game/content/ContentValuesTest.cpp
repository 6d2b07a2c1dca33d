// Designer-edited data files with bad numbers: each fails when the game content is read, with one message
// that names the file, the key and the range the value must lie in. The files are copies of the shipped
// ones with one value changed, read as the programs read them when they start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "content/common/ContentFile.h"
#include "content/common/EconomyDefaults.h"
#include "content/levels/LevelTemplates.h"
#include "content/look/EffectLooks.h"
#include "content/look/LookData.h"
#include "content/look/ModelLibrary.h"
#include "content/restaurant/ActorTemplates.h"
#include "content/restaurant/RestaurantLayout.h"
#include "content/ui/UiKit.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// A copy of content/data the builders read instead of the shipped files while it lives.
class EditedContent {
public:
    EditedContent() {
        for (const char* folder : {"data", "sound"})
            fs::copy(fs::path(content::ContentFile::Root()) / folder, dir_.path() / folder,
                     fs::copy_options::recursive);
        content::ContentFile::SetRoot(dir_.str());
    }
    ~EditedContent() { content::ContentFile::SetRoot(""); }

    // Replaces the value at a JSON pointer with raw JSON text (so 1e39 and 2^32 + 1 reach the reader as
    // written, not as a double the test already converted).
    void set(const std::string& file, const std::string& pointer, const std::string& rawValue) {
        // Each call reads the copy afresh and writes it back, so several edits to one file add up.
        const fs::path path = dir_.path() / "data" / file;
        std::ifstream in(path);
        nlohmann::json root = nlohmann::json::parse(in);
        // Indexing a mutable json by pointer creates a missing key instead of throwing, so a
        // misspelt pointer adds a value and leaves the shipped one as it was.
        root[nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(rawValue);
        // The temporary stream closes at the end of this statement, so the text is on file before
        // a reader opens it.
        std::ofstream(path) << root.dump(2);
    }

private:
    testsupport::ScratchDir dir_{"content-test"};
};

// Turns the outcome of a read into text: the message of a ContentError, or an empty string if the
// read ran to its end. Other exception types pass through and fail the running test.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const content::ContentError& e) {
        return e.what();
    }
    return "";
}

// The game's own read of its content: every data file read and checked once, as the programs start.
void ReadContent() {
    const auto loaded = content::LoadGameContent();
    if (!loaded) throw content::ContentError(loaded.error());
}

struct BadValue {
    const char* file;
    const char* pointer;
    const char* value;
    std::vector<std::string> message;  // parts the one message must hold
};

TEST(ContentValuesTest, ABadNumberFailsWithTheFileTheKeyAndTheAllowedRange) {
    const std::vector<BadValue> cases{
        // Numbers that do not survive the conversion to the type they are kept in.
        {"economy.json", "/sellPrice/values/2", "1e39", {"content/data/economy.json", "sellPrice.values[2]", "finite"}},
        {"menu.json",
         "/dishes/0/index",
         "4294967297",
         {"content/data/menu.json", "'dishes[0].index'", "from 1 to 5", "4294967297"}},
        {"menu.json", "/dishes/2/index", "0", {"'dishes[2].index'", "from 1 to 5", "(is 0)"}},
        {"menu.json", "/actors/customerSpeed", "1e39", {"actors.customerSpeed", "finite"}},
        {"restaurant.json", "/stoves/positions/0", "[1e39, 0, 7]", {"stoves.positions[0][0]", "finite"}},
        // Values the game cannot play with.
        {"economy.json",
         "/secIntervalBetweenSpawns/range",
         "[0, 20]",
         {"secIntervalBetweenSpawns.range[0]", "greater than 0"}},
        {"economy.json", "/foodCookTime/range", "[-1, 60]", {"foodCookTime.range[0]", "greater than 0", "-1"}},
        {"economy.json", "/chefLvlSpeed/range", "[0, 10]", {"chefLvlSpeed.range[0]", "greater than 0"}},
        {"economy.json", "/sellPrice/range", "[-5, 1000]", {"sellPrice.range[0]", "at least 0"}},
        {"economy.json", "/customerWaitTime/values/1", "500", {"customerWaitTime.values[1]", "from 5 to 200", "500"}},
        {"menu.json", "/dishes/1/chefLevelRequired", "6", {"'dishes[1].chefLevelRequired'", "from 0 to 5", "(is 6)"}},
        {"menu.json", "/actors/waiterSpeed", "0", {"actors.waiterSpeed", "greater than 0"}},
        {"menu.json",
         "/dishes/1/name",
         "\"BurgePizza\"",
         {"content/data/menu.json: field 'dishes[1].name'", "\"BurgePizza\" is not a model of data/models.json"}},
        {"menu.json", "/actors/agentAcceleration", "-3", {"actors.agentAcceleration", "greater than 0"}},
        {"restaurant.json", "/kitchenFloor/size", "[14, 0.2, 0]", {"kitchenFloor.size[2]", "greater than 0"}},
        {"restaurant.json", "/diningFloor/size", "[4000, 0.2, 22]", {"diningFloor.size[0]", "from 0 to 250"}},
        {"restaurant.json",
         "/stoves/positions/3",
         "[3.6, 0, 30]",
         {"stoves.positions[3]", "kitchen floor (x -7 to 7, z 4.5 to 13.5)", "[3.6, 0, 30]"}},
        {"restaurant.json", "/tables/positions/11", "[40, 0, -9]", {"tables.positions[11]", "dining floor"}},
        {"restaurant.json", "/counter/position", "[0, 0.5, 40]", {"counter.position", "dining floor", "kitchen floor"}},
        {"restaurant.json", "/tables/size", "[1.2, 0, 1.2]", {"tables.size[1]", "greater than 0"}},
        // Pairs of numbers read by the look builders.
        {"effects.json", "/effects/Poof/speed", "[1e39, 2]", {"content/data/effects.json", "speed[0]", "finite"}},
        {"ui_theme.json",
         "/painter/shadowOffset",
         "[0, -1e39]",
         {"content/data/ui_theme.json", "painter.shadowOffset[1]", "finite"}},
        {"models.json",
         "/models/ChefBody3/parts/2/outline",
         "[[1e39, 0], [1, 0], [0, 1]]",
         {"content/data/models.json", "ChefBody3", "outline[0][0]", "finite"}},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.pointer + " = " + c.value);
        EditedContent content;
        content.set(c.file, c.pointer, c.value);
        const std::string message = ErrorOf(ReadContent);
        ASSERT_FALSE(message.empty()) << "read without a complaint";
        for (const std::string& part : c.message) EXPECT_NE(message.find(part), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
    }
}

TEST(ContentValuesTest, TheShippedFilesAndValuesAtTheEdgesOfTheirRangesRead) {
    EditedContent content;
    content.set("economy.json", "/delayTimerIncementer/range", "[0, 2]");
    content.set("economy.json", "/delayTimerIncementer/value", "0");  // no speed-up per chef is a choice
    content.set("menu.json", "/dishes/0/chefLevelRequired", "0");     // any chef
    content.set("menu.json", "/dishes/4/chefLevelRequired", "5");
    content.set("restaurant.json", "/stoves/positions/0", "[-7, 0, 4.5]");  // on the kitchen floor's corner
    EXPECT_EQ(ErrorOf(ReadContent), "");
}

// Cut to 32 bits, big (2^32 + 1) and low (-2^32 + 1) would both become 1, and huge (2^64 - 1)
// would become -1. All three would look like ordinary numbers, so the range check has to see the
// full width.
TEST(ContentValuesTest, WholeNumbersAreReadAtFullWidthBeforeTheyAreNarrowed) {
    const content::ContentFile f("test.json", nlohmann::json::parse(R"({"big": 4294967297, "low": -4294967295,
        "max": 2147483647, "frac": 2.5, "huge": 18446744073709551615})"));
    // The largest 32-bit int is still accepted.
    EXPECT_EQ(f.integer("max"), 2147483647);
    for (const char* key : {"big", "low", "huge"}) {
        SCOPED_TRACE(key);
        EXPECT_THROW((void)f.integer(key), content::ContentError);
    }
    // A fraction is refused, not cut down to 2.
    EXPECT_THROW((void)f.integer("frac"), content::ContentError);
    // With explicit limits the same number fails against 0 to 10, and passes below when it equals
    // the upper limit.
    EXPECT_THROW((void)f.integer("max", 0, 10), content::ContentError);
    EXPECT_EQ(f.integer("max", 0, 2147483647), 2147483647);
}

}  // namespace
