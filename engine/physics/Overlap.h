#pragma once
// Overlap tests for every pair of trigger volumes. Volumes are closed, and a gap of at most kContactSlop
// still counts as touching, so shapes placed exactly side by side meet despite rounding.
#include "engine/physics/Primitives.h"

namespace engine {

inline constexpr float kContactSlop = 1e-5f;

bool overlaps(const Sphere& a, const Sphere& b);
bool overlaps(const Sphere& s, const Obb& box);
bool overlaps(const Obb& a, const Obb& b);
bool overlaps(const Capsule& c, const Sphere& s);
bool overlaps(const Capsule& a, const Capsule& b);
bool overlaps(const Capsule& c, const Obb& box);

inline bool overlaps(const Obb& box, const Sphere& s) { return overlaps(s, box); }
inline bool overlaps(const Sphere& s, const Capsule& c) { return overlaps(c, s); }
inline bool overlaps(const Obb& box, const Capsule& c) { return overlaps(c, box); }

bool overlaps(const WorldShape& a, const WorldShape& b);

// Smallest axis-aligned box holding the volume.
Aabb boundsOf(const Sphere& s);
Aabb boundsOf(const Obb& box);
Aabb boundsOf(const Capsule& c);
Aabb boundsOf(const WorldShape& shape);

}  // namespace engine
