// Recorded runs play back exactly: a run recorded with --record and replayed with --replay meets the same
// state hash every 60 frames and ends in the same state; a recording changed afterwards is caught at the
// frame of the change, naming what differs; a file that is not a recording is refused with exit status 2.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/LocalHttpServer.h"
#include "tests/headless/HeadlessRun.h"

namespace {

// Gives one JSON value per non-blank line in file order, so element 0 is the recording's header
// and the last element its end line; the tests below index on that. A line that is not JSON throws
// from parse and fails the test. A file that cannot be opened yields an empty vector, not an
// error.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) lines.push_back(nlohmann::json::parse(l));
    return lines;
}

// Counterpart of ReadLines for altered copies. The lines are serialised again, so a rewritten
// recording equals its source in content but not necessarily byte for byte. The stream closes on
// return, which puts the whole file on disk before a replay is launched on it.
void WriteLines(const std::filesystem::path& file, const std::vector<nlohmann::json>& lines) {
    std::ofstream out(file);
    for (const nlohmann::json& l : lines) out << l.dump() << "\n";
}

// The game's state at the end of a run, as far as a replay must match it.
nlohmann::json EndState(const HeadlessRun& run) {
    // Each inner pair starts with a string, so nlohmann builds an object from these braces, not an
    // array. The frame count is part of the comparison because a replay that stopped early could
    // otherwise look equal while the scene stands still.
    return {{"stateHash", run.dump["stateHash"]}, {"actors", run.dump["actors"]}, {"gameData", run.dump["gameData"]},
            {"state", run.dump["state"]}, {"frames", run.dump["stats"]["frames"]}};
}

// The path points into the folder handed to Record, so it can be read or replayed only while that
// folder exists.
struct Recorded {
    HeadlessRun run;
    std::filesystem::path file;
};

// Takes the caller's options by value and appends the output paths. The names are fixed, so a
// second call with the same folder would start from the first run's data and write to the same
// recording. The exit code is not checked here: callers assert it before they read the file.
Recorded Record(const TempFolder& dir, std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", "{dir}/data", "--record", "{dir}/run.replay", "--dump", "{dir}/recorded.json"});
    Recorded r{RunHeadless(dir, args), dir.path() / "run.replay"};
    return r;
}

// Passes no seed, duration or data folder: whatever the replay needs of these must come from the
// recording. The file goes in as a full path because "{dir}" means the replay's own folder, which
// may not be the one recorded in.
HeadlessRun Replay(const TempFolder& dir, const std::filesystem::path& file) {
    return RunHeadless(dir, {"--replay", file.string(), "--dump", "{dir}/replayed.json"});
}

// Records, replays in another folder and expects equal hashes all the way and the same end.
// `actions`: names the recording must hold (the run really did what the test is about).
void ExpectReplaysExactly(const std::vector<std::string>& args, const std::string& script = {},
                          const std::vector<std::string>& actions = {}) {
    TempFolder dir;
    std::vector<std::string> full = args;
    // An empty script leaves the option out altogether, so the run then has only its other
    // arguments, such as --owner, to drive it.
    if (!script.empty()) {
        dir.write("s.script", script);
        full.insert(full.end(), {"--script", "{dir}/s.script"});
    }
    const Recorded rec = Record(dir, full);
    // In a helper, ASSERT leaves the helper and not the test that called it. That is enough while
    // the call is the last statement of its test; code added after such a call would still run on
    // a failed recording.
    ASSERT_EQ(rec.run.exitCode, 0) << rec.run.output;
    const std::vector<nlohmann::json> lines = ReadLines(rec.file);
    int hashes = 0;
    // contains gives a bool, which adds 1 for each line that holds a state hash.
    for (const nlohmann::json& l : lines) hashes += l.contains("hash");
    const int frames = rec.run.dump["stats"]["frames"].get<int>();
    // Whole-number division: a run of 150 frames has hashes at 60 and 120, so 2. The 30 frames
    // after the last one are covered by the final stateHash that EndState compares.
    EXPECT_EQ(hashes, frames / 60);
    for (const std::string& name : actions) {
        bool found = false;
        // contains has to come first, since operator[] on a const json requires the key to exist
        // and many lines have no "action".
        for (const nlohmann::json& l : lines) found = found || (l.contains("action") && l["action"] == name);
        EXPECT_TRUE(found) << "no " << name << " in the recording";
    }

    // A second, empty folder keeps the replay from picking up saves or settings the recorded run
    // left behind.
    TempFolder other;
    const HeadlessRun replay = Replay(other, rec.file);
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    // The counts come from the recorded run, so a replay that reports success over fewer frames or
    // fewer hashes still fails here.
    EXPECT_NE(replay.output.find("Replay matched: " + std::to_string(frames) + " frames, " + std::to_string(hashes) +
                                 " state hashes"),
              std::string::npos)
        << replay.output;
    EXPECT_EQ(EndState(replay), EndState(rec.run));
}

