/*
 * Drives SoundService against a device that only records what it is asked for, so voices, gains,
 * fades and bus levels can be checked without real audio. The fixture joins a World, the recording
 * device and that world's sound service; tests add cues or tunes, make requests and step the world
 * at 60 frames a second. Stepping matters, because gaps, voice lengths and tunes that arrive later
 * are followed as frames pass. Checks read both the service's own answers and the device's lists,
 * which keep requests in the order they came.
 */
#include <gtest/gtest.h>

#include <future>
#include <map>
#include <vector>

#include "engine/audio/Loudness.h"
#include "engine/audio/SoundService.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/fx/CosmeticRandom.h"

using engine::AudioBus;
using engine::CueSettings;
using engine::SoundService;
using engine::audio::SampleBuffer;

namespace {

// A device that plays nothing and remembers every request, with voices that end when told.
class RecordingDevice : public engine::AudioDevice {
public:
    struct Play {
        engine::VoiceRequest request;
        engine::VoiceId id;
    };
    // The same rate as the buffers made by falling, so one sample is one millisecond.
    int sampleRate() const override { return 1000; }
    // Hands out 0, 1, 2 and so on. The samples are dropped, but distinct numbers let a test tell
    // which variant was played.
    int addBuffer(std::span<const float> samples) override { return buffers++; }
    engine::VoiceId play(const engine::VoiceRequest& r) override {
        // The channel is the request's position in plays, taken before the push, so an entry in
        // stops names the play it ended: channel 0 is plays[0].
        const engine::VoiceId id{static_cast<int>(plays.size()), 1};
        plays.push_back({r, id});
        return id;
    }
    void stop(engine::VoiceId voice, float fade) override { stops.emplace_back(voice.channel, fade); }
    void setBusGain(AudioBus bus, float gain) override { busGain[bus] = gain; }
    void setMasterGain(float gain) override { master = gain; }
    std::uint64_t framesMixed() const override { return 0; }
    std::string describe() const override { return "recording"; }

    int buffers = 0;
    std::vector<Play> plays;
    std::vector<std::pair<int, float>> stops;
    std::map<AudioBus, float> busGain;
    float master = 1.0f;
};

// A tone that peaks at `peak` at its start and falls to silence over `seconds`.
SampleBuffer falling(float peak, double seconds) {
    SampleBuffer b;
    b.sampleRate = 1000;
    const auto n = static_cast<std::size_t>(seconds * 1000);
    // A straight line that ends one step short of zero: falling(0.1f, 0.5) gives 500 samples from
    // 0.1 down to 0.0002.
    for (std::size_t i = 0; i < n; ++i) b.samples.push_back(peak * (1.0f - static_cast<float>(i) / static_cast<float>(n)));
    return b;
}

// world stands before sound because members are initialised in the order written and sound is
// looked up in that world. The device is attached before a test body runs.
struct SoundServiceTest : ::testing::Test {
    engine::World world;
    RecordingDevice device;
    SoundService& sound = SoundService::Of(world);
    SoundServiceTest() { sound.setDevice(&device); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0f / 60.0f);
    }
};

}  // namespace

TEST_F(SoundServiceTest, WithNothingLoadedEveryCallReturnsAtOnce) {
    EXPECT_FALSE(sound.loaded());
    EXPECT_FALSE(sound.play("coins"));
    EXPECT_FALSE(sound.startLoop("sizzle").valid());
    sound.playMusic("play");
    EXPECT_TRUE(device.plays.empty());
}

TEST_F(SoundServiceTest, ACueSoundsAtMostItsVoicesAtOnceAndNoSoonerThanItsGap) {
    CueSettings s;
    s.maxVoices = 2;
    s.minGap = 0.1f;
    sound.addCue("coins", s, {falling(0.1f, 0.5)});
    int heard = 0;
    // Asked every frame for a second: a start at most every 0.1 s and two sounding at once at most.
    for (int f = 0; f < 60; ++f) {
        heard += sound.play("coins") ? 1 : 0;
        EXPECT_LE(sound.soundingVoices(), 2);
        frames(1);
    }
    // Starts can fall near 0, 0.1, 0.5 and 0.6 s, with both voices taken in between. The bounds
    // leave one start of slack either way.
    EXPECT_GE(heard, 3);
    EXPECT_LE(heard, 5);  // 0.5 s voices, two at once: about four starts in a second
    // Both limits must have refused something; otherwise one could be missing and the count might
    // still fit.
    EXPECT_GT(sound.counts().heldByGap, 0u);
    EXPECT_GT(sound.counts().heldByVoices, 0u);
    EXPECT_EQ(static_cast<int>(device.plays.size()), heard);
}

