#pragma once
// Checks the content targets share on values a reader returned.
#include <cmath>
#include <string>

#include "engine/math/Math.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

inline void RequireColour(const engine::Color& c, const std::string& what) {
    for (float v : {c.r, c.g, c.b, c.a}) Require(v >= 0 && v <= 1, what + ": a colour channel outside 0 to 1");
}

inline bool Finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace fuzz
