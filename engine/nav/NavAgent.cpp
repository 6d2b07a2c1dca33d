#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/nav/NavSurface.h"
#include "engine/nav/detail/NavSurfaceImpl.h"

namespace engine {
namespace {

using navdetail::NavLocation;

// Closer than this to the stopping point counts as there.
constexpr float kArriveEpsilon = 1e-4f;
// A step that ends further than this from where it aimed was blocked; the path is planned again.
// Smaller misses are rounding at polygon edges.
constexpr float kBlockedTolerance = 0.05f;
// After a rebuild the nearest walkable point is searched up to 16x the query extents away.
constexpr int kRebuildWidenings = 2;
// Destinations are put onto the surface within 4x the query extents.
constexpr int kDestinationWidenings = 1;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(const Vec3& a, const Vec3& b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
bool sameBits(const Quat& a, const Quat& b) {
    return sameBits(a.w, b.w) && sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}
// +0, not -0: a step would write +0 over a -0.
bool positiveZero(float v) { return v == 0.0f && !std::signbit(v); }
// Negative or non-finite tuning values count as zero.
float nonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

}  // namespace

NavAgent::NavAgent(const NavAgentParams& params) : params_(params) {}

void NavAgent::setSurface(std::shared_ptr<const NavSurface> surface) {
    if (surface.get() == boundTo_ && !surface_.expired()) return;
    surface_ = surface;
    boundTo_ = surface.get();
    placed_ = false;
    polyRef_ = 0;
    if (hasDestination_) pending_ = true;
}

bool NavAgent::place(const NavSurface& surface, const Vec3& position, int widenings) {
    NavLocation at;
    if (!surface.impl_->snap(position, widenings, at)) return false;
    position_ = at.point;
    polyRef_ = at.ref;
    placed_ = true;
    seenVersion_ = surface.version();
    return true;
}

bool NavAgent::warp(const Vec3& position) {
    if (!finite(position)) return false;
    const NavSurface* surface = liveSurface();
    if (surface && surface->isBuilt()) {
        if (!place(*surface, position, 0)) return false;
    } else {
        position_ = position;
        placed_ = false;
    }
    speed_ = 0.0f;
    velocity_ = Vec3{0.0f};
    if (hasDestination_) pending_ = true;
    return true;
}

void NavAgent::teleport(const Vec3& position) {
    if (!finite(position)) return;
    position_ = position;
    placed_ = false;
    speed_ = 0.0f;
    velocity_ = Vec3{0.0f};
    if (hasDestination_) pending_ = true;
}

bool NavAgent::setDestination(const Vec3& target) {
    if (!finite(target)) return false;
    const NavSurface* surface = liveSurface();
    Vec3 snapped = target;
    if (surface && surface->isBuilt()) {
        NavLocation at;
        if (!surface->impl_->snap(target, kDestinationWidenings, at)) return false;
        snapped = at.point;
    }
    requested_ = target;
    destination_ = snapped;
    hasDestination_ = true;
    pending_ = true;
    return true;
}

void NavAgent::resetPath() {
    hasDestination_ = false;
    pending_ = false;
    path_ = {};
    legs_.clear();
    nextCorner_ = 0;
    speed_ = 0.0f;
    velocity_ = Vec3{0.0f};
}

void NavAgent::setStopped(bool stopped) {
    stopped_ = stopped;
    if (stopped) {
        speed_ = 0.0f;
        velocity_ = Vec3{0.0f};
    }
}

void NavAgent::step(float dt) {
    const NavSurface* surface = liveSurface();
    if (!surface || !surface->isBuilt()) {
        if (placed_) {
            placed_ = false;
            if (hasDestination_) pending_ = true;
        }
        speed_ = 0.0f;
        velocity_ = Vec3{0.0f};
        return;
    }
    // Placing and planning happen even while time stands still; only walking needs time.
    if (!placed_ || surface->version() != seenVersion_) {
        const bool rebuilt = placed_;
        if (!place(*surface, position_, rebuilt ? kRebuildWidenings : 0)) {
            placed_ = false;
            speed_ = 0.0f;
            velocity_ = Vec3{0.0f};
            return;
        }
        if (hasDestination_) pending_ = true;
    }
    if (hasDestination_ && pending_) planPath(*surface);
    if (std::isfinite(dt) && dt > 0.0f) move(*surface, dt);
}

void NavAgent::planPath(const NavSurface& surface) {
    pending_ = false;
    nextCorner_ = 0;
    NavLocation end;
    if (!surface.impl_->snap(requested_, kDestinationWidenings, end)) {
        path_ = {};
        legs_.clear();
        speed_ = 0.0f;
        velocity_ = Vec3{0.0f};
        return;
    }
    destination_ = end.point;
    NavLocation start;
    start.ref = static_cast<dtPolyRef>(polyRef_);
    start.point = position_;
    path_ = surface.impl_->plan(start, end);
    // The legs between corners, as remainingDistance() would measure them on every step.
    legs_.assign(path_.corners.size(), 0.0f);
    for (std::size_t i = 1; i < path_.corners.size(); ++i)
        legs_[i] = glm::length(path_.corners[i] - path_.corners[i - 1]);
    if (!path_.valid()) {
        speed_ = 0.0f;
        velocity_ = Vec3{0.0f};
        return;
    }
    nextCorner_ = 1;  // corner 0 is where the agent stands
}

void NavAgent::move(const NavSurface& surface, float dt) {
    if (stopped_ || !path_.valid() || nextCorner_ >= path_.corners.size()) {
        speed_ = 0.0f;
        velocity_ = Vec3{0.0f};
        return;
    }
    const float toStop = remainingDistance() - nonNegative(params_.stoppingDistance);
    if (toStop <= kArriveEpsilon) {
        speed_ = 0.0f;
        velocity_ = Vec3{0.0f};
        return;
    }
    const float accel = nonNegative(params_.acceleration);
    float target = nonNegative(params_.speed);
    // Highest speed from which the acceleration can still brake to a stop at the stopping point.
    if (params_.autoBraking) target = std::min(target, std::sqrt(2.0f * accel * toStop));
    speed_ = target < speed_ ? target : std::min(target, speed_ + accel * dt);
    float travel = std::min(speed_ * dt, toStop);
    if (travel <= 0.0f) {
        velocity_ = Vec3{0.0f};
        return;
    }

    const Vec3 start = position_;
    Vec3 heading{0.0f};
    NavLocation at;
    at.ref = static_cast<dtPolyRef>(polyRef_);
    at.point = position_;
    while (travel > 0.0f && nextCorner_ < path_.corners.size()) {
        const Vec3 corner = path_.corners[nextCorner_];
        const Vec3 d = corner - at.point;
        const float len = glm::length(d);
        Vec3 aim = corner;
        bool reached = true;
        if (len > travel) {
            aim = at.point + d * (travel / len);
            reached = false;
            travel = 0.0f;
        } else {
            travel -= len;
        }
        if (len > 1e-6f) heading = d / len;
        at = surface.impl_->moveAlong(at, aim);
        const float ex = at.point.x - aim.x;
        const float ez = at.point.z - aim.z;
        if (ex * ex + ez * ez > kBlockedTolerance * kBlockedTolerance) {
            pending_ = true;  // something is in the way the plan did not know; plan again next step
            break;
        }
        if (reached) {
            // Corners lie on polygon edges, where the walk can stop a hair short; stand on the corner
            // itself so that the destination is reached exactly.
            at.point = {aim.x, at.point.y, aim.z};
            ++nextCorner_;
        }
    }
    position_ = at.point;
    polyRef_ = at.ref;
    velocity_ = (position_ - start) / dt;
    // Standing exactly on a corner can add a few millimetres; that is not speed.
    const float moved = glm::length(velocity_);
    if (moved > speed_ && moved > 0.0f) velocity_ *= speed_ / moved;
    turn(heading, dt);
}

void NavAgent::turn(const Vec3& direction, float dt) {
    const Vec3 flat{direction.x, 0.0f, direction.z};
    if (glm::length(flat) < 1e-6f) return;
    const float maxDegrees = nonNegative(params_.angularSpeed) * dt;
    // A pure function of these three: the same inputs as last time give the same heading.
    if (turnMemo_.valid && sameBits(flat, turnMemo_.flat) && sameBits(rotation_, turnMemo_.from) &&
        sameBits(maxDegrees, turnMemo_.maxDegrees)) {
        rotation_ = turnMemo_.to;
        return;
    }
    turnMemo_.flat = flat;
    turnMemo_.from = rotation_;
    turnMemo_.maxDegrees = maxDegrees;
    const Quat target = math::lookRotation(flat);
    if (turnLimit_.clearlyWithin(rotation_, target, maxDegrees)) {
        rotation_ = target;
    } else {
        const float angle = math::angleBetween(rotation_, target);
        if (angle <= maxDegrees) {
            rotation_ = target;
        } else if (maxDegrees > 0.0f) {
            rotation_ = math::slerp(rotation_, target, maxDegrees / angle);
        }
    }
    turnMemo_.to = rotation_;
    turnMemo_.valid = true;
}

std::vector<Vec3> NavAgent::pathCorners() const {
    std::vector<Vec3> out;
    if (!hasPath()) return out;
    out.push_back(position_);
    for (std::size_t i = nextCorner_; i < path_.corners.size(); ++i) out.push_back(path_.corners[i]);
    return out;
}

float NavAgent::remainingDistance() const {
    if (pathPending()) return std::numeric_limits<float>::infinity();
    if (!path_.valid()) return 0.0f;
    const std::size_t n = path_.corners.size();
    if (nextCorner_ >= n) return 0.0f;
    // Summed from here to the end in path order, the same additions as measuring every leg afresh.
    float sum = glm::length(path_.corners[nextCorner_] - position_);
    for (std::size_t i = nextCorner_ + 1; i < n; ++i) sum += legs_[i];
    return sum;
}

bool NavAgent::atRest() const {
    if (!positiveZero(speed_) || !positiveZero(velocity_.x) || !positiveZero(velocity_.y) ||
        !positiveZero(velocity_.z) || (hasDestination_ && pending_) || !onSurfaceAsPlaced())
        return false;
    // The order of move()'s early returns.
    if (stopped_ || !path_.valid() || nextCorner_ >= path_.corners.size()) return true;
    return remainingDistance() - nonNegative(params_.stoppingDistance) <= kArriveEpsilon;
}

bool NavAgent::hasArrived() const {
    return hasPath() && remainingDistance() <= nonNegative(params_.stoppingDistance) + kArriveEpsilon;
}

}  // namespace engine
