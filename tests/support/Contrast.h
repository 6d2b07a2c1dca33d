#pragma once
// Contrast of two colours as the accessibility guidelines measure it (1 to 21; text wants at least 4.5),
// and a translucent colour laid over an opaque one, for checks of text against its backplate.
#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace contrast {

inline float Linear(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
inline float Luminance(engine::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
inline float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
inline engine::Color Over(engine::Color top, engine::Color under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1};
}

}  // namespace contrast
