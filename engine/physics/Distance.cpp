/*
 * Computes closest points and squared distances between points, segments and origin-centered
 * boxes. Results stay squared, so no square root is taken and callers compare them with a squared
 * reach. The segment-to-box distance combines the others: an intersection test first, then both
 * segment ends, then the twelve box edges.
 */
#include "engine/physics/Distance.h"

#include <algorithm>
#include <cmath>

namespace engine::geometry {

namespace {
// Compared with squared lengths: a segment of length 1e-6 or less is treated as a point, which
// keeps the divisions by squared length away from zero.
constexpr float kTinyLengthSq = 1e-12f;
}

Vec3 closestPointOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float lenSq = glm::dot(ab, ab);
    if (lenSq <= kTinyLengthSq) return a;
    // Clamping keeps the projection on the segment. For a = (0, 0, 0), b = (4, 0, 0) and p = (6,
    // 3, 0), 24 / 16 = 1.5 becomes 1, so b is the closest point.
    const float t = std::clamp(glm::dot(p - a, ab) / lenSq, 0.0f, 1.0f);
    return a + ab * t;
}

float pointSegmentDistanceSq(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 d = p - closestPointOnSegment(p, a, b);
    return glm::dot(d, d);
}

float segmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTinyLengthSq && e <= kTinyLengthSq) {
        // Both are points.
    } else if (a <= kTinyLengthSq) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTinyLengthSq) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Nearly parallel segments: any s works as a start; the clamping below finds the closest pair.
            s = denom > 1e-6f * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // This t is the best one for the chosen s. If it falls outside the segment it is moved
            // to the nearer end, and s must then be worked out again for that end, or the pair
            // would not be the closest.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

float pointBoxDistanceSq(const Vec3& p, const Vec3& h) {
    float sq = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Negative while p lies between the two faces of this axis, which then adds nothing. For h
        // = (1, 1, 1) and p = (3, 0, 2) the sum is 4 + 0 + 1 = 5.
        const float excess = std::fabs(p[i]) - h[i];
        if (excess > 0.0f) sq += excess * excess;
    }
    return sq;
}

bool segmentIntersectsBox(const Vec3& a, const Vec3& b, const Vec3& h) {
    const Vec3 d = b - a;
    // tMin to tMax is the stretch of the segment between the face planes of the axes handled so
    // far; once it is empty, the segment misses the box.
    float tMin = 0.0f;
    float tMax = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these faces the segment never crosses them, so its start decides and the
        // division by d[i] is avoided.
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-h[i] - a[i]) * inv;
        float t2 = (h[i] - a[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    return true;
}

float segmentBoxDistanceSq(const Vec3& a, const Vec3& b, const Vec3& h) {
    if (segmentIntersectsBox(a, b, h)) return 0.0f;
    // Apart, the closest pair has a segment end on one side or a box edge on the other: a closest
    // point inside a face can always slide, at the same distance, to an end or to that face's edge.
    float best = std::min(pointBoxDistanceSq(a, h), pointBoxDistanceSq(b, h));
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        // The two bits of `corner` pick the sides on u and v, giving the four edges along `axis`.
        // For axis 0, corner 1 is the edge at +h.y and -h.z.
        for (int corner = 0; corner < 4; ++corner) {
            Vec3 e0;
            e0[u] = (corner & 1) ? h[u] : -h[u];
            e0[v] = (corner & 2) ? h[v] : -h[v];
            e0[axis] = -h[axis];
            Vec3 e1 = e0;
            e1[axis] = h[axis];
            best = std::min(best, segmentSegmentDistanceSq(a, b, e0, e1));
        }
    }
    return best;
}

}  // namespace engine::geometry
