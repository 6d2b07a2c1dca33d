#pragma once
// Stateless helpers shared by the actors, the camera states and the labels: the arrival test on the ground
// plane, curve sampling, number abbreviation, colour and angle conversions, and per-frame turns.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
}  // namespace engine

class Utility {
public:
    Utility() = delete;

    enum class Axis : int { X = 0, Y = 1, Z = 2 };

    // Label thresholds, ascending, with their suffixes.
    static inline const std::map<int, std::string> abbrevations{
        {1000, "K"},
        {1000000, "M"},
        {1000000000, "B"},
    };

    // Waits until the animator's current state has played out: always at least one frame, then frame by
    // frame while its normalized time is below 1. Ends as well once the animator is gone or has no
    // controller, since nothing could ever finish then. Await it from another routine.
    static engine::Routine WaitForAnimation(engine::Ref<engine::Animator> anim);

    // Component-wise average; an empty list gives NaN components (zero divided by zero).
    static engine::Color CombineColors(std::span<const engine::Color> aColors);
    // True when the squared distance on the ground plane (x and z) is at most `accuracy`. The accuracy is
    // compared with the squared distance: 0 demands equal x and z, 3 accepts about 1.73 units.
    static bool ComparePosIgnoringY(const engine::Vec3& v1, const engine::Vec3& v2, float accuracy);
    // Linear map of OldValue from OldRange (x..y) onto NewRange, without clamping.
    static float Remap(float OldValue, const engine::Vec2& OldRange, const engine::Vec2& NewRange);
    // Colour scaled by 2^HDRIntensity; the alpha of the result is always 1.
    static engine::Color ConvertHDRColor(float HDRIntensity, const engine::Color& color);
    // Maps 0..360 to -180..180 (180 itself stays 180).
    static float ConvertAngle(float angle);

    // Sampled paths of smoothPoints + 1 points at t = i / smoothPoints; a negative count gives no points,
    // a count of 0 gives the single point at t = 0. A transform end is read afresh for every point.
    // The Bezier control points sit at world x 0, at the end's height plus bazierCurveHeight.
    static std::vector<engine::Vec3> CalculateBeziarCurve(const engine::Vec3& StartPosition,
                                                          const engine::Transform& EndPosition, int smoothPoints,
                                                          float bazierCurveHeight);
    static std::vector<engine::Vec3> CalculateCubicBeziarCurve(const engine::Vec3& StartPosition,
                                                               const engine::Transform& EndPosition,
                                                               int smoothPoints, float bazierCurveHeight);
    static std::vector<engine::Vec3> CalculateLinearCurve(const engine::Vec3& StartPosition,
                                                          const engine::Transform& EndPosition, int smoothPoints);
    static std::vector<engine::Vec3> CalculateLinearCurve(const engine::Vec3& StartPosition,
                                                          const engine::Vec3& EndPosition, int smoothPoints);

    // 999 -> "999", 1500 -> "1.5K", 1000000 -> "1M", -1500 -> "-1.5K": the value over the largest
    // threshold it reaches, in the shortest general form with up to seven significant digits. The
    // decimal separator is always '.', whatever the process locale.
    static std::string AbbreviateNumber(float number);

    // Per-frame turns: each blends the world rotation towards a goal by frame time x speed.
    // Towards the point `target`, with the `axis` component of the direction dropped.
    static void LookAt(engine::Transform& trans, const engine::Vec3& target, float speed, Axis axis);
    static void LookAt(engine::Transform& trans, const engine::Quat& target, float speed);
    // Towards `target`, then turned by the Euler angles `offset`; no change when the two coincide.
    static void LookAt(engine::Transform& trans, const engine::Transform& target, const engine::Vec3& offset,
                       float speed, Axis axis);
    static void FollowRotation(engine::Transform& trans, const engine::Transform& target, const engine::Vec3& offset,
                               float speed);
    // Spins the local Euler angle of `axis` by frame time x speed degrees, kept within (-360, 360).
    static void ObjectRotator(engine::Transform& trans, float speed, Axis axis);
    // As above, but the other angles come from `offset`, and offset.x / offset.y is added to the spun x / y
    // angle (a spun z angle gets no offset).
    static void ObjectRotator(engine::Transform& trans, float speed, Axis axis, const engine::Vec3& offset);
    // Puts a marker at the end of a fill bar: along x (or y) at the width (or height) of the fill image's
    // rectangle times fillAmount less endMargin, keeping the other coordinate; local z becomes 0. The
    // marker's position in the UI is its anchored position. Other axes do nothing.
    static void FollowAnchoredPosition(engine::RectTransform& edgeRect, float fillAmount,
                                       const engine::Image& fillAmountImage, float endMargin, Axis axis);

private:
    static engine::Vec3 CalculateBazierCurve(float t, const engine::Vec3& start, const engine::Vec3& mid,
                                             const engine::Vec3& end);
    static engine::Vec3 CalculateLinearCurve(float t, const engine::Vec3& start, const engine::Vec3& end);
    static engine::Vec3 CalculateCubicCurve(float t, const engine::Vec3& start, const engine::Vec3& mid1,
                                            const engine::Vec3& mid2, const engine::Vec3& end);
};
