/*
 * Tests the JSON lines sink mostly along the path events take in a running world: a call on one of
 * the Analytics clients goes through the recorder and ends as a line in that client's file under
 * the data directory. WorldOn fixes the recorder's clock so that whole lines can be compared, and
 * LogCapture counts log lines to show that repeated failures are reported once. Tests read the
 * files back and parse them as JSON. Two tests build a sink directly to check its folder and file
 * names, and the last covers timestamp formatting alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/JsonLinesFileSink.h"
#include "engine/analytics/MemoryAnalyticsSink.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"

using nlohmann::ordered_json;
using namespace engine;
using namespace analytics_test;

namespace {

// These names serve both as file names and as the client value inside each line, so they must
// match what the clients send.
const char* const kDesign = "design-events";
const char* const kRemote = "remote-config";
const char* const kSocial = "social-platform";
const std::vector<std::string> kClients{kDesign, kRemote, kSocial};

std::string fileOf(const std::string& dataDir, const std::string& client) {
    return dataDir + "/analytics/" + client + ".jsonl";
}

struct WorldOn {
    explicit WorldOn(const std::string& dir) : world(WorldConfig{1, dir}) {
        // Set before a test can send anything, so lines written through this world carry the same
        // known time.
        analytics().recorder().setClock(fixedWallClock(leapDayEvening()));
    }
    Analytics& analytics() { return world.subsystem<Analytics>(); }
    World world;
};

struct LogCapture {
    LogCapture() {
        id = Log::addSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    // The registered callback holds this object's address, so it has to be gone before lines is
    // destroyed.
    ~LogCapture() { Log::removeSink(id); }
    int count(const std::string& fragment) const {
        int n = 0;
        // Counts matching lines, not matches: a line that holds the fragment twice adds one.
        for (const auto& l : lines) n += l.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
    int id;
    std::vector<std::string> lines;
};

struct EventCase {
    std::string name;
    std::function<void(Analytics&)> send;
    std::string client;
    std::string event;
    // Filled from nested braces, which nlohmann::json turns into an object because each inner pair
    // starts with a string.
    ordered_json fields;
};

}  // namespace

// Every kind of call, one table: each writes exactly one line to its own client's file, with the wall
// clock's time, the client name, the event text unchanged and the call's values; no other file appears.
TEST(JsonLinesFileSinkTest, EachCallWritesOneLineToItsClientsFile) {
    // The numbers used (1, 0.25 and -2) are exact in binary, so the float passed in and the double
    // expected compare equal without a tolerance.
    const std::vector<EventCase> cases{
        {"design initialise", [](Analytics& a) { a.designEvents().initialize(); }, kDesign, "initialize",
         {{"kind", "lifecycle"}}},
        {"design progression", [](Analytics& a) { a.designEvents().progressionEvent(ProgressionStatus::Complete, "Level 3"); },
         kDesign, "Level 3", {{"kind", "progression"}, {"status", "complete"}}},
        {"design event", [](Analytics& a) { a.designEvents().designEvent("ChefButton:Level=1:UpgradeLevel=:", 1.0f); },
         kDesign, "ChefButton:Level=1:UpgradeLevel=:", {{"kind", "design"}, {"value", 1.0}}},
        {"design event, fractional value", [](Analytics& a) { a.designEvents().designEvent("x - Level 2", 0.25f); },
         kDesign, "x - Level 2", {{"kind", "design"}, {"value", 0.25}}},
        {"remote initialise", [](Analytics& a) { a.remoteConfig().initialize(); }, kRemote, "initialize",
         {{"kind", "lifecycle"}}},
        {"remote progression", [](Analytics& a) { a.remoteConfig().progressionEvent(ProgressionType::Failed, "Level", "Level 7"); },
         kRemote, "Level 7", {{"kind", "progression"}, {"type", "failed"}, {"environment", "Level"}}},
        {"remote custom number", [](Analytics& a) { a.remoteConfig().customEvent("key - Level 4", -2.0f); }, kRemote,
         "key - Level 4", {{"kind", "custom"}, {"value", -2.0}}},
        {"remote custom text", [](Analytics& a) { a.remoteConfig().customTextEvent("MergeButton", "Level=1;UpgradeLevel=2;"); },
         kRemote, "MergeButton", {{"kind", "custom"}, {"value", "Level=1;UpgradeLevel=2;"}}},
        {"remote refresh", [](Analytics& a) { a.remoteConfig().refreshRemoteConfig(nullptr); }, kRemote,
         "refreshRemoteConfig", {{"kind", "lifecycle"}}},
        {"social initialise", [](Analytics& a) { a.socialPlatform().initialize(nullptr, nullptr); }, kSocial,
         "initialize", {{"kind", "lifecycle"}}},
        {"social activation", [](Analytics& a) { a.socialPlatform().activateApp(); }, kSocial, "activateApp",
         {{"kind", "lifecycle"}}},
        {"social tracking", [](Analytics& a) { a.socialPlatform().setAdvertiserTrackingEnabled(true); }, kSocial,
         "advertiserTracking", {{"kind", "lifecycle"}, {"enabled", true}}},
        {"social auto logging off", [](Analytics& a) { a.socialPlatform().setAutoLogAppEventsEnabled(false); }, kSocial,
         "autoLogAppEvents", {{"kind", "lifecycle"}, {"enabled", false}}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case asks for the same name, so the checks below rely on freshDir returning a
        // folder without the previous case's files.
        const std::string dir = freshDir("kinds");
        {
            // The inner scope ends the world before its output is read.
            WorldOn w(dir);
            c.send(w.analytics());
        }
        const auto lines = readLines(fileOf(dir, c.client));
        ASSERT_EQ(lines.size(), 1u);
        // ordered_json keeps keys in insertion order and compares them in that order, so this also
        // pins the sequence time, client, event, fields.
        const ordered_json expected{
            {"time", "2024-02-29T23:59:59.007Z"}, {"client", c.client}, {"event", c.event}, {"fields", c.fields}};
        EXPECT_EQ(ordered_json::parse(lines[0]), expected) << lines[0];
        // A client's file must not exist until that client has sent something, not even as an
        // empty file.
        for (const std::string& other : kClients) {
            if (other == c.client) continue;
            EXPECT_FALSE(std::filesystem::exists(fileOf(dir, other))) << other;
        }
    }
}

TEST(JsonLinesFileSinkTest, LinesAppendInSendOrderAcrossRunsAndStayOneLineEach) {
    const std::string dir = freshDir("append");
    {
        WorldOn w(dir);
        w.analytics().designEvents().progressionEvent(ProgressionStatus::Start, "Level 1");
        // The line break inside the text has to be escaped in the JSON; written raw, it would
        // split this event and make the count below four instead of three.
        w.analytics().designEvents().designEvent("two\nlines \"quoted\"", 1.0f);
    }
    {
        WorldOn w(dir);  // a second run on the same data directory adds to the file
        w.analytics().designEvents().progressionEvent(ProgressionStatus::Fail, "Level 1");
    }
    const auto lines = readLines(fileOf(dir, kDesign));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(ordered_json::parse(lines[0])["event"], "Level 1");
    EXPECT_EQ(ordered_json::parse(lines[1])["event"], "two\nlines \"quoted\"");
    EXPECT_EQ(ordered_json::parse(lines[2])["fields"]["status"], "fail");
}

TEST(JsonLinesFileSinkTest, TextThatIsNotUtf8IsWrittenWithReplacementsInsteadOfFailing) {
    const std::string dir = freshDir("utf8");
    {
        WorldOn w(dir);
        // The byte ff never occurs in UTF-8, and c3 starts a two-byte sequence that is cut off
        // here, so both arguments are invalid in different ways.
        EXPECT_NO_THROW(w.analytics().remoteConfig().customTextEvent("bad\xff", "\xc3"));
    }
    const auto lines = readLines(fileOf(dir, kRemote));
    ASSERT_EQ(lines.size(), 1u);
    const ordered_json line = ordered_json::parse(lines[0]);
    // The bytes EF BF BD are the UTF-8 form of U+FFFD, the replacement character, which takes the
    // place of the single bad byte.
    EXPECT_EQ(line["event"], "bad\xEF\xBF\xBD");
}

// The analytics folder cannot be made (a plain file sits where it should be): one log line for the first
// failure, none for the later ones, nothing thrown, the frame loop runs on and other sinks still get every
// event. Once the folder can be made again, writing resumes without another log line.
TEST(JsonLinesFileSinkTest, UnwritableFolderLogsOnceDropsEventsAndRecovers) {
    const std::string dir = freshDir("unwritable");
    { std::ofstream(dir + "/analytics") << "not a folder"; }
    // Declared before the world, so it also hears lines logged while the world is built and torn
    // down.
    LogCapture log;
    WorldOn w(dir);
    auto memory = w.analytics().recorder().addSink(std::make_shared<MemoryAnalyticsSink>());
    // Relies on the file sink being registered ahead of the memory sink added above. If the first
    // sink were of another type, the cast would give null and the assertion would stop the test
    // before it is used.
    auto* fileSink = dynamic_cast<JsonLinesFileSink*>(w.analytics().recorder().sinks().front().get());
    ASSERT_NE(fileSink, nullptr);

    EXPECT_NO_THROW({
        w.analytics().designEvents().designEvent("a", 1.0f);
        w.analytics().remoteConfig().customEvent("b", 2.0f);
        w.world.step(1.0f / 60);
        w.analytics().socialPlatform().activateApp();
        w.world.step(1.0f / 60);
    });
    // The three events belong to three different clients, so a single line shows that the report
    // is made once per sink, not once per file.
    EXPECT_EQ(log.count("Analytics events cannot be written"), 1);
    EXPECT_EQ(fileSink->failedWrites(), 3);
    EXPECT_EQ(memory->events().size(), 3u);

    // Takes away the plain file that blocked the folder's path; the next event has to create the
    // folder itself.
    std::filesystem::remove(dir + "/analytics");
    w.analytics().designEvents().designEvent("c", 1.0f);
    EXPECT_EQ(log.count("Analytics events cannot be written"), 1);
    const auto lines = readLines(fileOf(dir, kDesign));
    // Only c is in the file. The earlier event a of the same client was dropped, not kept for a
    // later try.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(ordered_json::parse(lines[0])["event"], "c");
}

TEST(JsonLinesFileSinkTest, FolderUnderAPlainFileFailsQuietlyAfterOneLine) {
    const std::string dir = freshDir("underfile");
    { std::ofstream(dir + "/blocker") << "x"; }
    LogCapture log;
    World world(WorldConfig{1, dir});
    // Given its folder explicitly and written to without a recorder. The parent is a plain file,
    // so the folder cannot be created on any of the five writes.
    JsonLinesFileSink sink(dir + "/blocker/analytics");
    AnalyticsEvent e;
    e.client = kDesign;
    e.event = "x";
    for (int i = 0; i < 5; ++i) EXPECT_NO_THROW(sink.write(e));
    EXPECT_TRUE(sink.failureReported());
    EXPECT_EQ(sink.failedWrites(), 5);
    EXPECT_EQ(log.count("Analytics events cannot be written"), 1);
}

// A symlink planted at a client's file is not written through: the event is dropped with the one log
// line, and the file it points to stays as it was.
TEST(JsonLinesFileSinkTest, APlantedSymlinkIsNotFollowed) {
    const std::string dir = freshDir("symlink");
    const std::string victim = dir + "/victim";
    { std::ofstream(victim) << "not yours\n"; }
    // The folder has to exist before the world does, since the link is placed inside it under the
    // name the sink will use.
    std::filesystem::create_directories(dir + "/analytics");
    std::filesystem::create_symlink(victim, fileOf(dir, kDesign));
    LogCapture log;
    WorldOn w(dir);
    w.analytics().designEvents().designEvent("a", 1.0f);
    // An event written through the link would appear here as a second line.
    EXPECT_EQ(readLines(victim), std::vector<std::string>{"not yours"});
    EXPECT_EQ(log.count("Analytics events cannot be written"), 1);
    EXPECT_EQ(log.count("symlink"), 1);
}

TEST(JsonLinesFileSinkTest, ClientNamesCannotLeaveTheFolder) {
    const std::string dir = freshDir("names");
    World world(WorldConfig{1, dir});
    // Built without a folder, the sink uses the one under the data directory of the world above,
    // as the expected paths show.
    JsonLinesFileSink sink;
    // The leading dot and each slash become underscores while the other dots stay, so the result
    // is a single file name: ../../etc/x turns into _._.._etc_x.
    EXPECT_EQ(sink.filePath("../../etc/x"), dir + "/analytics/_._.._etc_x.jsonl");
    EXPECT_EQ(sink.filePath(""), dir + "/analytics/unnamed.jsonl");
    EXPECT_EQ(sink.filePath("design-events"), dir + "/analytics/design-events.jsonl");
}

TEST(WallClockTest, TimestampsAreUtcWithMilliseconds) {
    using namespace std::chrono;
    // The 1969 time lies 1 ms before the epoch, so the split into seconds and milliseconds must
    // round down: cutting toward zero would give a negative millisecond part. The 2038 time is one
    // second past the largest signed 32-bit count of seconds, and its 120999 microseconds must be
    // cut to 120 ms, not rounded to 121.
    const std::vector<std::pair<system_clock::time_point, std::string>> cases{
        {leapDayEvening(), "2024-02-29T23:59:59.007Z"},
        {system_clock::time_point{}, "1970-01-01T00:00:00.000Z"},
        {sys_days{year{1969} / December / 31} + hours{23} + minutes{59} + seconds{59} + milliseconds{999},
         "1969-12-31T23:59:59.999Z"},
        {sys_days{year{2038} / January / 19} + hours{3} + minutes{14} + seconds{8} + microseconds{120999},
         "2038-01-19T03:14:08.120Z"},
    };
    for (const auto& [at, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(formatUtcTimestamp(at), text);
        // The clock built from a time point must hand back that same point when called.
        EXPECT_EQ(formatUtcTimestamp(fixedWallClock(at)()), text);
    }
}
