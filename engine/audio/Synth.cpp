#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string_view>

#include "engine/audio/Loudness.h"

namespace engine::audio {

float layerDuration(const Layer& layer) {
    const Envelope& e = layer.envelope;
    float d = std::max(0.0f, e.attack) + std::max(0.0f, e.hold) + std::max(0.0f, e.decay);
    if (e.sustain > 0) d += std::max(0.0f, layer.sustainTime) + std::max(0.0f, e.release);
    return d;
}

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Envelopes, glides and filter sweeps move once a block and are interpolated inside it: smooth to the
// ear (0.7 ms at 44.1 kHz) and far cheaper than a power and a tangent per sample.
constexpr int kBlock = 32;
constexpr int kSineBits = 12;
constexpr int kSineSize = 1 << kSineBits;

const std::array<float, kSineSize + 1>& sineTable() {
    static const std::array<float, kSineSize + 1> table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
        return t;
    }();
    return table;
}

// Sine of a phase in turns held in 32 bits (wrapping is free).
inline float sineOf(std::uint32_t phase) {
    const auto& t = sineTable();
    const std::uint32_t index = phase >> (32 - kSineBits);
    const float frac = static_cast<float>(phase & ((1u << (32 - kSineBits)) - 1)) * (1.0f / (1u << (32 - kSineBits)));
    return t[index] + (t[index + 1] - t[index]) * frac;
}

inline std::uint32_t phaseStep(double frequency, int rate) {
    const double turns = std::clamp(frequency / rate, 0.0, 0.49);
    return static_cast<std::uint32_t>(turns * 4294967296.0);
}

// The band-limiting correction of a step in a waveform (PolyBLEP), t and dt in turns.
inline float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    // Uniform in [-1, 1).
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    float unit() { return (next() + 1.0f) * 0.5f; }
};

std::uint32_t seedOf(std::string_view name, std::uint32_t salt) {
    std::uint32_t h = 2166136261u ^ salt;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h ? h : 1u;
}