// Covers what changes a run midway: tuned values, a pause, a retry, the next level and the R key's
// scene reset, each of the last three followed two seconds later by a tap in the new scene. No
// script line buys a chef, so finding buy-chef in the recording shows that --owner was playing
// too.
TEST(Replay, TuningRetryAndSavesAndReloadsMidRunPlayBackExactly) {
    ExpectReplaysExactly({"--seconds", "150", "--seed", "11", "--owner"},
                         "at 0.5 tap 540 960\n"
                         "at 20 act tune cookTimeAdust 0.5\n"
                         "at 25 act tune sellPrice 30 1\n"
                         "at 40 pause\n"
                         "at 41 resume\n"
                         "at 60 act retry\n"
                         "at 62 tap 540 960\n"
                         "at 90 act next-level\n"
                         "at 92 tap 540 960\n"
                         "at 110 key R\n"
                         "at 112 tap 540 960\n",
                         {"tune", "retry", "next-level", "buy-chef"});
}

// Combines the runner's time scale with the game's own speed-up and two taps a tenth of a second
// apart. The hash count expected is still frames / 60, because hashes follow frames and not game
// time.
TEST(Replay, ARunAtSpeedUpPlaysBackExactly) {
    ExpectReplaysExactly({"--seconds", "60", "--seed", "4", "--owner", "--time-scale", "3"},
                         "at 0.5 tap 540 960\nat 10 act speed-up\nat 30 tap 540 960\nat 30.1 tap 540 960\n",
                         {"speed-up"});
}

TEST(Replay, ThePlayersSettingsFileIsOneOfTheStartFiles) {
    // A quality tier chosen in the settings decides the run's tier; the replay must start from the same file.
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "data");
    dir.write("data/settings.json", R"({"quality": 0, "uiScale": 1.25})");
    // The 16 GiB are given so the tier does not depend on the test machine. The VERY_LOW assertion
    // below then shows that the saved quality 0 was really used; without it, a file ignored by
    // both runs would also compare as equal.
    const Recorded rec = Record(dir, {"--seconds", "5", "--memory-gib", "16"});
    ASSERT_EQ(rec.run.exitCode, 0) << rec.run.output;
    ASSERT_EQ(rec.run.dump["quality"]["tier"], "VERY_LOW") << rec.run.dump["quality"].dump();
    TempFolder other;
    const HeadlessRun replay = Replay(other, rec.file);
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    // The replay's folder holds no settings.json, so an equal quality block means the settings
    // travelled inside the recording.
    EXPECT_EQ(replay.dump["quality"], rec.run.dump["quality"]);
}

