#pragma once
// The game's own synthesiser: oscillators (sine, triangle, band-limited square and saw, FM), noise and
// crackle, envelopes, state-variable filters and a damped echo, rendering recipes (SoundRecipe.h) into
// sample buffers at a given rate. It knows nothing of devices or files, so every platform plays the same
// sounds: the desktop's mixer, a browser's Web Audio, a test that reads the samples.
//
// Renders are exact functions of the recipe and the rate: noise comes from a generator seeded by the
// sound's name, so the same recipe always gives the same samples.
//
//   Synth synth(44100);
//   SampleBuffer coins = synth.renderCue(recipe);         // scaled to recipe.loudness, peak <= -1 dBFS
//   SampleBuffer higher = Synth::repitch(coins, 1.03f);   // a variant 3 % higher
#include "engine/audio/SampleBuffer.h"
#include "engine/audio/SoundRecipe.h"

namespace engine::audio {

// Every one-shot rises from silence and falls back to it over at least this long (no click at its ends).
inline constexpr float kEdgeFadeSeconds = 0.005f;

class Synth {
public:
    explicit Synth(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 44100) {}
    int sampleRate() const { return rate_; }

    // A cue: its layers mixed, echoed, scaled to its loudness and held under the peak ceiling. A loop is
    // exactly `length` seconds and repeats without a seam; a one-shot lasts until its last layer and its
    // echoes have ended (cueSeconds).
    SampleBuffer renderCue(const CueRecipe& cue) const;
    // A tune: one period of its loop, tails and echoes of the end carried into the start.
    SampleBuffer renderTune(const TuneRecipe& tune) const;

    // How long renderCue's buffer is, in seconds.
    static double cueSeconds(const CueRecipe& cue);

    // The same sound played faster (ratio > 1: higher and shorter) or slower, by linear interpolation.
    static SampleBuffer repitch(const SampleBuffer& buffer, float ratio);

private:
    int rate_;
};

}  // namespace engine::audio
