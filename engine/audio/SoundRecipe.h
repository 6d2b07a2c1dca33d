#pragma once
// What the synthesiser renders: a sound described as data. A cue is a few layers (an oscillator or noise
// shaped by an envelope and a filter) mixed and scaled to the loudness of its kind; a tune is tracks of
// notes played by instruments, each instrument a set of layers whose pitch follows the note.
//
// Everything here is plain values with defaults; content/ reads them from the designers' files.
#include <string>
#include <vector>

namespace engine::audio {

enum class Wave {
    Sine,
    Triangle,
    Square,   // band-limited
    Saw,      // band-limited
    Noise,    // white
    Crackle,  // sparse short noise bursts (a sizzle, a shaker)
};

enum class FilterType { None, LowPass, HighPass, BandPass };

struct Envelope {
    float attack = 0.005f;  // seconds from silence to full, a smooth (raised-cosine) rise
    float hold = 0.0f;      // seconds at full
    float decay = 0.2f;     // seconds from full to the sustain level
    float sustain = 0.0f;   // level held until the release (0: the layer ends with its decay)
    float release = 0.05f;  // seconds from the sustain level to silence
    float curve = 2.5f;     // shape of decay and release: 1 linear, higher falls faster at first
};

struct Filter {
    FilterType type = FilterType::None;
    float cutoff = 2000.0f;     // Hz at the layer's start
    float cutoffEnd = 0.0f;     // Hz at its end (exponential sweep); 0: no sweep
    float resonance = 0.707f;   // Q
};

struct Layer {
    Wave wave = Wave::Sine;
    float start = 0.0f;          // seconds after the sound (or the note) begins
    float frequency = 440.0f;    // Hz; in an instrument, a ratio to the note's frequency
    float frequencyEnd = 0.0f;   // Hz (or ratio) reached after `glide` seconds, exponentially; 0: steady
    float glide = 0.0f;
    float vibratoRate = 0.0f;    // Hz
    float vibratoDepth = 0.0f;   // semitones
    float fmRatio = 0.0f;        // a sine modulator at this ratio of the frequency; 0: none
    float fmIndex = 0.0f;        // modulation index at the start...
    float fmDecay = 0.2f;        // ...falling to none over this many seconds (bells, plucks)
    float density = 60.0f;       // Crackle: bursts per second
    float gain = 1.0f;           // linear, relative to the other layers
    float sustainTime = 0.0f;    // seconds the sustain level lasts in a cue (notes hold for their length)
    Envelope envelope;
    Filter filter;
};

struct Echo {
    float delay = 0.0f;     // seconds; 0: none
    float feedback = 0.0f;  // 0 to below 1
    float mix = 0.0f;       // share of the echoes in the output
    float damping = 0.3f;   // low-pass on each repeat, 0 none to below 1
};

// One sound, rendered once at start.
struct CueRecipe {
    std::string name;
    std::vector<Layer> layers;
    Echo echo;
    float loudness = -20.0f;    // the level its kind is set to (see Loudness.h)
    bool loop = false;          // a seamless loop of `length` seconds (a sizzle)
    float length = 0.0f;        // a loop's period; a one-shot ends when its last layer and echo do
    float crossfade = 0.08f;    // a loop's seam is a crossfade this long
};

// A note of a track: a pitch (or several, a chord) from `beat` for `beats`.
struct Note {
    double beat = 0;
    double beats = 1;
    std::vector<float> frequencies;  // Hz; empty: a rest
    float gain = 1.0f;               // linear accent
};

struct Instrument {
    std::string name;
    std::vector<Layer> layers;  // frequencies are ratios to the note's pitch
};

struct Track {
    std::string instrument;
    float gain = 1.0f;
    float pan = 0.0f;  // reserved for a stereo mix; the mix is mono today
    std::vector<Note> notes;
};

// A tune that loops without a seam: tracks of notes over `bars` bars, echoes and tails carried round.
struct TuneRecipe {
    std::string name;
    float tempo = 100.0f;  // beats per minute
    int beatsPerBar = 4;
    int bars = 8;
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;
    Echo echo;
    float loudness = -24.0f;

    double beatSeconds() const { return 60.0 / tempo; }
    double lengthSeconds() const { return beatSeconds() * beatsPerBar * bars; }
};

// Seconds from a layer's start to the end of its release.
float layerDuration(const Layer& layer);

}  // namespace engine::audio