TEST(Replay, ANetworkAnswerIsMetAtTheFrameItWasDelivered) {
    testsupport::LocalHttpServer server;
    // A slow answer: without the recorded frame of delivery, a replay would open the restaurant earlier
    // (no answer to wait for) or later, with another level order.
    server.routes().Get("/config", [](const httplib::Request&, httplib::Response& res) {
        // The delay is real time on the server's side, so the frame at which the answer arrives
        // can vary from one recording to the next. That is why the test reads the frame from the
        // file instead of expecting a fixed one.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content(R"({"level_order": "3/1/2/4"})", "application/json");
    });
    server.start();
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "data");
    dir.write("data/services.json", nlohmann::json{{"remoteConfigAddress", server.url("/config")}}.dump());
    const Recorded rec = Record(dir, {"--seconds", "20", "--seed", "2", "--owner"});
    ASSERT_EQ(rec.run.exitCode, 0) << rec.run.output;
    server.stop();  // the replay sends nothing: it meets the recorded answer
    // Stays 0 when no line holds an answer, which the assertion after the loop catches. It also
    // rejects frame 1, where no waiting would have been tested.
    std::uint64_t deliveredAt = 0;
    for (const nlohmann::json& l : ReadLines(rec.file))
        if (l.contains("net")) deliveredAt = l["f"].get<std::uint64_t>();
    ASSERT_GT(deliveredAt, 1u) << "the answer was recorded with its frame";
    // Proves the answer reached the game's data. As gameData is part of EndState, the comparison
    // at the end then covers the level order as well.
    EXPECT_EQ(rec.run.dump["gameData"]["Settings"]["RemoteLevelOrder"], "3/1/2/4");

    TempFolder other;
    const HeadlessRun replay = Replay(other, rec.file);
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(EndState(replay), EndState(rec.run));
}

// A copy of a recording with one line changed: the replay stops at that line's frame and names the part.
struct Tamper {
    const char* what;
    std::function<bool(nlohmann::json&)> change;  // true once it changed the line it was given
    std::string part;                             // named in the message
};

// One recording serves all cases, each altering its own copy. The changes keep the file well
// formed, so the replay has to start and find the difference itself, ending with status 1 and not
// with the 2 of a refused file.
TEST(Replay, AChangedRecordingIsCaughtAtTheFrameOfTheChange) {
    TempFolder dir;
    dir.write("s.script", "at 0.5 tap 540 960\nat 30 act tune cookTimeAdust 0.7\n");
    const Recorded rec = Record(dir, {"--seconds", "90", "--seed", "5", "--owner", "--script", "{dir}/s.script"});
    ASSERT_EQ(rec.run.exitCode, 0) << rec.run.output;
    const std::vector<nlohmann::json> lines = ReadLines(rec.file);

    const std::vector<Tamper> cases = {
        {"the second purchase recorded as another action",
         [n = 0](nlohmann::json& l) mutable {
             // The count goes up only on buy-chef lines, because the earlier conditions
             // short-circuit. The first purchase makes n 1 and is passed over, the second makes it
             // 2 and is changed. The counter lives in the lambda and so carries over from line to
             // line.
             if (!l.contains("action") || l["action"] != "buy-chef" || ++n < 2) return false;
             l["action"] = "upgrade-kitchen";
             return true;
         },
         "action"},
        {"the tuning act's value", [](nlohmann::json& l) {
             // An "act" line holds the scripted command, here with args[0] the tuned name and
             // args[1] its value "0.7" as text. The altered command makes the game take a
             // different action from the one recorded, hence "action" as the part named.
             if (!l.contains("act")) return false;
             l["args"][1] = "0.9";
             return true;
         },
         "action"},
        {"a chef's part of a state hash", [](nlohmann::json& l) {
             // Hashes fall on multiples of 60, so frame 1200 is the first one eligible, well into
             // the owner's play. If no chef is listed there, the search goes on to later hashes.
             if (!l.contains("hash") || l["f"].get<int>() < 1200) return false;
             for (auto& p : l["parts"])
                 if (p[0].get<std::string>().rfind("chef", 0) == 0) {
                     // Each part is a pair of name and hash. The new value keeps the form of
                     // sixteen hex digits, so the file is accepted and the mismatch shows up in
                     // the comparison.
                     p[1] = "0123456789abcdef";
                     return true;
                 }
             return false;
         },
         "chef 1"},
    };
    for (const Tamper& t : cases) {
        SCOPED_TRACE(t.what);
        std::vector<nlohmann::json> copy = lines;
        std::uint64_t frame = 0;
        for (nlohmann::json& l : copy)
            if (t.change(l)) {
                // Stopping at the first changed line leaves exactly one difference in the copy,
                // whose frame the message must name.
                frame = l["f"].get<std::uint64_t>();
                break;
            }
        // Still 0 if no line was changed; without this stop the replay would be an unaltered one
        // and the failure below would mislead.
        ASSERT_GT(frame, 0u);
        const std::filesystem::path changed = dir.path() / "changed.replay";
        WriteLines(changed, copy);
        TempFolder other;
        const HeadlessRun replay = Replay(other, changed);
        EXPECT_EQ(replay.exitCode, 1) << replay.output;
        EXPECT_NE(replay.output.find("replay: frame " + std::to_string(frame) + " differs first in " + t.part),
                  std::string::npos)
            << replay.output;
        EXPECT_EQ(replay.output.find("Replay matched"), std::string::npos);
    }
}