// A state-variable filter (the trapezoidal form: stable under sweeps, no blow-up at high cutoffs).
struct Svf {
    FilterType type = FilterType::None;
    float k = 1.414f, a1 = 0, a2 = 0, a3 = 0;
    float ic1 = 0, ic2 = 0;
    void tune(float cutoff, float resonance, int rate) {
        const float fc = std::clamp(cutoff, 10.0f, 0.45f * static_cast<float>(rate));
        const float g = std::tan(static_cast<float>(std::numbers::pi) * fc / static_cast<float>(rate));
        k = 1.0f / std::max(0.1f, resonance);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float step(float v0) {
        const float v3 = v0 - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        switch (type) {
            case FilterType::LowPass: return v2;
            case FilterType::BandPass: return v1 * k;  // unity gain at the centre
            case FilterType::HighPass: return v0 - k * v1 - v2;
            case FilterType::None: break;
        }
        return v0;
    }
};

float envelopeAt(const Envelope& e, float sustainTime, float t) {
    if (t < 0) return 0;
    const float attack = std::max(0.0f, e.attack);
    if (t < attack) return 0.5f - 0.5f * std::cos(static_cast<float>(std::numbers::pi) * t / attack);
    t -= attack;
    if (t < e.hold) return 1.0f;
    t -= std::max(0.0f, e.hold);
    const float sustain = std::clamp(e.sustain, 0.0f, 1.0f);
    const float curve = std::max(0.1f, e.curve);
    if (t < e.decay) return sustain + (1.0f - sustain) * std::pow(1.0f - t / e.decay, curve);
    t -= std::max(0.0f, e.decay);
    if (sustain <= 0) return 0;
    if (t < sustainTime) return sustain;
    t -= std::max(0.0f, sustainTime);
    if (t < e.release) return sustain * std::pow(1.0f - t / e.release, curve);
    return 0;
}

// Where layers' samples go: one bus at the full rate and one each at a half and a quarter of it (for
// layers that need no more, see decimationFor), summed and interpolated up once at the end. Either a
// plain buffer (a cue) or one period of a loop, written round its end.
class Mix {
public:
    static constexpr int kRates = 3;  // decimation 1, 2, 4
    Mix(std::size_t frames, bool wrap) : frames_(frames), wrap_(wrap) {
        for (int r = 0; r < kRates; ++r) {
            const std::size_t d = std::size_t{1} << r;
            bus_[r].assign(wrap ? frames / d : frames / d + 2, 0.0f);
        }
    }
    // Adds `count` samples from `index` on, both at the rate of `decimation`.
    void add(int decimation, long long index, const float* v, int count) {
        std::vector<float>& out = bus_[decimation == 4 ? 2 : decimation == 2 ? 1 : 0];
        used_[decimation == 4 ? 2 : decimation == 2 ? 1 : 0] = true;
        const auto n = static_cast<long long>(out.size());
        if (n == 0) return;
        if (wrap_) {
            index %= n;
            if (index < 0) index += n;
            for (int i = 0; i < count; ++i) {
                out[static_cast<std::size_t>(index)] += v[i];
                if (++index == n) index = 0;
            }
            return;
        }
        for (int i = 0; i < count; ++i, ++index)
            if (index >= 0 && index < n) out[static_cast<std::size_t>(index)] += v[i];
    }
    std::vector<float> finish() {
        std::vector<float> out = std::move(bus_[0]);
        out.resize(frames_, 0.0f);
        for (int r = 1; r < kRates; ++r) {
            if (!used_[r]) continue;
            const std::vector<float>& low = bus_[r];
            const std::size_t d = std::size_t{1} << r, m = low.size();
            const float step = 1.0f / static_cast<float>(d);
            std::size_t k = 0, sub = 0;
            for (std::size_t j = 0; j < frames_ && k < m; ++j) {
                const float next = k + 1 < m ? low[k + 1] : (wrap_ ? low[0] : 0.0f);
                out[j] += low[k] + (next - low[k]) * (static_cast<float>(sub) * step);
                if (++sub == d) sub = 0, ++k;
            }
        }
        return out;
    }

private:
    std::size_t frames_;
    bool wrap_;
    std::vector<float> bus_[kRates];
    bool used_[kRates] = {true, false, false};
};

// The highest frequency a layer holds with any strength (Hz), or infinity for noise and bright waves
// that no low-pass tames.
double highestFrequency(const Layer& l, double f0, double f1) {
    double f = std::max(f0, f1);
    if (l.vibratoDepth > 0) f *= std::pow(2.0, l.vibratoDepth / 12.0);
    double content = std::numeric_limits<double>::infinity();
    if (l.wave == Wave::Sine) content = l.fmRatio > 0 && l.fmIndex > 0 ? f * (l.fmRatio * (l.fmIndex + 1.0) + 1.0) : f;
    if (l.wave == Wave::Triangle) content = f * 5.0;  // the seventh harmonic is 34 dB down
    if (l.filter.type == FilterType::LowPass) content = std::min(content, 2.0 * std::max(l.filter.cutoff, l.filter.cutoffEnd));
    return content;
}

// A layer whose sound lies far below the Nyquist frequency (a low-passed pad, a bass) is rendered at a
// half or a quarter of the rate and interpolated up. The interpolation leaves images of each frequency f
// mirrored about the lower rate: at a half rate they fall above 20 kHz for what lies under a sixteenth
// of the rate, at a quarter rate 45 dB down for what lies under a sixty-fourth.
int decimationFor(double highest, int rate) {
    if (highest * 64.0 <= rate) return 4;
    if (highest * 16.0 <= rate) return 2;
    return 1;
}

void renderLayer(const Layer& layer, double pitch, double startSeconds, float noteSeconds, float gain, int fullRate,
                 std::uint32_t seed, Mix& target) {
    Layer l = layer;
    const Envelope& e = l.envelope;
    if (noteSeconds > 0 && e.sustain > 0)
        l.sustainTime = std::max(0.0f, noteSeconds - std::max(0.0f, e.attack) - std::max(0.0f, e.hold) - std::max(0.0f, e.decay));
    const float duration = layerDuration(l);
    const double f0 = l.frequency * pitch;
    const double f1 = l.frequencyEnd > 0 ? l.frequencyEnd * pitch : f0;
    const int decimation = decimationFor(highestFrequency(l, f0, f1), fullRate);
    const int rate = fullRate / decimation;
    const auto frames = static_cast<long long>(std::ceil(duration * rate));
    if (frames <= 0) return;
    const long long first = std::llround((startSeconds + l.start) * rate);
    const float totalGain = gain * l.gain;

    Noise noise(seed);
    Svf filter;
    filter.type = l.filter.type;
    float burst = 0;
    const float burstFall = std::exp(-1.0f / (0.0016f * rate));
    const float burstChance = l.density / static_cast<float>(rate);
    std::uint32_t phase = 0, modPhase = 0;
    if (l.wave == Wave::Sine || l.wave == Wave::Triangle) phase = 0;  // starts at a zero crossing
    const float inv = 1.0f / static_cast<float>(rate);

    float envStart = envelopeAt(e, l.sustainTime, 0);
    for (long long b = 0; b < frames; b += kBlock) {
        const int count = static_cast<int>(std::min<long long>(kBlock, frames - b));
        const float t0 = static_cast<float>(b) * inv;
        const float t1 = static_cast<float>(b + count) * inv;
        const float envEnd = envelopeAt(e, l.sustainTime, t1);
        double freq = f0;
        if (f1 != f0 && l.glide > 0) freq = f0 * std::pow(f1 / f0, std::min(1.0, static_cast<double>(t0) / l.glide));
        else if (f1 != f0) freq = f1;
        if (l.vibratoDepth > 0 && l.vibratoRate > 0)
            freq *= std::pow(2.0, l.vibratoDepth / 12.0 * std::sin(kTwoPi * l.vibratoRate * t0));
        const std::uint32_t step = phaseStep(freq, rate);
        const float dt = static_cast<float>(step) * (1.0f / 4294967296.0f);
        const std::uint32_t modStep = l.fmRatio > 0 ? phaseStep(freq * l.fmRatio, rate) : 0;
        float index = 0;
        if (l.fmRatio > 0 && l.fmIndex > 0) {
            const float u = l.fmDecay > 0 ? std::clamp(1.0f - t0 / l.fmDecay, 0.0f, 1.0f) : 1.0f;
            index = l.fmIndex * u * u;
        }
        if (filter.type != FilterType::None) {
            float cutoff = l.filter.cutoff;
            if (l.filter.cutoffEnd > 0 && duration > 0)
                cutoff = l.filter.cutoff * std::pow(l.filter.cutoffEnd / l.filter.cutoff, std::min(1.0f, t0 / duration));
            filter.tune(cutoff, l.filter.resonance, rate);
        }
        // One block of the wave, then the filter, then the envelope, each a tight loop of its own.
        float block[kBlock];
        switch (l.wave) {
            case Wave::Sine:
                if (modStep) {
                    const float depth = index * static_cast<float>(1.0 / kTwoPi) * 4294967296.0f;
                    for (int i = 0; i < count; ++i) {
                        const auto offset = static_cast<std::uint32_t>(static_cast<std::int64_t>(sineOf(modPhase) * depth));
                        block[i] = sineOf(phase + offset);
                        phase += step;
                        modPhase += modStep;
                    }
                } else {
                    for (int i = 0; i < count; ++i, phase += step) block[i] = sineOf(phase);
                }
                break;
            case Wave::Triangle:
                for (int i = 0; i < count; ++i, phase += step) {
                    const float t = static_cast<float>(phase) * (1.0f / 4294967296.0f);
                    block[i] = t < 0.25f ? 4.0f * t : (t < 0.75f ? 2.0f - 4.0f * t : 4.0f * t - 4.0f);
                }
                break;
            case Wave::Square:
                for (int i = 0; i < count; ++i, phase += step) {
                    const float t = static_cast<float>(phase) * (1.0f / 4294967296.0f);
                    float t2 = t + 0.5f;
                    if (t2 >= 1.0f) t2 -= 1.0f;
                    block[i] = (t < 0.5f ? 1.0f : -1.0f) + polyBlep(t, dt) - polyBlep(t2, dt);
                }
                break;
            case Wave::Saw:
                for (int i = 0; i < count; ++i, phase += step) {
                    const float t = static_cast<float>(phase) * (1.0f / 4294967296.0f);
                    block[i] = 2.0f * t - 1.0f - polyBlep(t, dt);
                }
                break;
            case Wave::Noise:
                for (int i = 0; i < count; ++i) block[i] = noise.next();
                break;
            case Wave::Crackle:
                for (int i = 0; i < count; ++i) {
                    if (noise.unit() < burstChance) burst = 0.35f + 0.65f * noise.unit();
                    block[i] = noise.next() * burst;
                    burst *= burstFall;
                }
                break;
        }
        if (filter.type != FilterType::None)
            for (int i = 0; i < count; ++i) block[i] = filter.step(block[i]);
        const float envStep = (envEnd - envStart) / static_cast<float>(count);
        float env = envStart * totalGain;
        const float gainStep = envStep * totalGain;
        for (int i = 0; i < count; ++i, env += gainStep) block[i] *= env;
        target.add(decimation, first + b, block, count);
        envStart = envEnd;
    }
}

// Seconds until an echo's repeats have fallen 60 dB (at most 3 s).
double echoTail(const Echo& echo) {
    if (echo.delay <= 0 || echo.mix <= 0) return 0;
    const double fb = std::clamp(static_cast<double>(echo.feedback), 0.0, 0.95);
    const double repeats = fb > 0.001 ? std::ceil(std::log(0.001) / std::log(fb)) : 1.0;
    return std::min(3.0, echo.delay * (repeats + 1));
}

// A feedback delay with a low-pass in its loop. Over a loop the delay line carries on round the end:
// the period is run twice and the second pass kept, so the echoes of the end sound over the start.
void applyEcho(std::vector<float>& samples, const Echo& echo, int rate, bool wrap) {
    if (echo.delay <= 0 || echo.mix <= 0 || samples.empty()) return;
    const auto delay = static_cast<std::size_t>(std::max(1.0, std::round(static_cast<double>(echo.delay) * rate)));
    std::vector<float> line(delay, 0.0f);
    std::size_t at = 0;
    const float fb = std::clamp(echo.feedback, 0.0f, 0.95f);
    const float damp = std::clamp(echo.damping, 0.0f, 0.95f);
    float low = 0;
    const std::vector<float> dry = samples;
    const int passes = wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < dry.size(); ++i) {
            const float delayed = line[at];
            low = delayed * (1.0f - damp) + low * damp;
            line[at] = dry[i] + low * fb;
            if (++at == delay) at = 0;
            if (pass == passes - 1) samples[i] = dry[i] + echo.mix * low;
        }
    }
}

