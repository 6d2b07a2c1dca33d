#include "engine/nav/detail/NavTurnLimit.h"

#include <cmath>
#include <cstring>

namespace engine::navdetail {

bool NavTurnLimit::clearlyWithin(const Quat& from, const Quat& to, float maxDegrees) {
    // Unit quaternions `angle` apart have |dot| = cos(angle / 2). At a dot of cos(maxDegrees / 4)
    // or more they are at most half the allowed turn apart: far enough from the limit that the
    // rounding angleBetween() adds (normalising both, acos) cannot carry them past it. A turn too
    // small to leave that room is left to angleBetween().
    if (std::memcmp(&maxDegrees, &limitFor_, sizeof maxDegrees) != 0) {
        limitFor_ = maxDegrees;
        const double quarter = static_cast<double>(maxDegrees) * 0.25 * (3.14159265358979323846 / 180.0);
        const double cosQuarter = std::cos(quarter);
        minDot_ = std::isfinite(cosQuarter) && 1.0 - cosQuarter >= 1e-5 ? static_cast<float>(cosQuarter + 4e-6) : 2.0f;
    }
    return std::fabs(glm::dot(from, to)) >= minDot_;
}

}  // namespace engine::navdetail
