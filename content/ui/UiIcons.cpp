/*
 * Draws the icons in code from rounded boxes, circles, lines and triangles. Each drawer works in a
 * unit square with y up, and Box maps those fractions onto the real rectangle. Registration gives
 * the painter one callback per row of the shape table; when called, it fits a centred square into
 * the target rectangle and runs the drawer with the tint. Later shapes cover earlier ones, so the
 * order of calls is the layering, often a dark shape first and a smaller coloured one over it to
 * leave a rim. Pictures multiply their own colours by the tint, while simple glyphs use the tint
 * itself.
 */
#include "content/ui/UiIcons.h"

#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

#include "engine/ui/UiPainter.h"

namespace content {

namespace {

using engine::Color;
using engine::Rect;
using engine::UiPen;
using engine::Vec2;

// Alpha is multiplied too, so a tint with alpha 0.5 fades the whole icon, and a white tint leaves
// the colours unchanged.
Color mul(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

// Points in the icon's square (0..1 both ways, y up), so each icon is drawn in its own unit box.
struct Box {
    Rect r;
    Vec2 at(float u, float v) const { return {r.x + u * r.width, r.y + v * r.height}; }
    // Lengths such as radii and line widths scale by the width alone. That suits both directions
    // only because square() makes width and height equal.
    float len(float f) const { return f * r.width; }
    Rect rect(float u, float v, float w, float h) const { return {r.x + u * r.width, r.y + v * r.height, w * r.width, h * r.height}; }
};

// The largest centred square that fits, so icons are never stretched: a 200x120 rectangle at (0,
// 0) gives side 120 starting at (40, 0).
Box square(const Rect& r) {
    const float s = std::min(r.width, r.height);
    return {{r.center().x - s * 0.5f, r.center().y - s * 0.5f, s, s}};
}

const Color kInk{0.23f, 0.14f, 0.06f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kGold{1.0f, 0.78f, 0.15f, 1};
const Color kGoldDark{0.8f, 0.5f, 0.05f, 1};

void chef(const UiPen& p, const Box& b, Color t) {
    p.rounded(b.rect(0.22f, 0.1f, 0.56f, 0.3f), b.len(0.06f), mul(kInk, t));
    p.rounded(b.rect(0.25f, 0.13f, 0.5f, 0.24f), b.len(0.04f), mul(kWhite, t));
    // All three dark discs come before the white ones. With rim and fill drawn in pairs, the rim
    // of each later disc would cut across the white of its neighbours.
    for (auto [u, v, rad] : {std::tuple{0.3f, 0.55f, 0.17f}, {0.7f, 0.55f, 0.17f}, {0.5f, 0.68f, 0.22f}})
        p.circle(b.at(u, v), b.len(rad + 0.03f), mul(kInk, t));
    for (auto [u, v, rad] : {std::tuple{0.3f, 0.55f, 0.17f}, {0.7f, 0.55f, 0.17f}, {0.5f, 0.68f, 0.22f}})
        p.circle(b.at(u, v), b.len(rad), mul(kWhite, t));
    // Covers the dark rim left between the band, whose white ends at 0.37, and the puffs above it,
    // so the hat reads as one piece.
    p.rect(b.rect(0.27f, 0.36f, 0.46f, 0.12f), mul(kWhite, t));
}

void merge(const UiPen& p, const Box& b, Color t) {
    const Color small{0.36f, 0.62f, 0.95f, 1}, big{1.0f, 0.55f, 0.2f, 1};
    for (float v : {0.2f, 0.5f, 0.8f}) {
        p.circle(b.at(0.18f, v), b.len(0.12f), mul(kInk, t));
        p.circle(b.at(0.18f, v), b.len(0.09f), mul(small, t));
    }
    // The shaft runs to 0.56 while the head starts at 0.54; the overlap hides the seam between
    // them.
    p.line(b.at(0.36f, 0.5f), b.at(0.56f, 0.5f), b.len(0.09f), mul(kInk, t));
    p.triangle(b.at(0.54f, 0.64f), b.at(0.54f, 0.36f), b.at(0.68f, 0.5f), mul(kInk, t));
    p.circle(b.at(0.83f, 0.5f), b.len(0.17f), mul(kInk, t));
    p.circle(b.at(0.83f, 0.5f), b.len(0.135f), mul(big, t));
}

void kitchen(const UiPen& p, const Box& b, Color t) {
    const Color steel{0.7f, 0.74f, 0.8f, 1}, pot{0.85f, 0.25f, 0.2f, 1};
    p.rounded(b.rect(0.1f, 0.06f, 0.8f, 0.5f), b.len(0.07f), mul(kInk, t));
    p.rounded(b.rect(0.13f, 0.09f, 0.74f, 0.44f), b.len(0.05f), mul(steel, t));
    p.rounded(b.rect(0.24f, 0.14f, 0.52f, 0.2f), b.len(0.04f), mul(kInk, t));
    p.rounded(b.rect(0.2f, 0.56f, 0.6f, 0.26f), b.len(0.06f), mul(kInk, t));
    p.rounded(b.rect(0.23f, 0.59f, 0.54f, 0.2f), b.len(0.04f), mul(pot, t));
    // Drawn after the pot and wider than it (0.84 against 0.6), so the bar crosses the pot and
    // sticks out on both sides.
    p.rect(b.rect(0.08f, 0.72f, 0.84f, 0.06f), mul(kInk, t));
    p.rounded(b.rect(0.44f, 0.8f, 0.12f, 0.08f), b.len(0.03f), mul(kInk, t));
}

void tables(const UiPen& p, const Box& b, Color t) {
    const Color wood{0.78f, 0.5f, 0.25f, 1}, cloth{0.95f, 0.3f, 0.3f, 1};
    p.rounded(b.rect(0.08f, 0.5f, 0.84f, 0.16f), b.len(0.05f), mul(kInk, t));
    p.rounded(b.rect(0.11f, 0.53f, 0.78f, 0.1f), b.len(0.03f), mul(cloth, t));
    for (float u : {0.2f, 0.74f}) p.rect(b.rect(u, 0.12f, 0.06f, 0.4f), mul(kInk, t));
    // The wood strips sit 0.015 inside the dark legs: 0.2 + 0.015 = 0.215 and 0.74 + 0.015 =
    // 0.755. Moving a leg means changing both places.
    p.rect(b.rect(0.215f, 0.14f, 0.03f, 0.36f), mul(wood, t));
    p.rect(b.rect(0.755f, 0.14f, 0.03f, 0.36f), mul(wood, t));
    p.circle(b.at(0.5f, 0.8f), b.len(0.1f), mul(kInk, t));
    p.circle(b.at(0.5f, 0.8f), b.len(0.07f), mul(kGold, t));
}

void coin(const UiPen& p, const Box& b, Color t) {
    p.circle(b.at(0.5f, 0.5f), b.len(0.48f), mul(kGoldDark, t));
    // Centred 0.02 above the dark disc, which leaves a rim of 0.08 at the bottom and 0.04 at the
    // top and gives the coin some thickness.
    p.circle(b.at(0.5f, 0.52f), b.len(0.42f), mul(kGold, t));
    // The extra length at the end makes this a ring of that thickness instead of a filled disc,
    // which would hide the gold.
    p.circle(b.at(0.5f, 0.52f), b.len(0.32f), mul(kGoldDark, t), b.len(0.05f));
    p.rounded(b.rect(0.44f, 0.3f, 0.12f, 0.44f), b.len(0.05f), mul(kGoldDark, t));
}

void income(const UiPen& p, const Box& b, Color t) {
    const Color green{0.2f, 0.65f, 0.3f, 1};
    for (int i = 0; i < 3; ++i) {
        // The slabs are 0.16 high but only 0.13 apart (0.08, 0.21, 0.34), so each one overlaps the
        // one below by 0.03 and they read as a stack.
        const float v = 0.08f + 0.13f * static_cast<float>(i);
        p.rounded(b.rect(0.06f, v, 0.5f, 0.16f), b.len(0.07f), mul(kGoldDark, t));
        p.rounded(b.rect(0.08f, v + 0.03f, 0.46f, 0.11f), b.len(0.05f), mul(kGold, t));
    }
    // Shaft and head are both laid in ink before either is laid in green, so no dark line remains
    // where they meet.
    p.line(b.at(0.72f, 0.12f), b.at(0.72f, 0.68f), b.len(0.12f), mul(kInk, t));
    p.triangle(b.at(0.52f, 0.62f), b.at(0.92f, 0.62f), b.at(0.72f, 0.92f), mul(kInk, t));
    p.line(b.at(0.72f, 0.14f), b.at(0.72f, 0.66f), b.len(0.07f), mul(green, t));
    p.triangle(b.at(0.57f, 0.65f), b.at(0.87f, 0.65f), b.at(0.72f, 0.87f), mul(green, t));
}

void arrowDown(const UiPen& p, const Box& b, Color t) {
    const Color fill{1.0f, 0.84f, 0.2f, 1};
    p.rounded(b.rect(0.3f, 0.4f, 0.4f, 0.58f), b.len(0.08f), mul(kInk, t));
    // The tip lies at v = 0, on the lower edge of the square. Layouts that place the arrow just
    // above something depend on that.
    p.triangle(b.at(0.02f, 0.48f), b.at(0.98f, 0.48f), b.at(0.5f, 0.0f), mul(kInk, t));
    p.rounded(b.rect(0.35f, 0.42f, 0.3f, 0.52f), b.len(0.05f), mul(fill, t));
    p.triangle(b.at(0.13f, 0.52f), b.at(0.87f, 0.52f), b.at(0.5f, 0.08f), mul(fill, t));
}

void retry(const UiPen& p, const Box& b, Color t) {
    // Three quarters of a ring turning anticlockwise, the arrow head at its end pointing on.
    const Vec2 c = b.at(0.5f, 0.5f);
    const float radius = b.len(0.3f);
    Vec2 last = c + Vec2{radius, 0};
    // 18 steps cover 270 degrees, 15 degrees each, starting at the right of the centre and ending
    // straight below it.
    for (int i = 1; i <= 18; ++i) {
        const float a = static_cast<float>(i) / 18 * 3.14159265f * 1.5f;
        const Vec2 next = c + Vec2{std::cos(a), std::sin(a)} * radius;
        p.line(last, next, b.len(0.1f), t);
        last = next;
    }
    // At 270 degrees the cosine is 0 and the sine is -1, so this is where the last segment ends.
    // An anticlockwise turn moves to the right there, hence the head's point on the +x side.
    const Vec2 end = c + Vec2{0, -radius};
    p.triangle(end + Vec2{0, b.len(0.17f)}, end + Vec2{0, -b.len(0.17f)}, end + Vec2{b.len(0.2f), 0}, t);
}

// Serves both vibration icons: the same phone body, with waves at its sides when on and a diagonal
// stroke across it when off.
void phone(const UiPen& p, const Box& b, Color t, bool on) {
    p.rounded(b.rect(0.33f, 0.14f, 0.34f, 0.72f), b.len(0.08f), t, b.len(0.07f));
    p.rect(b.rect(0.45f, 0.2f, 0.1f, 0.05f), t);
    if (on) {
        // s mirrors the waves about the middle: the inner pair stands at u = 0.23 and 0.77, the
        // longer outer pair at 0.11 and 0.89.
        for (float s : {-1.0f, 1.0f}) {
            p.line(b.at(0.5f + s * 0.27f, 0.36f), b.at(0.5f + s * 0.27f, 0.64f), b.len(0.06f), t);
            p.line(b.at(0.5f + s * 0.39f, 0.3f), b.at(0.5f + s * 0.39f, 0.7f), b.len(0.06f), t);
        }
    } else {
        p.line(b.at(0.15f, 0.12f), b.at(0.85f, 0.88f), b.len(0.09f), t);
    }
}

void settings(const UiPen& p, const Box& b, Color t) {
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4;
        const Vec2 c = b.at(0.5f, 0.5f);
        const Vec2 d{std::cos(a), std::sin(a)};
        // Each of the eight teeth, 45 degrees apart, starts at 0.3, the radius of the ring drawn
        // below, so that it joins the ring without a gap.
        p.line(c + d * b.len(0.3f), c + d * b.len(0.42f), b.len(0.14f), t);
    }
    p.circle(b.at(0.5f, 0.5f), b.len(0.3f), t, b.len(0.12f));
}

// Three slider tracks with their knobs at different places: the designers' tuning panel.
void tune(const UiPen& p, const Box& b, Color t) {
    // Each pair is a track's height and its knob's place along it; the knob has to stay between
    // the track ends, 0.14 and 0.86.
    for (auto [v, knob] : {std::pair{0.25f, 0.3f}, {0.5f, 0.68f}, {0.75f, 0.45f}}) {
        p.line(b.at(0.14f, v), b.at(0.86f, v), b.len(0.07f), t);
        p.circle(b.at(knob, v), b.len(0.11f), t);
    }
}

void close(const UiPen& p, const Box& b, Color t) {
    p.line(b.at(0.24f, 0.24f), b.at(0.76f, 0.76f), b.len(0.13f), t);
    p.line(b.at(0.24f, 0.76f), b.at(0.76f, 0.24f), b.len(0.13f), t);
}

// Two arrow heads side by side: fast forward.
void speedUp(const UiPen& p, const Box& b, Color t) {
    // Each head is 0.38 wide, so the first tip reaches 0.52 and overlaps the base of the second,
    // at 0.48.
    for (float u : {0.14f, 0.48f}) p.triangle(b.at(u, 0.22f), b.at(u, 0.78f), b.at(u + 0.38f, 0.5f), t);
}

void star(const UiPen& p, const Box& b, Color t) {
    const Vec2 c = b.at(0.5f, 0.47f);
    // Corner i of ten, 36 degrees apart and starting at the top. Even corners take the outer
    // radius and odd ones the inner, so the star stands on two points.
    auto point = [&](int i, float radius) {
        const float a = 3.14159265f * 0.5f + static_cast<float>(i) * 3.14159265f / 5;
        return c + Vec2{std::cos(a), std::sin(a)} * b.len(radius);
    };
    // The larger dark star goes first and the smaller gold one over it, which leaves the rim.
    for (auto [outer, inner, color] : {std::tuple{0.5f, 0.22f, kGoldDark}, {0.4f, 0.17f, kGold}})
        for (int i = 0; i < 10; i += 2) {
            p.triangle(c, point(i, outer), point(i + 1, inner), mul(color, t));
            // i + 9 is the corner before i, counted round the ten without going negative: for i =
            // 0 it is corner 9, and for i = 8 it is 17, the same angle as 7.
            p.triangle(c, point(i + 9, inner), point(i, outer), mul(color, t));
        }
}

void sad(const UiPen& p, const Box& b, Color t) {
    const Color face{1.0f, 0.55f, 0.3f, 1};
    p.circle(b.at(0.5f, 0.5f), b.len(0.46f), mul(kInk, t));
    p.circle(b.at(0.5f, 0.5f), b.len(0.41f), mul(face, t));
    p.circle(b.at(0.36f, 0.6f), b.len(0.06f), mul(kInk, t));
    p.circle(b.at(0.64f, 0.6f), b.len(0.06f), mul(kInk, t));
    // Must equal the curve's value at i = 0, or the mouth would begin with a stray stroke.
    Vec2 last = b.at(0.3f, 0.26f);
    for (int i = 1; i <= 8; ++i) {
        const float u = 0.3f + 0.4f * static_cast<float>(i) / 8;
        // Half a sine wave lifts the middle of the mouth, from 0.26 at the ends to 0.38 at i = 4,
        // so the corners hang down.
        const float v = 0.26f + 0.12f * std::sin(3.14159265f * static_cast<float>(i) / 8);
        p.line(last, b.at(u, v), b.len(0.06f), mul(kInk, t));
        last = b.at(u, v);
    }
}

// ---- dishes ----

void burger(const UiPen& p, const Box& b, Color t) {
    const Color bun{0.93f, 0.62f, 0.25f, 1}, patty{0.45f, 0.22f, 0.1f, 1}, lettuce{0.35f, 0.75f, 0.25f, 1},
        cheese{1.0f, 0.82f, 0.2f, 1};
    // The layers go from bottom to top and each starts a little below the top of the last: the bun
    // ends at 0.34 and the patty starts at 0.32, so no background shows between them.
    p.rounded(b.rect(0.1f, 0.14f, 0.8f, 0.2f), b.len(0.08f), mul(bun, t));
    p.rounded(b.rect(0.08f, 0.32f, 0.84f, 0.15f), b.len(0.07f), mul(patty, t));
    p.rounded(b.rect(0.1f, 0.45f, 0.8f, 0.07f), b.len(0.03f), mul(cheese, t));
    p.rounded(b.rect(0.06f, 0.5f, 0.88f, 0.08f), b.len(0.04f), mul(lettuce, t));
    p.rounded(b.rect(0.1f, 0.56f, 0.8f, 0.32f), b.len(0.16f), mul(bun, t));
    for (auto [u, v] : {std::pair{0.35f, 0.76f}, {0.55f, 0.8f}, {0.68f, 0.7f}})
        p.rounded(b.rect(u, v, 0.07f, 0.035f), b.len(0.017f), mul(kWhite, t));
}

void pizza(const UiPen& p, const Box& b, Color t) {
    const Color crust{0.85f, 0.55f, 0.2f, 1}, cheese{1.0f, 0.85f, 0.35f, 1}, pep{0.8f, 0.15f, 0.12f, 1};
    p.triangle(b.at(0.5f, 0.06f), b.at(0.94f, 0.78f), b.at(0.06f, 0.78f), mul(cheese, t));
    // Laid over the wide end of the cheese triangle, whose straight edge at 0.78 vanishes under
    // the crust, which spans 0.74 to 0.9.
    p.rounded(b.rect(0.04f, 0.74f, 0.92f, 0.16f), b.len(0.08f), mul(crust, t));
    for (auto [u, v] : {std::pair{0.5f, 0.6f}, {0.33f, 0.65f}, {0.66f, 0.64f}, {0.5f, 0.35f}})
        p.circle(b.at(u, v), b.len(0.07f), mul(pep, t));
}

void pasta(const UiPen& p, const Box& b, Color t) {
    const Color bowl{0.35f, 0.55f, 0.85f, 1}, noodle{1.0f, 0.86f, 0.45f, 1}, sauce{0.85f, 0.2f, 0.15f, 1};
    for (int i = 0; i < 5; ++i) {
        const float u = 0.2f + 0.15f * static_cast<float>(i);
        // Every second noodle disc is raised by 0.05, which gives the heap an uneven top.
        p.circle(b.at(u, 0.56f + 0.05f * static_cast<float>(i % 2)), b.len(0.14f), mul(noodle, t));
    }
    p.circle(b.at(0.5f, 0.7f), b.len(0.11f), mul(sauce, t));
    // Drawn after the noodles and sauce so that it hides their lower parts and the food seems to
    // lie inside the bowl.
    p.rounded(b.rect(0.06f, 0.18f, 0.88f, 0.4f), b.len(0.18f), mul(bowl, t));
    p.rect(b.rect(0.06f, 0.44f, 0.88f, 0.1f), mul(bowl, t));
    p.rounded(b.rect(0.3f, 0.1f, 0.4f, 0.1f), b.len(0.04f), mul(bowl, t));
}

void sushi(const UiPen& p, const Box& b, Color t) {
    const Color rice{0.97f, 0.97f, 0.95f, 1}, salmon{1.0f, 0.5f, 0.35f, 1}, nori{0.12f, 0.2f, 0.15f, 1};
    p.rounded(b.rect(0.1f, 0.2f, 0.8f, 0.34f), b.len(0.14f), mul(rice, t));
    p.rounded(b.rect(0.06f, 0.46f, 0.88f, 0.26f), b.len(0.12f), mul(salmon, t));
    for (float u : {0.25f, 0.45f, 0.65f}) p.line(b.at(u, 0.5f), b.at(u + 0.1f, 0.68f), b.len(0.03f), mul(kWhite, t));
    // Drawn last and from 0.2 to 0.72, the bottom of the rice to the top of the salmon, so the
    // band wraps the whole piece.
    p.rect(b.rect(0.42f, 0.2f, 0.16f, 0.52f), mul(nori, t));
}

void steak(const UiPen& p, const Box& b, Color t) {
    const Color meat{0.62f, 0.25f, 0.15f, 1}, fat{0.98f, 0.9f, 0.8f, 1}, bone{0.95f, 0.93f, 0.88f, 1};
    p.rounded(b.rect(0.06f, 0.22f, 0.82f, 0.56f), b.len(0.26f), mul(meat, t));
    // A thin ring set 0.04 inside the meat's edge, not a fill, so the meat stays visible on both
    // sides of it.
    p.rounded(b.rect(0.1f, 0.26f, 0.74f, 0.48f), b.len(0.22f), mul(fat, t), b.len(0.04f));
    p.line(b.at(0.3f, 0.38f), b.at(0.6f, 0.62f), b.len(0.04f), mul({0.4f, 0.15f, 0.08f, 1}, t));
    p.line(b.at(0.45f, 0.34f), b.at(0.7f, 0.55f), b.len(0.04f), mul({0.4f, 0.15f, 0.08f, 1}, t));
    // Starts at 0.78, inside the meat, which ends at 0.88, so the bone seems to grow out of it.
    p.line(b.at(0.78f, 0.5f), b.at(0.96f, 0.5f), b.len(0.08f), mul(bone, t));
    p.circle(b.at(0.96f, 0.56f), b.len(0.05f), mul(bone, t));
    p.circle(b.at(0.96f, 0.44f), b.len(0.05f), mul(bone, t));
}

using Drawer = void (*)(const UiPen&, const Box&, Color);

// The one list that both functions below walk, so a new icon needs only a row here. The phone
// takes an extra flag, so two lambdas fix it; they capture nothing and therefore still convert to
// a plain Drawer pointer. The dish names must match the sprite names used by the menu data.
const std::pair<const char*, Drawer> kShapes[] = {
    {kIconChef, chef},
    {kIconMerge, merge},
    {kIconKitchen, kitchen},
    {kIconTables, tables},
    {kIconIncome, income},
    {kIconCoin, coin},
    {kIconArrowDown, arrowDown},
    {kIconRetry, retry},
    {kIconVibeOn, [](const UiPen& p, const Box& b, Color t) { phone(p, b, t, true); }},
    {kIconVibeOff, [](const UiPen& p, const Box& b, Color t) { phone(p, b, t, false); }},
    {kIconSettings, settings},
    {kIconStar, star},
    {kIconSad, sad},
    {kIconTune, tune},
    {kIconClose, close},
    {kIconSpeedUp, speedUp},
    {"dish_burger", burger},
    {"dish_pizza", pizza},
    {"dish_pasta", pasta},
    {"dish_sushi", sushi},
    {"dish_steak", steak},
};

}  // namespace

// Returns its own copies of the names, in table order.
std::vector<std::string> IconShapeNames() {
    std::vector<std::string> names;
    for (const auto& [name, draw] : kShapes) names.emplace_back(name);
    return names;
}

void RegisterIconShapes(engine::UiPainter& painter) {
    for (const auto& [name, draw] : kShapes) {
        // A structured binding cannot be captured by a lambda before C++20, so the function
        // pointer is copied into an ordinary variable, which the callback then holds by value.
        const Drawer d = draw;
        // The square is worked out at each draw from the rectangle given, so one registration
        // serves widgets of every size.
        painter.setShapeSprite(name, [d](const UiPen& pen, const Rect& rect, Color tint) { d(pen, square(rect), tint); });
    }
}

}  // namespace content