// Scales to the loudness asked for, then down again if that would peak above the ceiling.
void normalise(std::vector<float>& samples, int rate, float loudness, bool loop) {
    SampleBuffer probe{rate, samples};
    const LoudnessReading r = measureLoudness(probe);
    if (r.peak <= 0) return;
    float gain = decibelsToGain(loudness - loudnessOf(r, loop));
    if (r.peak * gain > kPeakCeiling) gain = kPeakCeiling / r.peak;
    for (float& s : samples) s *= gain;
}

void fadeEdges(std::vector<float>& samples, int rate) {
    const auto n = std::min(samples.size() / 2, static_cast<std::size_t>(std::ceil(kEdgeFadeSeconds * rate)));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = 0.5f - 0.5f * std::cos(static_cast<float>(std::numbers::pi) * static_cast<float>(i) / static_cast<float>(n));
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

}  // namespace

double Synth::cueSeconds(const CueRecipe& cue) {
    if (cue.loop) return std::max(0.0f, cue.length);
    double end = 0;
    for (const Layer& l : cue.layers) end = std::max(end, static_cast<double>(l.start) + layerDuration(l));
    return end + echoTail(cue.echo);
}

SampleBuffer Synth::renderCue(const CueRecipe& cue) const {
    SampleBuffer out;
    out.sampleRate = rate_;
    const auto frames = static_cast<std::size_t>(std::ceil(cueSeconds(cue) * rate_));
    if (frames == 0) return out;
    std::uint32_t salt = 0;
    if (!cue.loop) {
        Mix mix(frames, false);
        for (const Layer& l : cue.layers) renderLayer(l, 1.0, 0.0, 0.0f, 1.0f, rate_, seedOf(cue.name, ++salt), mix);
        out.samples = mix.finish();
    } else {
        // A loop's layers sound steadily for the period and a crossfade beyond it; the stretch past the end
        // is then faded into the start (equal power: the two are unrelated noise), so the last sample of
        // the period runs on into the first as any two neighbours do.
        const auto fade = std::min(frames / 2, static_cast<std::size_t>(std::max(0.0f, cue.crossfade) * rate_));
        Mix mix(frames + fade, false);
        const float span = static_cast<float>(frames + fade) / static_cast<float>(rate_);
        for (const Layer& l : cue.layers) {
            Layer layer = l;
            layer.start = 0;
            layer.envelope = Envelope{0.0f, span, 0.0f, 0.0f, 0.0f, 1.0f};
            renderLayer(layer, 1.0, 0.0, 0.0f, 1.0f, rate_, seedOf(cue.name, ++salt), mix);
        }
        const std::vector<float> run = mix.finish();
        out.samples.assign(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(frames));
        for (std::size_t i = 0; i < fade; ++i) {
            const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
            const float in = std::sin(0.5f * static_cast<float>(std::numbers::pi) * u);
            const float outGain = std::cos(0.5f * static_cast<float>(std::numbers::pi) * u);
            out.samples[i] = run[i] * in + run[frames + i] * outGain;
        }
    }
    applyEcho(out.samples, cue.echo, rate_, cue.loop);
    normalise(out.samples, rate_, cue.loudness, cue.loop);
    if (!cue.loop) fadeEdges(out.samples, rate_);
    return out;
}