TEST_F(SoundServiceTest, EverythingSoundingAtOnceStaysUnderTheCeilingAndTheAmbientShare) {
    CueSettings ambient;
    ambient.maxVoices = 8;
    // With no gap and no spread in level, only the voice cap and the headroom are left to hold a
    // cue back.
    ambient.minGap = 0;
    ambient.volumeSpread = 0;
    // Copied, so the two settings differ by the important flag alone.
    CueSettings important = ambient;
    important.important = true;
    sound.addCue("coins", ambient, {falling(0.3f, 1.0)});
    sound.addCue("upgrade", important, {falling(0.25f, 1.0)});
    for (int f = 0; f < 120; ++f) {
        sound.play("coins");
        // Ambient cues may fill only a share of the ceiling, which leaves room for important ones.
        // Three fresh coins voices at 0.3 would already add up to 0.9, so the cap of eight voices
        // is not what keeps this bound. The 1e-5 absorbs float rounding.
        EXPECT_LE(sound.peakBound(), engine::audio::kPeakCeiling * SoundService::kAmbientHeadroom + 1e-5f);
        frames(1);
    }
    EXPECT_GT(sound.counts().heldByHeadroom, 0u);
    // A purchase (the loudest cues peak near -12 dBFS) is heard over a full ambient mix, and even then the
    // whole stays under -1 dBFS.
    EXPECT_TRUE(sound.play("upgrade"));
    EXPECT_LE(sound.peakBound(), engine::audio::kPeakCeiling + 1e-5f);
    frames(10);
    // The comma operator puts a frame after each request, so ten purchases pile up within a sixth
    // of a second.
    for (int i = 0; i < 10; ++i) sound.play("upgrade"), frames(1);
    EXPECT_LE(sound.peakBound(), engine::audio::kPeakCeiling + 1e-5f);
}

TEST_F(SoundServiceTest, TheSwitchAndThePauseSilenceEverythingAndBringItBack) {
    sound.addCue("click", CueSettings{}, {falling(0.1f, 0.1)});
    sound.setSoundOn(false);
    EXPECT_EQ(device.master, 0.0f);
    EXPECT_FALSE(sound.play("click"));
    sound.setSoundOn(true);
    EXPECT_EQ(device.master, 1.0f);
    sound.setPaused(true);
    EXPECT_EQ(device.master, 0.0f);
    EXPECT_FALSE(sound.play("click"));
    // Switched off during the pause, so ending the pause must not bring the level back: the master
    // is 1 only while sound is on and not paused.
    sound.setSoundOn(false);
    sound.setPaused(false);
    EXPECT_EQ(device.master, 0.0f) << "still off by the switch";
    sound.setSoundOn(true);
    EXPECT_EQ(device.master, 1.0f);
    EXPECT_TRUE(sound.play("click"));
    sound.setBusVolume(AudioBus::Music, 0.25f);
    EXPECT_EQ(device.busGain[AudioBus::Music], 0.25f);
    sound.setBusVolume(AudioBus::Effects, 0.5f);
    // 0.5 was set first, so the 1 read below must come from this call: 7 is cut to the top of the
    // range.
    sound.setBusVolume(AudioBus::Effects, 7.0f);
    EXPECT_EQ(device.busGain[AudioBus::Effects], 1.0f);
}

TEST_F(SoundServiceTest, VariationDrawsFromTheSoundStreamAloneNeverTheGamesOrTheLooks) {
    CueSettings s;
    s.minGap = 0;
    // Voices of at most 0.06 s, started once a frame, overlap about four deep, so this cap doesn't
    // thin out the draws.
    s.maxVoices = 16;
    s.volumeSpread = 0.3f;
    sound.addCue("coins", s, {falling(0.01f, 0.05), falling(0.01f, 0.04), falling(0.01f, 0.06)});
    // Copies taken before a sound plays. If a cue drew from either stream, the world's generator
    // would have moved on and its next number would no longer match the copy's.
    engine::Random game = world.random();
    engine::Random looks = world.subsystem<engine::CosmeticRandom>().random();
    std::map<float, int> gains;
    for (int i = 0; i < 30; ++i) {
        sound.play("coins");
        frames(1);
    }
    for (const auto& p : device.plays) {
        ++gains[p.request.gain];
        // The spread only lowers the level: 0.3 gives gains from 0.7 to 1.
        EXPECT_GE(p.request.gain, 0.7f);
        EXPECT_LE(p.request.gain, 1.0f);
    }
    EXPECT_GT(gains.size(), 10u) << "levels vary from play to play";
    std::map<int, int> variants;
    for (const auto& p : device.plays) ++variants[p.request.buffer];
    EXPECT_EQ(variants.size(), 3u) << "every pitch variant is heard";
    EXPECT_EQ(game.next(), world.random().next());
    EXPECT_EQ(looks.next(), world.subsystem<engine::CosmeticRandom>().random().next());
}