TEST(Replay, ARecordingOfOtherContentSaysSo) {
    TempFolder dir;
    const Recorded rec = Record(dir, {"--seconds", "2"});
    ASSERT_EQ(rec.run.exitCode, 0) << rec.run.output;
    std::vector<nlohmann::json> lines = ReadLines(rec.file);
    // The rest of the recording is untouched, so the header's hash is the one thing that can raise
    // the message. The value is well formed, which makes this a difference with status 1 and not a
    // refusal with 2.
    lines[0]["contentHash"] = "00000000deadbeef";
    WriteLines(dir.path() / "other.replay", lines);
    const HeadlessRun replay = Replay(dir, dir.path() / "other.replay");
    EXPECT_EQ(replay.exitCode, 1) << replay.output;
    EXPECT_NE(replay.output.find("content data files differ"), std::string::npos) << replay.output;
}

TEST(Replay, WhatIsNotARecordingIsRefusedWithAReason) {
    TempFolder dir;
    const Recorded rec = Record(dir, {"--seconds", "2"});
    ASSERT_EQ(rec.run.exitCode, 0) << rec.run.output;
    std::vector<nlohmann::json> good = ReadLines(rec.file);
    // Turns a broken copy of the good recording into file text. The change gets the whole vector
    // of lines, not a single line as in Tamper, so it can also remove, insert or reorder. Working
    // on a copy keeps one case's damage out of the next.
    auto with = [&](const std::function<void(std::vector<nlohmann::json>&)>& change) {
        std::vector<nlohmann::json> copy = good;
        change(copy);
        std::ostringstream text;
        for (const nlohmann::json& l : copy) text << l.dump() << "\n";
        return text.str();
    };
    // message is a piece of the expected output, chosen to identify the reason, so that a file
    // refused for some other fault does not pass.
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"empty", "", "empty"},
        {"not json", "{\"replay\": \n", "not a JSON object"},
        {"another format", "{\"replay\": \"other\", \"version\": 1}\n", "not a replay of this game"},
        {"a later version", with([](auto& l) { l[0]["version"] = 3; }), "replay version 3"},
        // A recording of an older build is refused as one, not replayed into a difference.
        {"an older version", with([](auto& l) { l[0]["version"] = 1; }), "replay version 1 was recorded by an older build"},
        {"a player's habit that is none", with([](auto& l) { l[0]["options"]["player"] = "lazy"; }),
         "\"options.player\" lazy is refused as --player would be"},
        {"cut short", with([](auto& l) { l.pop_back(); }), "no end line"},
        {"frames out of order", with([](auto& l) { l.back()["f"] = 1; l.insert(l.end() - 1, nlohmann::json{{"f", 5}, {"pause", true}}); }),
         "after frame"},
        {"no frame", with([](auto& l) { l[1].erase("f"); }), "no frame number"},
        {"an unknown line", with([](auto& l) { l.insert(l.begin() + 1, nlohmann::json{{"f", 1}, {"teleport", 3}}); }),
         "no known kind"},
        {"a pointer event without its point",
         with([](auto& l) { l.insert(l.begin() + 1, nlohmann::json{{"f", 1}, {"input", "down"}}); }), "needs \"x\""},
        {"an answer that is not hex",
         with([](auto& l) {
             // Inserted right after the header at frame 1, which keeps the frames in order. "zz"
             // has an even length, so its digits are what is wrong and not its size.
             l.insert(l.begin() + 1, nlohmann::json{{"f", 1}, {"net", 1}, {"failure", "none"}, {"status", 200}, {"body", "zz"}, {"error", ""}});
         }),
         "not hex"},
        {"a hash that is not one", with([](auto& l) { l.insert(l.end() - 1, nlohmann::json{{"f", 120}, {"hash", "12"}, {"parts", nlohmann::json::array()}}); }),
         "sixteen hex digits"},
        {"no seed", with([](auto& l) { l[0].erase("seed"); }), "no \"seed\""},
        {"a starting file of another name", with([](auto& l) { l[0]["files"]["../../etc/passwd"] = "00"; }),
         "unknown starting file"},
        {"options of the wrong type", with([](auto& l) { l[0]["options"]["owner"] = "yes"; }), "\"options.owner\" needs true or false"},
        // Every header field is checked for its type and range, as the command line checks its option.
        {"a program that is a number", with([](auto& l) { l[0]["program"] = 5; }), "\"program\""},
        {"a program that is null", with([](auto& l) { l[0]["program"] = nullptr; }), "\"program\""},
        {"a format that is a number", with([](auto& l) { l[0]["replay"] = 5; }), "not a replay of this game"},
        {"a version past 32 bits", with([](auto& l) { l[0]["version"] = 1099511627777ull; }), "replay version 1099511627777"},
        {"a version that is a text", with([](auto& l) { l[0]["version"] = "1"; }), "replay version \"1\""},
        {"a time scale far too fast", with([](auto& l) { l[0]["options"]["timeScale"] = 1e300; }),
         "\"options.timeScale\" 1e+300 is refused as --time-scale would be"},
        {"a negative time scale", with([](auto& l) { l[0]["options"]["timeScale"] = -2; }), "\"options.timeScale\""},
        {"a quality past 32 bits", with([](auto& l) { l[0]["options"]["quality"] = 4294967296ull; }),
         "\"options.quality\" 4294967296 is refused as --quality would be"},
        {"a quality that is a fraction", with([](auto& l) { l[0]["options"]["quality"] = 1.5; }), "\"options.quality\""},
        {"an autosave beyond a day", with([](auto& l) { l[0]["options"]["autosaveSeconds"] = 1e9; }), "\"options.autosaveSeconds\""},
        {"a level that is no name", with([](auto& l) { l[0]["options"]["level"] = "../x"; }), "\"options.level\""},
        {"a memory past what --memory-gib takes", with([](auto& l) { l[0]["memoryMiB"] = 1e300; }), "\"memoryMiB\""},
        {"a seed that is negative", with([](auto& l) { l[0]["seed"] = -1; }), "no \"seed\""},
        {"a content hash that is a number", with([](auto& l) { l[0]["contentHash"] = 12; }), "no \"contentHash\""},
        {"no hashEvery", with([](auto& l) { l[0].erase("hashEvery"); }), "\"hashEvery\""},
        {"a service setting that is a number", with([](auto& l) { l[0]["services"]["sheetsApiKey"] = 1; }), "\"sheetsApiKey\""},
        // Frame counts are bounded by what a run can count, and a line's fields by their kinds.
        {"a frame run past 2^53", with([](auto& l) { l.insert(l.end() - 1, nlohmann::json{{"f", 200}, {"dt", 0.02}, {"n", 9007199254740992ull}}); }),
         "runs past frame 2^53"},
        {"a frame past 2^53", with([](auto& l) { l.back()["f"] = 9007199254740993ull; }), "no frame number"},
        {"a clock reading that is a fraction", with([](auto& l) { l.insert(l.end() - 1, nlohmann::json{{"f", 120}, {"clock", "wall"}, {"ms", 1e300}}); }),
         "whole milliseconds"},
        {"a status past HTTP's", with([](auto& l) {
             // The other fields are valid, which leaves the status as the sole reason for refusal.
             // 1e12 is also beyond a 32-bit integer, so it has to be checked before it is
             // narrowed.
             l.insert(l.begin() + 1, nlohmann::json{{"f", 1}, {"net", 1}, {"failure", "none"}, {"status", 1e12}, {"body", ""}, {"error", ""}});
         }),
         "an HTTP status"},
        {"a pointer off any screen", with([](auto& l) {
             // y and button are present so that a missing field is not reported first. 1e300 is a
             // finite double, so a test for infinity alone would let it through.
             l.insert(l.begin() + 1, nlohmann::json{{"f", 1}, {"input", "down"}, {"x", 1e300}, {"y", 0}, {"button", 0}});
         }),
         "off any screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("bad.replay", c.text);
        const HeadlessRun run = RunHeadless(dir, {"--replay", "{dir}/bad.replay"});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // C++ runtimes commonly print this word when an exception goes uncaught, so it tells a
        // crash on bad input from a deliberate refusal.
        EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
    }
    // These refusals concern the command line. The recording doubles as the script argument
    // because it is a file that exists, so the message must be about the combination and not about
    // a missing file.
    ExpectEachRefused({
        {{"--replay", "{dir}"}, "not a regular file"},
        {{"--replay", "{dir}/missing.replay"}, "not a regular file"},
        {{"--replay", rec.file.string(), "--script", rec.file.string()}, "takes no --script"},
        {{"--replay", rec.file.string(), "--record", "{dir}/x"}, "cannot go together"},
        {{"--record", "{dir}/no/such/folder/run.replay"}, "--record"},
    });
}

