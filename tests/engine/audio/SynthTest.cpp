#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Loudness.h"
#include "engine/audio/Synth.h"

using namespace engine::audio;

namespace {

SampleBuffer sine(int rate, double hz, double amplitude, double seconds) {
    SampleBuffer b;
    b.sampleRate = rate;
    const auto n = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < n; ++i)
        b.samples.push_back(static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate)));
    return b;
}

// The largest step between neighbours anywhere inside the buffer.
float largestStep(const std::vector<float>& s) {
    float most = 0;
    for (std::size_t i = 1; i < s.size(); ++i) most = std::max(most, std::fabs(s[i] - s[i - 1]));
    return most;
}

}  // namespace

// The standard's reference: a full-scale 997 Hz sine reads -3.01 on one channel, at any rate.
TEST(Loudness, FullScaleReferenceSineReadsMinusThreeAtEveryRate) {
    for (int rate : {44100, 48000}) {
        const LoudnessReading r = measureLoudness(sine(rate, 997.0, 1.0, 2.0));
        EXPECT_NEAR(r.integrated, -3.01f, 0.05f) << rate;
        EXPECT_NEAR(r.momentary, -3.01f, 0.05f) << rate;
        EXPECT_NEAR(r.peakDecibels, 0.0f, 0.01f) << rate;
    }
    // The shelf counts highs louder and the high-pass counts rumble as little.
    EXPECT_GT(measureLoudness(sine(48000, 6000.0, 0.5, 1.0)).integrated, measureLoudness(sine(48000, 997.0, 0.5, 1.0)).integrated + 3.0f);
    EXPECT_LT(measureLoudness(sine(48000, 20.0, 0.5, 1.0)).integrated, measureLoudness(sine(48000, 997.0, 0.5, 1.0)).integrated - 8.0f);
}

TEST(Loudness, LongBuffersFilteredInLanesReadAsOneLane) {
    // Long enough for lanes: a second half twice as loud as the first reads as their average power.
    SampleBuffer b = sine(44100, 997.0, 0.25, 2.0);
    const SampleBuffer loud = sine(44100, 997.0, 0.5, 2.0);
    b.samples.insert(b.samples.end(), loud.samples.begin(), loud.samples.end());
    const double expected = -0.691 + 10.0 * std::log10((0.25 * 0.25 / 2 + 0.5 * 0.5 / 2) / 2) + 0.691;
    EXPECT_NEAR(measureLoudness(b).integrated, expected, 0.05);
    EXPECT_NEAR(measureLoudness(b).momentary, -0.691 + 10 * std::log10(0.125) + 0.691, 0.05);
}

TEST(Synth, CueIsScaledToItsLoudnessUnderTheCeilingAndFadesAtBothEnds) {
    CueRecipe cue;
    cue.name = "test";
    cue.loudness = -20.0f;
    Layer l;
    l.wave = Wave::Square;
    l.frequency = 300;
    l.envelope.attack = 0.0f;  // an abrupt start: the edge fade still rises from silence
    l.envelope.decay = 0.3f;
    cue.layers = {l};
    const Synth synth(44100);
    const SampleBuffer b = synth.renderCue(cue);
    EXPECT_EQ(b.samples.size(), static_cast<std::size_t>(std::ceil(Synth::cueSeconds(cue) * 44100)));
    const LoudnessReading r = measureLoudness(b);
    EXPECT_NEAR(r.momentary, -20.0f, 0.3f);
    EXPECT_LE(r.peak, kPeakCeiling);
    EXPECT_EQ(b.samples.front(), 0.0f);
    EXPECT_EQ(b.samples.back(), 0.0f);
    const auto edge = static_cast<std::size_t>(kEdgeFadeSeconds * 44100);
    for (std::size_t i = 0; i < edge / 5; ++i) EXPECT_LT(std::fabs(b.samples[i]), 0.1f * r.peak) << i;

    // Asked for more than the ceiling allows, a cue stops at the ceiling.
    cue.loudness = -3.0f;
    cue.layers[0].envelope.attack = 0.02f;
    EXPECT_NEAR(measureLoudness(synth.renderCue(cue)).peak, kPeakCeiling, 1e-3f);
}

TEST(Synth, LoopRunsOnFromItsLastSampleIntoItsFirst) {
    CueRecipe loop;
    loop.name = "hiss";
    loop.loop = true;
    loop.length = 1.0f;
    loop.crossfade = 0.1f;
    Layer l;
    l.wave = Wave::Noise;
    l.filter.type = FilterType::LowPass;
    l.filter.cutoff = 800;  // strongly correlated neighbours: a cut would be a step far above the rest
    loop.layers = {l};
    const SampleBuffer b = Synth(44100).renderCue(loop);
    ASSERT_EQ(b.samples.size(), 44100u);
    EXPECT_LE(std::fabs(b.samples.front() - b.samples.back()), largestStep(b.samples));
    EXPECT_NEAR(measureLoudness(b).integrated, loop.loudness, 0.3f);
}

TEST(Synth, TuneCarriesItsTailsAndEchoesRoundTheSeam) {
    TuneRecipe tune;
    tune.name = "t";
    tune.tempo = 120;
    tune.bars = 1;
    tune.echo = Echo{0.25f, 0.4f, 0.3f, 0.3f};
    Layer pluck;
    pluck.envelope.attack = 0.002f;
    pluck.envelope.decay = 1.5f;  // rings on past the end of the two-second loop
    tune.instruments = {Instrument{"pluck", {pluck}}};
    Track track;
    track.instrument = "pluck";
    track.notes = {Note{0, 1, {440.0f}, 1.0f}, Note{3, 1, {660.0f}, 1.0f}};
    tune.tracks = {track};
    const SampleBuffer b = Synth(44100).renderTune(tune);
    EXPECT_NEAR(b.seconds(), tune.lengthSeconds(), 1e-3);
    // The last note's ring sounds over the start: the loop's first samples are not silent...
    float early = 0;
    for (std::size_t i = 1; i < 2000; ++i) early = std::max(early, std::fabs(b.samples[i]));
    EXPECT_GT(early, 0.01f);
    // ...and run on from the end as neighbours do.
    EXPECT_LE(std::fabs(b.samples.front() - b.samples.back()), largestStep(b.samples));
    EXPECT_LE(measureLoudness(b).peak, kPeakCeiling);
}

TEST(Synth, RendersRepeatExactlyAndVariantsChangeOnlyThePitch) {
    CueRecipe cue;
    cue.name = "n";
    Layer l;
    l.wave = Wave::Crackle;
    l.envelope.decay = 0.2f;
    cue.layers = {l};
    const Synth synth(48000);
    EXPECT_EQ(synth.renderCue(cue).samples, synth.renderCue(cue).samples);

    const SampleBuffer base = sine(48000, 1000.0, 0.5, 0.5);
    const SampleBuffer up = Synth::repitch(base, 1.05f);
    EXPECT_NEAR(up.seconds(), base.seconds() / 1.05, 1e-3);
    // Zero crossings 5 % closer together: count them over the same number of samples.
    auto crossings = [](const std::vector<float>& s, std::size_t n) {
        int c = 0;
        for (std::size_t i = 1; i < n; ++i) c += (s[i - 1] < 0) != (s[i] < 0);
        return c;
    };
    EXPECT_NEAR(crossings(up.samples, 20000), crossings(base.samples, 20000) * 1.05, 2.0);
    EXPECT_LE(measureLoudness(up).peak, measureLoudness(base).peak + 1e-6f);
}
