#pragma once
// How loud a sound is, measured the way broadcast loudness is (ITU-R BS.1770's K-weighting: a high-pass
// at 38 Hz and a +4 dB shelf above about 1.7 kHz, so that a bright chime and a low thump of the same
// energy count as the ear hears them), in dB of full scale.
//
// A short cue is as loud as its loudest 100 ms ("momentary"); a loop or a tune is as loud as its whole
// length ("integrated"). The synthesiser scales every sound to the level of its kind by this measure.
#include "engine/audio/SampleBuffer.h"

namespace engine::audio {

struct LoudnessReading {
    float peak = 0;             // largest |sample|, linear
    float peakDecibels = -200;  // the same in dBFS
    float momentary = -200;     // loudest 100 ms window, K-weighted
    float integrated = -200;    // the whole buffer, K-weighted
};

LoudnessReading measureLoudness(const SampleBuffer& buffer);

// The reading a sound is scaled by: integrated for loops and tunes, momentary for one-shots.
inline float loudnessOf(const LoudnessReading& reading, bool loop) { return loop ? reading.integrated : reading.momentary; }

// The loudest any sound may peak: -1 dBFS, so that the converters of a phone or a browser never clip.
inline constexpr float kPeakCeiling = 0.8912509f;

}  // namespace engine::audio