SampleBuffer Synth::renderTune(const TuneRecipe& tune) const {
    SampleBuffer out;
    out.sampleRate = rate_;
    // A whole number of the quarter-rate bus's samples (a tenth of a millisecond off the tempo at most).
    const auto frames = static_cast<std::size_t>(std::llround(tune.lengthSeconds() * rate_ / 4.0)) * 4;
    if (frames == 0) return out;
    Mix mix(frames, true);
    const double beat = tune.beatSeconds();
    std::uint32_t salt = 0;
    for (const Track& track : tune.tracks) {
        const auto inst = std::find_if(tune.instruments.begin(), tune.instruments.end(),
                                       [&](const Instrument& i) { return i.name == track.instrument; });
        if (inst == tune.instruments.end()) continue;
        for (const Note& note : track.notes) {
            for (float frequency : note.frequencies) {
                for (const Layer& l : inst->layers)
                    renderLayer(l, frequency, note.beat * beat, static_cast<float>(note.beats * beat), track.gain * note.gain,
                                rate_, seedOf(tune.name, ++salt), mix);
            }
        }
    }
    out.samples = mix.finish();
    applyEcho(out.samples, tune.echo, rate_, true);
    normalise(out.samples, rate_, tune.loudness, true);
    return out;
}

SampleBuffer Synth::repitch(const SampleBuffer& buffer, float ratio) {
    SampleBuffer out;
    out.sampleRate = buffer.sampleRate;
    if (buffer.samples.empty() || !(ratio > 0)) return out;
    const std::size_t n = buffer.samples.size();
    const auto frames = static_cast<std::size_t>(std::floor(static_cast<double>(n - 1) / ratio)) + 1;
    out.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * ratio;
        const auto j = static_cast<std::size_t>(at);
        const float frac = static_cast<float>(at - static_cast<double>(j));
        const float a = buffer.samples[j];
        const float b = j + 1 < n ? buffer.samples[j + 1] : 0.0f;
        out.samples[i] = a + (b - a) * frac;
    }
    return out;
}

}  // namespace engine::audio