TEST_F(SoundServiceTest, LoopsBeyondTheirVoicesWaitAndTakeOverAFreedOne) {
    CueSettings s;
    s.maxVoices = 2;
    sound.addCue("sizzle", s, {falling(0.01f, 1.0)}, true);
    // The third loop gets a valid id although the cue has two voices; it is kept waiting, not
    // refused.
    engine::LoopId a = sound.startLoop("sizzle"), b = sound.startLoop("sizzle"), c = sound.startLoop("sizzle");
    ASSERT_TRUE(a.valid() && b.valid() && c.valid());
    EXPECT_EQ(device.plays.size(), 2u);
    EXPECT_TRUE(device.plays[0].request.loop);
    EXPECT_GT(device.plays[0].request.fadeInSeconds, 0.0f);
    const engine::LoopId copy = a;  // a copy holds no loop
    EXPECT_FALSE(copy.valid());
    sound.stopLoop(a);
    EXPECT_FALSE(a.valid());
    ASSERT_EQ(device.stops.size(), 1u);
    EXPECT_GT(device.stops[0].second, 0.0f) << "a loop fades out";
    // No step lies in between: stopLoop itself passes the freed voice on to c.
    EXPECT_EQ(device.plays.size(), 3u) << "the waiting loop sounds now";
    sound.stopLoop(a);  // stopped twice: nothing more
    EXPECT_EQ(device.stops.size(), 1u);
    // A slot reused by a new loop is not stopped through the old one's id.
    engine::LoopId stale(b.index, b.serial);
    sound.stopLoop(b);
    engine::LoopId d = sound.startLoop("sizzle");
    sound.stopLoop(stale);
    EXPECT_EQ(device.stops.size(), 2u);
    sound.stopLoop(c);
    sound.stopLoop(d);
    EXPECT_EQ(device.stops.size(), 4u);
}

TEST_F(SoundServiceTest, TunesCrossfadeTurnOffAndComeBackAndOneMadeLaterPlaysWhenReady) {
    std::promise<SampleBuffer> later;
    // Only the future is handed over. The tune can sound after set_value and a step, which is why
    // frames(1) follows it below.
    sound.addTuneLater("menu", later.get_future());
    sound.addTune("play", falling(0.1f, 2.0));
    engine::Log::clearRecent();
    sound.playMusic("menu");
    EXPECT_TRUE(device.plays.empty()) << "not made yet";
    EXPECT_FALSE(engine::Log::contains("no tune named")) << "a tune on its way is not missing";
    later.set_value(falling(0.1f, 3.0));
    frames(1);
    ASSERT_EQ(device.plays.size(), 1u);
    EXPECT_EQ(device.plays[0].request.bus, AudioBus::Music);
    EXPECT_TRUE(device.plays[0].request.loop);
    sound.playMusic("menu");  // the same tune goes on
    EXPECT_EQ(device.plays.size(), 1u);
    sound.playMusic("play");
    ASSERT_EQ(device.plays.size(), 2u);
    ASSERT_EQ(device.stops.size(), 1u);
    EXPECT_EQ(device.stops[0].second, SoundService::kCrossfadeSeconds);
    EXPECT_EQ(device.plays[1].request.fadeInSeconds, SoundService::kCrossfadeSeconds);
    sound.setMusicOn(false);
    EXPECT_EQ(device.stops.size(), 2u);
    sound.playMusic("menu");  // wanted while off: remembered, not played
    EXPECT_EQ(device.plays.size(), 2u);
    sound.setMusicOn(true);
    // Music resumes with the tune asked for last, not with the one that was sounding when it was
    // switched off.
    ASSERT_EQ(device.plays.size(), 3u);
    EXPECT_EQ(sound.musicWanted(), "menu");

    // A change to a tune still being made keeps the one playing until the new one is ready.
    std::promise<SampleBuffer> slow;
    sound.addTuneLater("credits", slow.get_future());
    sound.playMusic("credits");
    frames(1);
    EXPECT_EQ(device.plays.size(), 3u);
    EXPECT_EQ(device.stops.size(), 2u) << "the menu's tune goes on meanwhile";
    slow.set_value(falling(0.1f, 2.0));
    frames(1);
    ASSERT_EQ(device.plays.size(), 4u);
    EXPECT_EQ(device.stops.size(), 3u);
    EXPECT_EQ(device.plays[3].request.fadeInSeconds, SoundService::kCrossfadeSeconds) << "and crossfades into it";
}
