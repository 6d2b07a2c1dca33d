// The runner with --audio on SDL's disk driver: the mixer's output is a raw file (16-bit mono at
// 44.1 kHz), written at the pace of real time, and the run lasts as many samples as game time. The log
// names each cue heard with the audio frame it started at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "HeadlessRun.h"

namespace {

constexpr int kRate = 44100;
constexpr int kCeiling = 29204;  // -1 dBFS of 16-bit full scale

struct AudioRun {
    HeadlessRun run;
    std::vector<std::int16_t> left;                 // the mix (one channel)
    std::vector<std::pair<std::string, long long>> cues;  // heard, with the frame each started at
    std::string log;

    long long first(const std::string& name) const {
        for (const auto& [n, f] : cues)
            if (n == name) return f;
        return -1;
    }
    int peak(long long from, long long to) const {
        int most = 0;
        for (long long i = std::max(0LL, from); i < std::min<long long>(to, static_cast<long long>(left.size())); ++i)
            most = std::max(most, std::abs(static_cast<int>(left[static_cast<std::size_t>(i)])));
        return most;
    }
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A run in its own folder; `musicOn` is the player's setting in settings.json.
AudioRun RunWithDevice(const TempFolder& folder, std::vector<std::string> args, bool audio, bool musicOn) {
    std::filesystem::create_directories(folder.path() / "data");
    folder.write("data/settings.json", std::string("{\"musicOn\": ") + (musicOn ? "true" : "false") + "}\n");
    const std::filesystem::path raw = folder.path() / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    unsetenv("SDL_DISKAUDIODELAY");  // the driver's own pace: real time
    args.insert(args.end(), {"--data-dir", "{dir}/data", "--log", "{dir}/log.txt", "--dump", "{dir}/dump.json"});
    if (audio) args.push_back("--audio");
    AudioRun r;
    r.run = RunHeadless(folder, args);
    r.log = ReadAll(folder.path() / "log.txt");
    const std::string bytes = ReadAll(raw);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        r.left.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    static const std::regex line(R"(Sound: (\w+) at [0-9.]+ s of audio \(frame ([0-9]+)\))");
    for (std::sregex_iterator it(r.log.begin(), r.log.end(), line), end; it != end; ++it)
        r.cues.emplace_back((*it)[1].str(), std::stoll((*it)[2].str()));
    return r;
}

const std::vector<std::string> kPlay = {"--seed", "3", "--owner", "--time-scale", "3", "--seconds", "12"};

}  // namespace

TEST(AudioRun, APaymentIsHeardAtItsMomentAndTheDumpIsThatOfASilentRun) {
    TempFolder silentFolder, audioFolder;
    const AudioRun silent = RunWithDevice(silentFolder, kPlay, false, false);
    std::vector<std::string> recorded = kPlay;
    recorded.insert(recorded.end(), {"--record", "{dir}/run.jsonl"});
    const AudioRun heard = RunWithDevice(audioFolder, recorded, true, false);
    ASSERT_EQ(heard.run.exitCode, 0) << heard.run.output;
    ASSERT_NE(heard.log.find("Audio: SDL_mixer on the disk driver"), std::string::npos) << heard.log;
    // The run lasted its game time in samples.
    EXPECT_GE(heard.left.size(), static_cast<std::size_t>(12 * kRate * 0.97));

    const long long coins = heard.first("coins");
    ASSERT_GT(coins, 0) << heard.log;
    const long long firstCue = heard.cues.front().second;
    // With the music off nothing sounds before the first cue; the payment is heard from its frame on
    // (within a mixing buffer or two) and every cue stays under -1 dBFS.
    EXPECT_EQ(heard.peak(0, firstCue), 0);
    EXPECT_GT(heard.peak(coins, coins + kRate / 4), 300);
    EXPECT_LE(heard.peak(0, static_cast<long long>(heard.left.size())), kCeiling);

    // Sound is cosmetic: the dump is byte for byte that of the run without a device, and the recording
    // replays without one.
    EXPECT_EQ(heard.run.dumpText, silent.run.dumpText);
    const HeadlessRun replay = RunHeadless(audioFolder, {"--replay", "{dir}/run.jsonl", "--data-dir", "{dir}/replayed"});
    EXPECT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_NE(replay.output.find("Replay matched"), std::string::npos) << replay.output;
}

TEST(AudioRun, TheSoundSwitchSilencesEverythingAndChangesNothingElse) {
    TempFolder silentFolder, audioFolder;
    std::vector<std::string> args = kPlay;
    // Play starts with a tap, as the owner's run does without a script; the switch goes off at 1.5 s.
    const char* script = "at 0.5 tap 540 960\nat 1.5 act toggle-sound off\n";
    silentFolder.write("off.script", script);
    audioFolder.write("off.script", script);
    args.insert(args.end(), {"--script", "{dir}/off.script"});
    const AudioRun silent = RunWithDevice(silentFolder, args, false, true);
    const AudioRun off = RunWithDevice(audioFolder, args, true, true);
    ASSERT_EQ(off.run.exitCode, 0) << off.run.output;
    ASSERT_GE(off.left.size(), static_cast<std::size_t>(12 * kRate * 0.97));
    // The tunes sound until the switch; from then on (after its short ramp) only silence, though customers
    // paid all along.
    EXPECT_GT(off.peak(kRate, kRate * 14 / 10), 300);
    EXPECT_EQ(off.peak(kRate * 17 / 10, static_cast<long long>(off.left.size())), 0);
    EXPECT_EQ(off.first("coins"), -1) << "no cue is started while the switch is off";
    EXPECT_GT(off.run.dump["stats"].value("moneyEarned", 0), 0) << off.run.dumpText;
    EXPECT_EQ(off.run.dumpText, silent.run.dumpText);
}

TEST(AudioRun, TheTuneOfTheMenuPlaysWhenMusicIsOn) {
    TempFolder folder;
    const AudioRun on = RunWithDevice(folder, {"--seed", "3", "--seconds", "3"}, true, true);
    ASSERT_EQ(on.run.exitCode, 0) << on.run.output;
    EXPECT_TRUE(on.cues.empty()) << "nobody comes before play starts";
    // After its fade-in the menu's tune sounds all along, softly.
    const int music = on.peak(kRate, 3 * kRate);
    EXPECT_GT(music, 1000);
    EXPECT_LT(music, kCeiling / 2);
}

TEST(AudioRun, AFullRestaurantAtSpeedStaysUnderTheCeiling) {
    TempFolder folder;
    const AudioRun busy = RunWithDevice(folder, {"--seed", "4", "--full-record", "--owner", "--time-scale", "8", "--seconds", "12"}, true, true);
    ASSERT_EQ(busy.run.exitCode, 0) << busy.run.output;
    int coins = 0;
    for (const auto& c : busy.cues) coins += c.first == "coins";
    EXPECT_GT(coins, 5) << busy.log;
    EXPECT_LE(busy.peak(0, static_cast<long long>(busy.left.size())), kCeiling);
}
