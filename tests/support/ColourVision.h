/*
 * Carries a colour from sRGB to one perceptual distance, in steps that each take the previous
 * one's result. FromColor or FromPixel gives an Rgb of 0 to 1, Simulate alters it for one kind of
 * vision and returns gamma-coded sRGB again, ToLab turns that into a Lab, and DeltaE2000 compares
 * two of them. Apart runs the chain for a pair, with both colours put through the same Vision. The
 * functions keep no state beyond constant tables.
 */
#pragma once
// How colours look to people with a colour-vision deficiency, and how far apart two colours are: the
// simulation matrices of Machado, Oliveira and Fernandes (2009) at full severity for protanopia,
// deuteranopia and tritanopia, applied to linear sRGB, and the CIEDE2000 colour difference in CIELAB
// (D65). A difference of about 2 is just visible; the UI wants pairs that carry meaning 15 or more apart.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace colourvision {

enum class Vision { Typical, Protanopia, Deuteranopia, Tritanopia };

inline const std::vector<Vision>& AllVisions() {
    static const std::vector<Vision> all{Vision::Typical, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};
    return all;
}

inline std::string NameOf(Vision v) {
    switch (v) {
    case Vision::Typical: return "typical";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
    }
    return "?";
}

// Expects c in 0 to 1. The straight piece near black avoids the power curve's steep start.
inline double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
inline double ToGamma(double c) {
    // Simulate can hand in values outside 0 to 1, because its matrices have negative entries: pure
    // red under protanopia gives a blue of -0.003882, which becomes 0 here.
    c = std::min(1.0, std::max(0.0, c));
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

struct Rgb {
    double r = 0, g = 0, b = 0;  // sRGB, 0 to 1
};

// Alpha is dropped, so a translucent colour has to be blended onto its background before it comes
// here.
inline Rgb FromColor(engine::Color c) { return {c.r, c.g, c.b}; }
inline Rgb FromPixel(const std::uint8_t* p) { return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0}; }

inline Rgb Simulate(const Rgb& c, Vision v) {
    using M = std::array<std::array<double, 3>, 3>;
    // Each row of the three matrices sums to 1 within rounding, so greys stay as they are. A
    // changed entry has to keep that sum.
    static const M kProtan{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const M kDeutan{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static const M kTritan{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    if (v == Vision::Typical) return c;
    const M& m = v == Vision::Protanopia ? kProtan : v == Vision::Deuteranopia ? kDeutan : kTritan;
    const double l[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    double out[3];
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2];
    return {ToGamma(out[0]), ToGamma(out[1]), ToGamma(out[2])};
}

struct Lab {
    double L = 0, a = 0, b = 0;
};

inline Lab ToLab(const Rgb& c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // Cube root with a straight piece near zero. Black gives f = 16/116, so L comes out as 116 *
    // 16/116 - 16 = 0.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIEDE2000 (Sharma, Wu and Dalal's formulation), kL = kC = kH = 1.
inline double DeltaE2000(const Lab& p, const Lab& q) {
    const double pi = 3.14159265358979323846;
    const double deg = pi / 180;
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cBar = (c1 + c2) / 2;
    const double c7 = std::pow(cBar, 7);
    // Stretches the a axis for dull colours: the factor is 0.5 at zero chroma, about 0.15 at 25,
    // and nears 0 for vivid ones. Both colours share it, as it comes from their mean chroma.
    const double gFactor = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + gFactor) * p.a, a2 = (1 + gFactor) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        double h = std::atan2(b, a) / deg;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = c2p - c1p;
    double dh = 0;
    // A grey has no hue, so the hue difference stays 0 when either chroma is 0. Otherwise it takes
    // the short way round: 350 to 20 gives -330, then 30.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(dh / 2 * deg);
    const double lBar = (p.L + q.L) / 2, cBarP = (c1p + c2p) / 2;
    // With a grey in the pair this sum is simply the other colour's hue, since the grey's counts
    // as 0.
    double hBar = h1 + h2;
    if (c1p * c2p != 0) {
        hBar = (h1 + h2) / 2;
        // Moves the mean to the short side of the circle: 350 and 20 average 185, which becomes 5;
        // 10 and 340 average 175, which becomes 355.
        if (std::abs(h1 - h2) > 180) hBar += h1 + h2 < 360 ? 180 : -180;
    }
    const double t = 1 - 0.17 * std::cos((hBar - 30) * deg) + 0.24 * std::cos(2 * hBar * deg) +
                     0.32 * std::cos((3 * hBar + 6) * deg) - 0.20 * std::cos((4 * hBar - 63) * deg);
    const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
    const double cp7 = std::pow(cBarP, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
    const double sc = 1 + 0.045 * cBarP;
    const double sh = 1 + 0.015 * cBarP * t;
    // Couples chroma and hue differences for strong blues: dTheta peaks at 30 where the mean hue
    // is 275 and fades quickly to either side.
    const double rt = -std::sin(2 * dTheta * deg) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// How far apart two colours look to someone with `vision`.
inline double Apart(const Rgb& x, const Rgb& y, Vision v) { return DeltaE2000(ToLab(Simulate(x, v)), ToLab(Simulate(y, v))); }

}  // namespace colourvision
