/*
 * Implements stateless helpers for gameplay and interface code. The path samplers turn an index
 * into a parameter from 0 to 1 and pass it to one curve formula per shape. The turning helpers
 * build a goal rotation and share one blend step, so they are meant to be called once per frame
 * and approach the goal over many calls. Number labels go through a single locale-free formatter.
 * The remaining functions are direct arithmetic on their arguments, except the marker placement,
 * which also needs the current world's UI size.
 */
#include "game/util/Utility.h"

#include <charconv>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/ScreenSpace.h"
#include "engine/ui/UiSystem.h"

namespace {

// A float in the general form of seven significant digits ("1.5", "999.999", "1.234568E+15"), written
// with std::to_chars so that neither the C nor the C++ locale can change the decimal separator.
std::string formatGeneral(float value) {
    // Special values are handled first, because std::to_chars would spell them "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.0f) return "0";  // also for -0
    char buf[32];
    // Precision 7 drops trailing zeros and switches to an exponent from 1e7 up or below 1e-4:
    // 1234567 stays as it is, 12345678 becomes 1.234568e+07. The longest such text fits easily in
    // 32 characters, so the error code is not consulted.
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::general, 7);
    std::string text(buf, res.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

// Index of an axis that names one of the three components, or -1.
int axisIndex(Utility::Axis axis) {
    const int i = static_cast<int>(axis);
    // An enum can hold a value outside its named ones; -1 keeps such a value from indexing past a
    // vector's three components.
    return i >= 0 && i <= 2 ? i : -1;
}

// Blends the world rotation towards `goal`; the factor is clamped to 0..1 by the interpolation.
void blendTowards(engine::Transform& trans, const engine::Quat& goal, float speed) {
    // A frame time of 0.02 with speed 5 covers a tenth of the remaining turn, so the motion slows
    // as it nears the goal; a product of 1 or more lands on it at once.
    trans.setRotation(engine::math::slerp(trans.rotation(), goal, engine::Time::deltaTime() * speed));
}

// Parameter of sample i of a path with `smoothPoints` segments; a path without segments is its start.
float sampleAt(int i, int smoothPoints) {
    // The zero case avoids 0/0, which would put NaN into the point. With 4 segments, sample 1 is
    // at 0.25 and sample 4 at 1.
    return smoothPoints == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(smoothPoints);
}

}  // namespace

// The reference is taken by value so that the coroutine owns its copy while suspended.
engine::Routine Utility::WaitForAnimation(engine::Ref<engine::Animator> anim) {
    co_await engine::nextFrame();
    // Looked up again after each wait, since the animator may be destroyed while the routine is
    // suspended.
    while (const engine::Animator* a = anim.get()) {
        if (!a->controller() || a->normalizedTime() >= 1.0f) break;
        co_await engine::nextFrame();
    }
}

engine::Color Utility::CombineColors(std::span<const engine::Color> aColors) {
    // Alpha starts at 0 as well, because it is averaged like the other components: opaque red and
    // opaque blue give (0.5, 0, 0.5, 1).
    engine::Color sum(0, 0, 0, 0);
    for (const engine::Color& c : aColors) {
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        sum.a += c.a;
    }
    const auto n = static_cast<float>(aColors.size());
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

bool Utility::ComparePosIgnoringY(const engine::Vec3& v1, const engine::Vec3& v2, float accuracy) {
    const float dx = v1.x - v2.x;
    const float dz = v1.z - v2.z;
    // No root is taken: offsets of 1 and 1 give 2, which passes an accuracy of 3, while 2 and 0
    // give 4, which does not.
    const float d = dx * dx + dz * dz;
    return std::fabs(d) <= accuracy;
}

// Mapping 5 from 0..10 onto 100..200 gives 100 + 500 / 10 = 150. A reversed range works too, but
// the two ends of OldRange must differ, as their difference is the divisor.
float Utility::Remap(float OldValue, const engine::Vec2& OldRange, const engine::Vec2& NewRange) {
    const float scaled = (OldValue - OldRange.x) * (NewRange.y - NewRange.x);
    return NewRange.x + scaled / (OldRange.y - OldRange.x);
}

// An intensity of 0 keeps the colour, 2 multiplies it by 4 and -1 halves it; results above 1 are
// not clamped.
engine::Color Utility::ConvertHDRColor(float HDRIntensity, const engine::Color& color) {
    const float f = std::pow(2.0f, HDRIntensity);
    return {color.r * f, color.g * f, color.b * f, 1.0f};
}

// Takes off one turn at most: 270 becomes -90, but 540 only becomes 180, and negative angles pass
// unchanged.
float Utility::ConvertAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

engine::Vec3 Utility::CalculateLinearCurve(float t, const engine::Vec3& start, const engine::Vec3& end) {
    return start + (end - start) * t;
}

engine::Vec3 Utility::CalculateBazierCurve(float t, const engine::Vec3& start, const engine::Vec3& mid,
                                           const engine::Vec3& end) {
    const float u = 1.0f - t;
    // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25, so the curve is drawn
    // towards mid without passing through it.
    return u * u * start + 2.0f * u * t * mid + t * t * end;
}

engine::Vec3 Utility::CalculateCubicCurve(float t, const engine::Vec3& start, const engine::Vec3& mid1,
                                          const engine::Vec3& mid2, const engine::Vec3& end) {
    const float u = 1.0f - t;
    // At t = 0.5 the two middle points together weigh 0.75, so this curve bulges closer to its
    // control points than the quadratic one.
    return u * u * u * start + 3.0f * u * u * t * mid1 + 3.0f * u * t * t * mid2 + t * t * t * end;
}

std::vector<engine::Vec3> Utility::CalculateBeziarCurve(const engine::Vec3& StartPosition,
                                                        const engine::Transform& EndPosition, int smoothPoints,
                                                        float bazierCurveHeight) {
    std::vector<engine::Vec3> points;
    for (int i = 0; i <= smoothPoints; ++i) {
        const engine::Vec3 end = EndPosition.position();
        // The start's height plays no part here. From z 0 to z 10, both at height 0, with a curve
        // height of 4, mid is (0, 4, 5) and the path peaks at 2.
        const engine::Vec3 mid(0.0f, end.y + bazierCurveHeight, (StartPosition.z + end.z) / 2.0f);
        points.push_back(CalculateBazierCurve(sampleAt(i, smoothPoints), StartPosition, mid, end));
    }
    return points;
}

std::vector<engine::Vec3> Utility::CalculateCubicBeziarCurve(const engine::Vec3& StartPosition,
                                                             const engine::Transform& EndPosition,
                                                             int smoothPoints, float bazierCurveHeight) {
    std::vector<engine::Vec3> points;
    for (int i = 0; i <= smoothPoints; ++i) {
        const engine::Vec3 end = EndPosition.position();
        // One control point stands at the start's z and one at the end's, both at the same height;
        // with both ends at height 0 and a curve height of 4 the path peaks at 3.
        const engine::Vec3 mid1(0.0f, end.y + bazierCurveHeight, StartPosition.z);
        const engine::Vec3 mid2(0.0f, end.y + bazierCurveHeight, end.z);
        points.push_back(CalculateCubicCurve(sampleAt(i, smoothPoints), StartPosition, mid1, mid2, end));
    }
    return points;
}

std::vector<engine::Vec3> Utility::CalculateLinearCurve(const engine::Vec3& StartPosition,
                                                        const engine::Transform& EndPosition, int smoothPoints) {
    std::vector<engine::Vec3> points;
    for (int i = 0; i <= smoothPoints; ++i)
        points.push_back(CalculateLinearCurve(sampleAt(i, smoothPoints), StartPosition, EndPosition.position()));
    return points;
}

std::vector<engine::Vec3> Utility::CalculateLinearCurve(const engine::Vec3& StartPosition,
                                                        const engine::Vec3& EndPosition, int smoothPoints) {
    std::vector<engine::Vec3> points;
    for (int i = 0; i <= smoothPoints; ++i)
        points.push_back(CalculateLinearCurve(sampleAt(i, smoothPoints), StartPosition, EndPosition));
    return points;
}

std::string Utility::AbbreviateNumber(float number) {
    // Walks from the largest threshold down, so the first one reached is the right one: 2500000
    // stops at the million and gives "2.5M". The magnitude is compared so that negative numbers
    // are shortened too, and NaN reaches no threshold.
    for (auto it = abbrevations.rbegin(); it != abbrevations.rend(); ++it) {
        const auto threshold = static_cast<float>(it->first);
        if (std::fabs(number) >= threshold) return formatGeneral(number / threshold) + it->second;
    }
    return formatGeneral(number);
}

void Utility::LookAt(engine::Transform& trans, const engine::Vec3& target, float speed, Axis axis) {
    engine::Vec3 dir = target - trans.position();
    // Dropping Y removes the height difference and keeps the turn level. An axis outside the three
    // leaves the direction whole.
    if (const int i = axisIndex(axis); i >= 0) dir[i] = 0.0f;
    blendTowards(trans, engine::math::lookRotation(dir), speed);
}

void Utility::LookAt(engine::Transform& trans, const engine::Quat& target, float speed) {
    blendTowards(trans, target, speed);
}

void Utility::LookAt(engine::Transform& trans, const engine::Transform& target, const engine::Vec3& offset,
                     float speed, Axis axis) {
    engine::Vec3 dir = target.position() - trans.position();
    if (const int i = axisIndex(axis); i >= 0) dir[i] = 0.0f;
    // Tested after the axis is dropped, so a target straight above also counts as coinciding when
    // the axis is Y. The limit is on the squared length, about 0.00001 units of distance.
    if (glm::dot(dir, dir) < 1e-10f) return;
    // The offset is the right-hand factor, so it turns about the axes of the look rotation, not
    // those of the world.
    blendTowards(trans, engine::math::lookRotation(dir) * engine::math::fromEuler(offset), speed);
}

void Utility::FollowRotation(engine::Transform& trans, const engine::Transform& target, const engine::Vec3& offset,
                             float speed) {
    blendTowards(trans, target.rotation() * engine::math::fromEuler(offset), speed);
}

void Utility::ObjectRotator(engine::Transform& trans, float speed, Axis axis) {
    const int i = axisIndex(axis);
    if (i < 0) return;
    engine::Vec3 angles = trans.localEulerAngles();
    // The remainder stops the angle from growing without bound: 355 plus 9 becomes 4. std::fmod
    // keeps the sign, so a negative speed can give negative angles.
    angles[i] = std::fmod(angles[i] + engine::Time::deltaTime() * speed, 360.0f);
    trans.setLocalEulerAngles(angles);
}

void Utility::ObjectRotator(engine::Transform& trans, float speed, Axis axis, const engine::Vec3& offset) {
    const int i = axisIndex(axis);
    // Without a valid axis nothing is written, not even the offset's other angles.
    if (i < 0) return;
    const float spun = std::fmod(trans.localEulerAngles()[i] + engine::Time::deltaTime() * speed, 360.0f);
    engine::Vec3 angles = offset;
    // The spun z angle takes no offset.
    angles[i] = axis == Axis::Z ? spun : offset[i] + spun;
    trans.setLocalEulerAngles(angles);
}

void Utility::FollowAnchoredPosition(engine::RectTransform& edgeRect, float fillAmount,
                                     const engine::Image& fillAmountImage, float endMargin, Axis axis) {
    if (axis != Axis::X && axis != Axis::Y) return;
    // An image without a rectangle of its own spans its parent's.
    const auto* imageRect = fillAmountImage.sceneObject().getComponentInParent<engine::RectTransform>();
    if (!imageRect) return;
    const auto* ui = engine::World::current().findSubsystem<engine::UiSystem>();
    // The rectangle is worked out against a screen size; with no UI system the reference size
    // stands in, so the marker is still placed.
    const engine::Vec2 size = imageRect->rect(ui ? ui->screenSize() : engine::kReferenceScreenSize).size();
    // A width of 200 filled to 0.25 with a margin of 10 puts the marker at 40. The fill amount is
    // not clamped.
    if (axis == Axis::X)
        edgeRect.anchoredPosition.x = size.x * fillAmount - endMargin;
    else
        edgeRect.anchoredPosition.y = size.y * fillAmount - endMargin;
    engine::Transform& t = edgeRect.transform();
    t.setLocalPosition({t.localPosition().x, t.localPosition().y, 0.0f});
}
