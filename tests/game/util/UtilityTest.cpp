/*
 * Runs Utility's helpers on fixed inputs and compares the results with numbers worked out by hand:
 * ground distance, angle and range mapping, colours, number text, curve sampling and marker
 * placement. Most tests walk a local table of cases through one call and name the failing row with
 * SCOPED_TRACE, so one bad row does not hide the rest. The curve and marker tests first build a
 * World, because those calls take transforms, rectangles and images that belong to scene objects.
 * No test hands a value on to another.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/util/Utility.h"
#include "tests/game/data/CommaDecimalLocale.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// Checks each component on its own, so a failure names the axis and the other two are still
// reported. The tolerance is absolute: near 10, the largest coordinate used here, neighbouring
// floats lie about 1e-6 apart, well inside 1e-5.
void expectNear(const Vec3& actual, const Vec3& expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// The tolerance is tighter than for positions because channels are mostly within 0 to 1. The
// brightest expected channel is 8, where neighbouring floats lie about 9.5e-7 apart, so larger
// expected values would need a wider eps.
void expectNear(const Color& actual, const Color& expected, float eps = 1e-6f) {
    EXPECT_NEAR(actual.r, expected.r, eps);
    EXPECT_NEAR(actual.g, expected.g, eps);
    EXPECT_NEAR(actual.b, expected.b, eps);
    EXPECT_NEAR(actual.a, expected.a, eps);
}

}  // namespace

// Accuracy is compared with the squared x/z distance and is not squared itself. From (0, 5, 0) to
// (1, -3, 1) that distance is 1 + 1 = 2 and the heights play no part. An accuracy of 3 therefore
// reaches about 1.73 units, not 3.
TEST(UtilityTest, ComparePosIgnoringYComparesSquaredGroundDistanceWithAccuracy) {
    struct Case {
        const char* what;
        Vec3 a, b;
        float accuracy;
        bool expected;
    };
    // The limit is inclusive: 2 passes at 2.0 and fails at 1.9. With accuracy 0 only equal x and z
    // pass, and a negative accuracy rejects even the same point, since a sum of squares is never
    // below zero.
    const std::vector<Case> cases = {
        {"squared distance 2 within 2", {0, 5, 0}, {1, -3, 1}, 2.0f, true},
        {"squared distance 2 beyond 1.9", {0, 5, 0}, {1, -3, 1}, 1.9f, false},
        {"height alone never matters, accuracy 0", {2, 0, 3}, {2, 100, 3}, 0.0f, true},
        {"accuracy 0 rejects a tiny x offset", {2, 0, 3}, {2.001f, 0, 3}, 0.0f, false},
        {"accuracy 0 rejects a tiny z offset", {2, 0, 3}, {2, 0, 3.001f}, 0.0f, false},
        {"accuracy 0 with the same point", {-7.25f, 1, 4.5f}, {-7.25f, 1, 4.5f}, 0.0f, true},
        {"accuracy 3 accepts 1.7 units (2.89)", {0, 0, 0}, {1.7f, 0, 0}, 3.0f, true},
        {"accuracy 3 rejects 1.8 units (3.24)", {0, 0, 0}, {0, 0, 1.8f}, 3.0f, false},
        {"accuracy 3 rejects 2 units (squared 4)", {0, 0, 0}, {2, 0, 0}, 3.0f, false},
        {"accuracy 4 accepts 2 units exactly", {1, 0, 1}, {3, 0, 1}, 4.0f, true},
        {"both axes add up", {0, 0, 0}, {1, 0, 1}, 1.5f, false},
        {"negative accuracy accepts nothing", {1, 2, 3}, {1, 2, 3}, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utility::ComparePosIgnoringY(c.a, c.b, c.accuracy), c.expected);
        // Swapping the points only flips the sign of the differences, which squaring removes, so
        // both orders must agree.
        EXPECT_EQ(Utility::ComparePosIgnoringY(c.b, c.a, c.accuracy), c.expected) << "not symmetric";
    }
}

// The result lies above -180 and up to 180. An angle past 180 loses a full turn, as in 270 - 360 =
// -90, while -90 is already in range and stays.
TEST(UtilityTest, ConvertAngleMapsToPlusMinus180) {
    struct Case {
        float angle, expected;
    };
    // The rows at 180 and 180.5 pin the edge: 180 keeps its sign, and the next step over it
    // becomes -179.5. For 540, taking off 360 lands on that same edge and must give 180, not -180.
    const std::vector<Case> cases = {
        {0, 0}, {90, 90}, {180, 180}, {180.5f, -179.5f}, {181, -179}, {270, -90}, {359, -1}, {360, 0}, {-90, -90},
        {540, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(Utility::ConvertAngle(c.angle), c.expected);
    }
}

// The value's offset from the start of the source range is scaled by the ratio of the range
// lengths, then moved to the target start. For the reversed target, 2 * (0 - 10) / 10 + 10 = 8.
TEST(UtilityTest, RemapIsLinearUnclampedAndMultipliesBeforeDividing) {
    struct Case {
        const char* what;
        float value;
        Vec2 from, to;
        float expected;
    };
    const std::vector<Case> cases = {
        {"middle", 5, {0, 10}, {0, 100}, 50},
        {"start", 2, {2, 4}, {-1, 1}, -1},
        {"end", 4, {2, 4}, {-1, 1}, 1},
        {"beyond the range is not clamped", 15, {0, 10}, {0, 1}, 1.5f},
        {"below the range is not clamped", -5, {0, 10}, {10, 20}, 5},
        {"reversed target range", 2, {0, 10}, {10, 0}, 8},
        // 3 * 3 / 5 gives the float nearest 1.8; 3 * (3 / 5) would round to the next float up.
        {"product first", 3, {0, 5}, {0, 3}, 1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The comparison is exact on purpose. The "product first" row differs between the two
        // orders of arithmetic only in the last bit, which EXPECT_FLOAT_EQ would let through.
        EXPECT_EQ(Utility::Remap(c.value, c.from, c.to), c.expected);
    }
}

// Red, green and blue are multiplied by 2 to the power of the intensity, and alpha is replaced by
// 1 whatever came in. Intensity 3 gives a factor of 8, so 0.125, 0.25 and 1 become 1, 2 and 8.
// Intensity 0 leaves the colour as it is, and -1 halves it.
TEST(UtilityTest, ConvertHDRColorScalesByPowerOfTwoAndForcesOpaque) {
    struct Case {
        float intensity;
        Color in, expected;
    };
    // Channels may leave the 0 to 1 range: the rows expecting 2, 8 and the square root of 2 would
    // fail if results were clamped.
    const std::vector<Case> cases = {
        {1, {0.5f, 0.5f, 0.5f, 0.2f}, {1, 1, 1, 1}},
        {0, {0.25f, 0.5f, 0.75f, 0}, {0.25f, 0.5f, 0.75f, 1}},
        {-1, {1, 0.5f, 0, 0.7f}, {0.5f, 0.25f, 0, 1}},
        {3, {0.125f, 0.25f, 1, 1}, {1, 2, 8, 1}},
        {0.5f, {1, 0, 0, 0}, {std::sqrt(2.0f), 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intensity);
        expectNear(Utility::ConvertHDRColor(c.intensity, c.in), c.expected);
    }
}

// Alpha is averaged like the other channels, not forced to 1. The calls pass fixed arrays, a
// vector and an empty brace list, so the parameter type has to accept all of these.
TEST(UtilityTest, CombineColorsAveragesEveryChannel) {
    const std::array<Color, 1> one{Color(0.2f, 0.4f, 0.6f, 0.8f)};
    expectNear(Utility::CombineColors(one), one[0]);

    const std::array<Color, 2> two{Color(1, 0, 0, 1), Color(0, 1, 0, 0)};
    expectNear(Utility::CombineColors(two), {0.5f, 0.5f, 0, 0.5f});

    // Blue is (0.3 + 0.9 + 0) / 3 = 0.4 and alpha is (0.3 + 0 + 0.6) / 3 = 0.3, so each sum is
    // divided by the number of colours, not by the number of non-zero entries.
    const std::vector<Color> three{{0.3f, 0.3f, 0.3f, 0.3f}, {0.6f, 0, 0.9f, 0}, {0, 0.6f, 0, 0.6f}};
    expectNear(Utility::CombineColors(three), {0.3f, 0.3f, 0.4f, 0.3f});

    // An empty list has no average: zero divided by zero.
    const Color none = Utility::CombineColors({});
    // NaN is unequal even to itself, so this has to ask isnan per channel; expectNear could not
    // express it.
    EXPECT_TRUE(std::isnan(none.r) && std::isnan(none.g) && std::isnan(none.b) && std::isnan(none.a));
}

// The magnitude picks the suffix and the sign is kept, so -1500 is divided by 1000 and becomes
// -1.5K. Below 1000 there is no suffix, which is why 999.5 stays as it is.
TEST(UtilityTest, AbbreviateNumberUsesTheLargestThresholdReached) {
    struct Case {
        float number;
        const char* expected;
    };
    // The quotient is written with at most seven significant digits and no trailing zeros. Nothing
    // lies above B, so 1e15 becomes 1000000B, and at 1e16 the quotient 1e7 needs an eighth digit
    // and turns to exponent form, 1E+07B. Small values switch too, as 0.00001 shows.
    const std::vector<Case> cases = {
        {0, "0"},
        {-0.0f, "0"},
        {0.5f, "0.5"},
        {1, "1"},
        {999, "999"},
        {999.5f, "999.5"},
        {1000, "1K"},
        {1250, "1.25K"},
        {1500, "1.5K"},
        {12345, "12.345K"},
        {999999, "999.999K"},
        {1000000, "1M"},
        {12345678, "12.34568M"},  // seven significant digits
        {999999999.0f, "1B"},     // the float nearest 999999999 is 1e9
        {1500000000, "1.5B"},
        {2147483647.0f, "2.147484B"},
        {1e15f, "1000000B"},
        {1e16f, "1E+07B"},
        {0.00001f, "1E-05"},
        {-999, "-999"},
        {-1000, "-1K"},
        {-1500, "-1.5K"},
        {-2500000, "-2.5M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Utility::AbbreviateNumber(c.number), c.expected);
    }
    // NaN reaches no threshold, because comparisons with it are false, and so gets no suffix.
    // Infinity passes the largest one and keeps its B.
    EXPECT_EQ(Utility::AbbreviateNumber(std::nanf("")), "NaN");
    EXPECT_EQ(Utility::AbbreviateNumber(INFINITY), "InfinityB");
    EXPECT_EQ(Utility::AbbreviateNumber(-INFINITY), "-InfinityB");
}

TEST(UtilityTest, AbbreviateNumberKeepsThePointUnderACommaLocale) {
    // Has to stay in scope to the end of the test, since the probe and the calls below are meant
    // to run under it.
    const CommaDecimalLocale locale;
    // The guard is only meaningful when the locale really formats with a comma.
    std::ostringstream probe;
    // A default-constructed std::locale is a copy of the global one, so the probe prints what a
    // plain stream would print at this moment.
    probe.imbue(std::locale());
    probe << 1.5;
    ASSERT_EQ(probe.str(), "1,5") << "locale " << (locale.name().empty() ? "punctuation" : locale.name());

    EXPECT_EQ(Utility::AbbreviateNumber(1500), "1.5K");
    EXPECT_EQ(Utility::AbbreviateNumber(999.25f), "999.25");
    EXPECT_EQ(Utility::AbbreviateNumber(-1234567), "-1.234567M");
    EXPECT_EQ(Utility::AbbreviateNumber(1500000000), "1.5B");
}

// Copying the entries into a vector makes the check cover their values, order and count, whatever
// container holds them.
TEST(UtilityTest, AbbrevationsAreAscendingThresholds) {
    using Entries = std::vector<std::pair<int, std::string>>;
    const Entries expected{{1000, "K"}, {1000000, "M"}, {1000000000, "B"}};
    EXPECT_EQ(Entries(Utility::abbrevations.begin(), Utility::abbrevations.end()), expected);
}

// Four segments need five points, both ends included. Point 1 is (1, 2, 3) + (4, 0, -8) / 4 = (2,
// 2, 1).
TEST(UtilityTest, LinearCurveSamplesEvenlyFromStartToEnd) {
    const Vec3 start(1, 2, 3);
    const Vec3 end(5, 2, -5);
    const std::vector<Vec3> points = Utility::CalculateLinearCurve(start, end, 4);
    // Has to stop the test on failure, because front() and back() on an empty vector are
    // undefined.
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front(), start);
    EXPECT_EQ(points.back(), end);
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        expectNear(points[i], start + (end - start) * (static_cast<float>(i) / 4.0f));
    }
}

// A count of n segments yields n + 1 points, so 7 gives 8, and a negative count yields an empty
// path. Zero is checked apart from the table because there the single point's value matters as
// well.
TEST(UtilityTest, CurveSampleCounts) {
    engine::World world;
    engine::SceneObject& endObject = world.createObject("End");
    // The same place as the Vec3 end used below, so the overload taking a point and the one taking
    // a transform are asked for the same path.
    endObject.transform().setPosition({4, 0, 10});
    const Vec3 start(4, 0, 0);
    struct Case {
        int smoothPoints;
        std::size_t expected;
    };
    for (const Case& c : std::vector<Case>{{-3, 0}, {-1, 0}, {1, 2}, {7, 8}, {20, 21}}) {
        SCOPED_TRACE(c.smoothPoints);
        EXPECT_EQ(Utility::CalculateLinearCurve(start, Vec3(4, 0, 10), c.smoothPoints).size(), c.expected);
        EXPECT_EQ(Utility::CalculateLinearCurve(start, endObject.transform(), c.smoothPoints).size(), c.expected);
        EXPECT_EQ(Utility::CalculateBeziarCurve(start, endObject.transform(), c.smoothPoints, 2).size(), c.expected);
        EXPECT_EQ(Utility::CalculateCubicBeziarCurve(start, endObject.transform(), c.smoothPoints, 2).size(),
                  c.expected);
    }
    // Without segments the path is its start.
    for (const auto& points : {Utility::CalculateLinearCurve(start, Vec3(4, 0, 10), 0),
                               Utility::CalculateBeziarCurve(start, endObject.transform(), 0, 2),
                               Utility::CalculateCubicBeziarCurve(start, endObject.transform(), 0, 2)}) {
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0], start);
    }
}

TEST(UtilityTest, BezierCurvesBendTowardsWorldXZeroAboveTheEnd) {
    engine::World world;
    // The end sits under a moved parent: its world position counts.
    engine::SceneObject& parent = world.createObject("Parent");
    parent.transform().setPosition({1, 1, 0});
    engine::SceneObject& endObject = world.createObject("End", &parent.transform());
    // With an unrotated, unscaled parent at (1, 1, 0) the world position is (4, 0, 10). Curves
    // that read the local position would end at (3, -1, 10) and fail the end checks.
    endObject.transform().setLocalPosition({3, -1, 10});
    const Vec3 start(4, 0, 0);

    const std::vector<Vec3> quad = Utility::CalculateBeziarCurve(start, endObject.transform(), 4, 2);
    ASSERT_EQ(quad.size(), 5u);
    expectNear(quad.front(), start);
    expectNear(quad.back(), {4, 0, 10});
    // Halfway: 1/4 start + 1/2 control (0, 2, 5) + 1/4 end.
    expectNear(quad[2], {2, 1, 5});
    // The control point has x 0 while both ends have x 4, so each inner point is pulled below 4. A
    // quarter of the way along, x is 9/16 * 4 + 1/16 * 4 = 2.5.
    for (std::size_t i = 1; i + 1 < quad.size(); ++i) EXPECT_LT(quad[i].x, 4.0f) << i;
    // The control point's z is midway between the ends, which makes z advance evenly: 10 over 4
    // segments is 2.5 per point.
    for (std::size_t i = 0; i < quad.size(); ++i) EXPECT_NEAR(quad[i].z, 2.5f * static_cast<float>(i), 1e-5f);

    const std::vector<Vec3> cubic = Utility::CalculateCubicBeziarCurve(start, endObject.transform(), 2, 2);
    ASSERT_EQ(cubic.size(), 3u);
    expectNear(cubic.front(), start);
    expectNear(cubic.back(), {4, 0, 10});
    // Halfway: 1/8 start + 3/8 (0, 2, 0) + 3/8 (0, 2, 10) + 1/8 end.
    expectNear(cubic[1], {1, 1.5f, 5});

    // The straight path between the same ends keeps x at 4, in contrast to both curves.
    const std::vector<Vec3> line = Utility::CalculateLinearCurve(start, endObject.transform(), 2);
    expectNear(line[1], {4, 0, 5});
}

// The named axis gets the rectangle's size times the fill amount, less the offset: 200 * 0.25 - 10
// = 40 for x and 50 * 0.25 - 10 = 2.5 for y. The other anchored coordinate is kept and local z
// becomes 0.
TEST(UtilityTest, FollowAnchoredPositionPlacesTheMarkerAtTheFillEnd) {
    engine::World world;
    engine::SceneObject& bar = world.createObject("Bar");
    auto& barRect = bar.addComponent<engine::RectTransform>();
    barRect.sizeDelta = {400, 20};
    engine::SceneObject& fill = world.createObject("Fill", &bar.transform());
    auto& fillRect = fill.addComponent<engine::RectTransform>();
    fillRect.sizeDelta = {200, 50};
    const auto& fillImage = fill.addComponent<engine::Image>();
    // An image without a rectangle of its own spans its parent's.
    const auto& bareImage = world.createObject("BareFill", &bar.transform()).addComponent<engine::Image>();
    engine::SceneObject& marker = world.createObject("Edge", &bar.transform());
    auto& edge = marker.addComponent<engine::RectTransform>();

    struct Case {
        const char* what;
        const engine::Image* image;
        Utility::Axis axis;
        Vec2 expectedAnchored;
        float expectedZ;
    };
    // The bare image shows where the size comes from: the bar is 400 wide, so x is 90 instead of
    // 40. For Z and for a value outside the enum, neither the anchored position nor z may change.
    const std::vector<Case> cases = {
        {"x", &fillImage, Utility::Axis::X, {200 * 0.25f - 10, 7}, 0},
        {"y", &fillImage, Utility::Axis::Y, {3, 50 * 0.25f - 10}, 0},
        {"x over the parent's rectangle", &bareImage, Utility::Axis::X, {400 * 0.25f - 10, 7}, 0},
        {"z does nothing", &fillImage, Utility::Axis::Z, {3, 7}, 9},
        {"unknown axis does nothing", &fillImage, static_cast<Utility::Axis>(7), {3, 7}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one marker, so its position is set again each time. Starting z at 9 makes
        // a reset to 0 distinguishable from a call that did nothing.
        edge.anchoredPosition = {3, 7};
        marker.transform().setLocalPosition({1, 2, 9});
        Utility::FollowAnchoredPosition(edge, 0.25f, *c.image, 10, c.axis);
        EXPECT_FLOAT_EQ(edge.anchoredPosition.x, c.expectedAnchored.x);
        EXPECT_FLOAT_EQ(edge.anchoredPosition.y, c.expectedAnchored.y);
        EXPECT_FLOAT_EQ(marker.transform().localPosition().z, c.expectedZ);
    }
}
