/*
 * Maps progress from 0 to 1 onto a curve picked by an Ease value, and converts between those
 * values and their names. Both directions rest on kTable, which is indexed by the enum's number,
 * so its rows must keep the enum's order. evaluateEase() answers the ends itself and calls a curve
 * only for t strictly between 0 and 1. The Back and Elastic curves leave the range 0 to 1 on the
 * way, so callers must cope with results outside it.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;         // overshoot of the Back curves (about 10%)
constexpr float kBackInOut = kBack * 1.525f;

float linear(float t) { return t; }

float inSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
float outSine(float t) { return std::sin(t * kPi * 0.5f); }
float inOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) * 0.5f; }

float inPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
// The same curve as inPow() turned end for end: 1 - inPow(1 - t, n).
float outPow(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
float inOutPow(float t, int n) {
    // The factor 2^(n-1) makes the halves meet at 0.5. For n = 3 and t = 0.5 the first gives 4 *
    // 0.125 = 0.5, and the second 1 - 1 * 0.5 = 0.5.
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                    : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(n)) * 0.5f;
}
float inQuad(float t) { return inPow(t, 2); }
float outQuad(float t) { return outPow(t, 2); }
float inOutQuad(float t) { return inOutPow(t, 2); }
float inCubic(float t) { return inPow(t, 3); }
float outCubic(float t) { return outPow(t, 3); }
float inOutCubic(float t) { return inOutPow(t, 3); }
float inQuart(float t) { return inPow(t, 4); }
float outQuart(float t) { return outPow(t, 4); }
float inOutQuart(float t) { return inOutPow(t, 4); }
float inQuint(float t) { return inPow(t, 5); }
float outQuint(float t) { return outPow(t, 5); }
float inOutQuint(float t) { return inOutPow(t, 5); }

// The exponential curves never reach their end on their own, so the ends are pinned.
float inExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
// Without the pin, t = 1 would give 1 - 2^-10, about 0.999.
float outExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float inOutExpo(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
}

// An arc of the unit circle: t = 0.6 gives 1 - sqrt(0.64) = 0.2. Beyond t = 1 the root would be of
// a negative number and give NaN.
float inCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float outCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float inOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                    : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) * 0.5f;
}

// Dips below zero first: t = 0.5 gives about 0.338 - 0.425 = -0.088. At t = 1 the two terms differ
// by exactly the 1 that is wanted.
float inBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float outBack(float t) {
    // Runs from -1 to 0, which makes the result equal to 1 - inBack(1 - t).
    const float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float inOutBack(float t) {
    const float u = 2.0f * t;
    // `u` covers 0 to 1 in this half and `v` covers -1 to 0 in the other; both halves give 0.5 at
    // the middle.
    if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
    const float v = u - 2.0f;
    return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) * 0.5f;
}

float inElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // The sine repeats every 0.3 of t while the power of two makes it grow. The shift of 10.75
    // puts the sine at -1 when t = 1, so the curve arrives at 1.
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}
float outElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}
float inOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float c = 2.0f * kPi / 4.5f;
    // At t = 0.5 the sine's argument is -1.125 * c, a quarter turn back, so the sine is -1 and
    // both halves give 0.5.
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                    : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) * 0.5f + 1.0f;
}

// Four parabolas that meet at height 1, where t is 1/d, 2/d and 2.5/d; the last one ends there at
// t = 1. This works because n equals d * d.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Moves t to the middle of this arc, where the curve is at its lowest, 0.75. The later
        // arcs do the same with shallower dips.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float inBounce(float t) { return 1.0f - outBounce(1.0f - t); }
float inOutBounce(float t) {
    // Each half runs a whole bounce at double speed and half height: t = 0.25 uses outBounce(0.5)
    // = 0.765625 and gives about 0.117.
    return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + outBounce(2.0f * t - 1.0f)) * 0.5f;
}

struct EaseEntry {
    const char* name;
    float (*fn)(float);
};

// Ease::Count fixes the size: a row too many does not compile, but a missing one leaves a null
// name and function at the end.
constexpr std::array<EaseEntry, static_cast<std::size_t>(Ease::Count)> kTable{{
    {"Linear", linear},
    {"InSine", inSine}, {"OutSine", outSine}, {"InOutSine", inOutSine},
    {"InQuad", inQuad}, {"OutQuad", outQuad}, {"InOutQuad", inOutQuad},
    {"InCubic", inCubic}, {"OutCubic", outCubic}, {"InOutCubic", inOutCubic},
    {"InQuart", inQuart}, {"OutQuart", outQuart}, {"InOutQuart", inOutQuart},
    {"InQuint", inQuint}, {"OutQuint", outQuint}, {"InOutQuint", inOutQuint},
    {"InExpo", inExpo}, {"OutExpo", outExpo}, {"InOutExpo", inOutExpo},
    {"InCirc", inCirc}, {"OutCirc", outCirc}, {"InOutCirc", inOutCirc},
    {"InBack", inBack}, {"OutBack", outBack}, {"InOutBack", inOutBack},
    {"InElastic", inElastic}, {"OutElastic", outElastic}, {"InOutElastic", inOutElastic},
    {"InBounce", inBounce}, {"OutBounce", outBounce}, {"InOutBounce", inOutBounce},
}};

// A value outside the table, Ease::Count included, falls back to the first row, Linear.
const EaseEntry& entry(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kTable.size() ? kTable[i] : kTable[0];
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    // Returns exactly 1 for every curve, so rounding in pow() or cos() cannot leave the end
    // slightly off.
    if (t >= 1.0f) return 1.0f;
    return entry(ease).fn(t);
}

const char* easeName(Ease ease) { return entry(ease).name; }

// The match is exact, upper and lower case included. The row's index is the enum value.
std::optional<Ease> easeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (name == kTable[i].name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine
