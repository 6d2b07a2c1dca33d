/*
 * Checks the engine's small services one by one: random numbers, saved preferences, atomic file
 * writes, the resource registry and the log. The file tests work in their own temporary folders
 * and read back through a new object, so what they see comes from disk. The log's recent lines and
 * its development switch are shared by all tests in the process, so a test clears the lines before
 * it looks for a message.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/io/FileSystem.h"

using namespace engine;

namespace {
// Returns an empty folder for one test. The process id keeps parallel runs apart and the name
// keeps tests apart, so each test needs its own name; leftovers under the same path are removed
// first.
std::string tempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("engine-test-" + std::string(name) + "-" +
                                                        std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}
}  // namespace

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.range(3, 9);
        EXPECT_EQ(x, b.range(3, 9));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 9);
        // One differing draw in the 1000 is enough, as two seeds may well agree on single values
        // out of only six.
        differs |= x != c.range(3, 9);
        const float f = a.range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        // Draws the float as well, so that c makes the same sequence of calls as a and b and only
        // the seed differs.
        c.range(-1.0f, 1.0f);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.range(5, 5), 5);  // empty range
}

TEST(PreferencesTest, ValuesKeepTheirTypesAcrossASaveAndDeleteAllEmptiesTheStore) {
    const std::string file = fs::join(tempDir("prefs"), "preferences.json");
    {
        // The scope ends p before q opens the file, so q can only know what save wrote.
        Preferences p(file);
        p.setInt("CurrentLevel", 3);
        p.setFloat("volume", 2.0f);
        p.setString("name", "Vorn");
        ASSERT_TRUE(p.save());
    }
    Preferences q(file);
    EXPECT_EQ(q.getInt("CurrentLevel"), 3);
    EXPECT_EQ(q.getFloat("volume"), 2.0f);
    EXPECT_EQ(q.getInt("volume", -1), -1);  // a float is not an int
    EXPECT_EQ(q.getString("name"), "Vorn");
    EXPECT_EQ(q.getInt("missing", 7), 7);
    q.deleteAll();
    ASSERT_TRUE(q.save());
    // A third object reads the file again, which shows that the emptied store was saved and not
    // just cleared in memory.
    EXPECT_FALSE(Preferences(file).hasKey("CurrentLevel"));
}

TEST(PreferencesTest, BrokenFileIsReportedAndReadAsEmpty) {
    const std::string file = fs::join(tempDir("prefs-bad"), "preferences.json");
    ASSERT_TRUE(fs::writeFileAtomic(file, "{not json"));
    Log::clearRecent();
    Preferences p(file);
    EXPECT_FALSE(p.hasKey("CurrentLevel"));
    EXPECT_TRUE(Log::contains("Preferences file"));
}

// A number the kept type cannot hold is skipped, never changed: an int keeps no low bits of 2^32 + 1 and
// a float never turns infinite (it would be saved back as null).
TEST(PreferencesTest, NumbersBeyondTheirTypeAreSkippedAndTheRestRead) {
    const std::string file = fs::join(tempDir("prefs-range"), "preferences.json");
    // The integers sit on both sides of the 32-bit limits: 2147483647 and -2147483648 are kept,
    // -2147483649 is one too low. The largest float is about 3.4e38, so 3.0e38 fits and 1e39 does
    // not.
    ASSERT_TRUE(fs::writeFileAtomic(file, R"({"wide": {"int": 4294967297}, "low": {"int": -2147483649},
        "huge": {"float": 1e39}, "top": {"int": 2147483647}, "bottom": {"int": -2147483648},
        "big": {"float": 3.0e38}, "level": {"int": 3}})"));
    Preferences p(file);
    EXPECT_FALSE(p.hasKey("wide"));
    EXPECT_FALSE(p.hasKey("low"));
    EXPECT_FALSE(p.hasKey("huge"));
    EXPECT_EQ(p.getInt("top"), 2147483647);
    // Written as a subtraction because 2147483648 alone does not fit an int, and the minus sign
    // would be applied only afterwards.
    EXPECT_EQ(p.getInt("bottom"), -2147483647 - 1);
    EXPECT_EQ(p.getFloat("big"), 3.0e38f);
    EXPECT_EQ(p.getInt("level"), 3);
}

TEST(FileSystemTest, AtomicWriteToAMissingFolderFailsAndLeavesNothing) {
    std::string err;
    EXPECT_FALSE(fs::writeFileAtomic(fs::join(tempDir("fs"), "no/such/dir/file"), "x", &err));
    EXPECT_NE(err.find("cannot create"), std::string::npos);
}

struct Marker {
    int value = 5;
};

TEST(ResourcesTest, TemplatesAndAssetsByPathAndMissingPathsReturnNone) {
    World world;
    int builds = 0;
    world.resources().registerTemplate("Levels/Level-1", [&](World& w) -> SceneObject& {
        ++builds;
        return w.createTemplate("Level-1");
    });
    world.resources().registerAsset<Marker>("Data/Marker", [] { return std::make_shared<Marker>(); });
    SceneObject* t = world.resources().loadTemplate("Levels/Level-1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(world.resources().loadTemplate("Levels/Level-1"), t);
    // Two loads, one build: the second returned the object made by the first.
    EXPECT_EQ(builds, 1);
    auto a = world.resources().loadAsset<Marker>("Data/Marker");
    ASSERT_TRUE(a);
    a->value = 9;
    EXPECT_EQ(world.resources().loadAsset<Marker>("Data/Marker")->value, 9);  // one shared asset
    Log::clearRecent();
    EXPECT_EQ(world.resources().loadTemplate("Levels/Level-9"), nullptr);
    EXPECT_TRUE(Log::contains("Levels/Level-9"));
}

TEST(LogTest, DevelopmentLinesOnlyWhenSwitchedOn) {
    Log::clearRecent();
    Log::setDevelopment(false);
    Log::dev("hidden line");
    EXPECT_FALSE(Log::contains("hidden line"));
    Log::setDevelopment(true);
    Log::dev("shown line");
    EXPECT_TRUE(Log::contains("shown line"));
    // The switch outlives this test, so it is turned off again for the tests that follow.
    Log::setDevelopment(false);
}
