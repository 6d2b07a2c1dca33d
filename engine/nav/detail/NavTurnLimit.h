#pragma once
// Tells cheaply whether one heading is certainly within a turn of another, as math::angleBetween()
// would measure it, so the common case (an agent already facing its way) skips that function's two
// normalisations and its acos. Keeps the threshold of the last turn size asked about.
#include "engine/math/Math.h"

namespace engine::navdetail {

class NavTurnLimit {
public:
    // True only when math::angleBetween(from, to) <= maxDegrees for unit quaternions `from` and `to`
    // (normalised to a few ulps); false also when unsure.
    bool clearlyWithin(const Quat& from, const Quat& to, float maxDegrees);

private:
    float limitFor_ = -1.0f;  // the maxDegrees minDot_ was worked out for
    float minDot_ = 2.0f;
};

}  // namespace engine::navdetail
