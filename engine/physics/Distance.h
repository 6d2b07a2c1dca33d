#pragma once
// Closest-distance helpers the overlap tests are built from. Boxes here are axis aligned and centered on
// the origin (callers move the other shape into the box's frame first).
#include "engine/math/Math.h"

namespace engine::geometry {

// Point of segment a-b closest to p (a == b is allowed).
Vec3 closestPointOnSegment(const Vec3& p, const Vec3& a, const Vec3& b);

float pointSegmentDistanceSq(const Vec3& p, const Vec3& a, const Vec3& b);

// Squared distance between segments p1-q1 and p2-q2; either may be a single point.
float segmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2);

// Squared distance from p to the box [-h, h]; zero inside.
float pointBoxDistanceSq(const Vec3& p, const Vec3& h);

// Whether segment a-b has a point inside (or on) the box [-h, h].
bool segmentIntersectsBox(const Vec3& a, const Vec3& b, const Vec3& h);

// Squared distance from segment a-b to the box [-h, h]; zero if they meet.
float segmentBoxDistanceSq(const Vec3& a, const Vec3& b, const Vec3& h);

}  // namespace engine::geometry
