/*
 * Compares two box lists by sorting copies on an exact key and walking both in step, which yields
 * the removed and added boxes in key order.
 */
#include "engine/nav/detail/NavBoxDiff.h"

#include <algorithm>
#include <array>

namespace engine::navdetail {
namespace {

using Key = std::array<float, 11>;

// Holds every compared value, so a flipped walkable flag counts as a change, and so does a negated
// quaternion, though it means the same rotation. Values must not be NaN, which would break the
// sort order.
Key keyOf(const NavBox& b) {
    return {b.center.x,     b.center.y,     b.center.z,     b.halfExtents.x,
            b.halfExtents.y, b.halfExtents.z, b.rotation.w,   b.rotation.x,
            b.rotation.y,   b.rotation.z,   b.walkable ? 1.0f : 0.0f};
}

std::vector<NavBox> sorted(std::vector<NavBox> boxes) {
    std::sort(boxes.begin(), boxes.end(), [](const NavBox& a, const NavBox& b) { return keyOf(a) < keyOf(b); });
    return boxes;
}

}  // namespace

NavBoxDiff diffBoxes(const std::vector<NavBox>& before, const std::vector<NavBox>& after) {
    const std::vector<NavBox> a = sorted(before);
    const std::vector<NavBox> b = sorted(after);
    NavBoxDiff diff;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const Key ka = keyOf(a[i]);
        const Key kb = keyOf(b[j]);
        if (ka < kb) {
            diff.removed.push_back(a[i++]);
        } else if (kb < ka) {
            diff.added.push_back(b[j++]);
        } else {
            // One pair is consumed at a time: {A, A, B} against {A, B, C} reports one A removed
            // and C added.
            ++i;
            ++j;
        }
    }
    for (; i < a.size(); ++i) diff.removed.push_back(a[i]);
    for (; j < b.size(); ++j) diff.added.push_back(b[j]);
    return diff;
}

}  // namespace engine::navdetail