// The owner plays: it starts the game and buys each kind of upgrade, so the replay checks real play.
TEST(ReplayLong, FifteenGameMinutesWithTheScriptedOwnerPlayBackExactly) {
    // The empty braces are the script, so start-play and the purchases can come from --owner
    // alone. A balance change that keeps one of these six actions out of the first fifteen minutes
    // fails here even if the replay itself matches.
    ExpectReplaysExactly({"--seconds", "900", "--seed", "3", "--owner"}, {},
                         {"start-play", "buy-chef", "merge", "upgrade-kitchen", "upgrade-restaurant", "upgrade-income"});
}

// The spreadsheet key is in a recording only as "***": a replay needs to know one was set, never the
// key itself.
TEST(Replay, TheSheetKeyIsRecordedMaskedAndNeverItself) {
    TempFolder dir;
    const std::string key = "sheet-key-do-not-record-31";
    // Started through RunChild directly because the key has to be handed over in the child's
    // environment.
    const auto run = testsupport::RunChild({GAME_HEADLESS_BIN, "--seconds", "1", "--data-dir", (dir.path() / "data").string(),
                                            "--record", (dir.path() / "run.replay").string()},
                                           {{"IDLE_SHEETS_API_KEY", key}}, 120);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<nlohmann::json> lines = ReadLines(dir.path() / "run.replay");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["services"]["sheetsApiKey"], "***");
    // Searches the raw text and not the parsed header, so the key would be found in whichever line
    // or field it turned up.
    std::ifstream in(dir.path() / "run.replay");
    // The extra parentheses around the first iterator are needed: without them C++ reads this line
    // as the declaration of a function named text.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(key), std::string::npos);
    // The test gives this replay no key, so the masked value by itself must be accepted.
    EXPECT_EQ(Replay(dir, dir.path() / "run.replay").exitCode, 0);
}

}  // namespace
