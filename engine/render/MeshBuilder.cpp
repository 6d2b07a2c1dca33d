/*
 * Generates primitive shapes and appends them to one growing mesh. Each shape computes local
 * positions and normals, which are transformed as they are stored; triangles are then added by
 * vertex index. Curved and flat surfaces mostly go through a shared grid routine, while caps and
 * cones add their triangles directly. Winding is settled in one place from the vertex normals, so
 * a shape must supply outward normals but need not order its corners. Occlusion baking changes the
 * colours of vertices already present, so it comes after the shapes it should darken and before
 * build().
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

Vec4 toVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The inverse transpose keeps normals perpendicular to their surface under uneven scale: with
// scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before normalising. The mat3 drops the
// translation, which must not affect directions.
Mat4 normalMatrixOf(const Mat4& m) { return Mat4(glm::transpose(glm::inverse(glm::mat3(m)))); }

float cross2(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum over the closed outline: positive when counter-clockwise, negative when clockwise.
// The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float signedArea(const std::vector<Vec2>& pts) {
    float area = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) area += cross2(pts[i], pts[(i + 1) % pts.size()]);
    return area * 0.5f;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex that merely
// touches a candidate ear also blocks it.
bool insideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return cross2(b - a, p - a) >= 0 && cross2(c - b, p - b) >= 0 && cross2(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon: indexes into pts, three per triangle. The outlines of
// props are a few dozen points at most, so the quadratic search costs nothing.
std::vector<std::uint32_t> triangulate(const std::vector<Vec2>& pts) {
    std::vector<std::uint32_t> out;
    std::vector<std::uint32_t> left(pts.size());
    for (std::uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    std::size_t guard = 0;
    // Each pass cuts one corner and then starts again, because the erase shifts the neighbours. A
    // polygon of n points needs n - 3 cuts, well within the guard.
    while (left.size() > 3 && guard++ < pts.size() * pts.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                                ic = left[(i + 1) % left.size()];
            const Vec2 &a = pts[ia], &b = pts[ib], &c = pts[ic];
            if (cross2(b - a, c - b) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            // An ear may be cut only if no other remaining corner lies in it; otherwise the
            // triangle would cover ground outside the outline.
            for (std::uint32_t j : left) {
                if (j == ia || j == ib || j == ic) continue;
                if (insideTriangle(pts[j], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: leave the rest open rather than loop
    }
    // The last three corners form the final triangle, so a square yields two triangles and six
    // indices. A three-point outline comes straight here.
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

}  // namespace

Mat4 MeshBuilder::at(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
    // Read from right to left: a point is scaled first, then rotated, then moved, so the scale
    // acts along the shape's own axes.
    Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(math::fromEuler(eulerDegrees));
    return glm::scale(m, scale);
}

std::uint32_t MeshBuilder::addVertex(const Mat4& transform, const Mat4& normalMatrix, const Vec3& p, const Vec3& n,
                                     const Vec4& color, const Vec2& uv) {
    Vertex v;
    v.position = Vec3(transform * Vec4(p, 1.0f));
    const Vec3 wn = Vec3(normalMatrix * Vec4(n, 0.0f));
    const float len = glm::length(wn);
    // A normal that has shrunk to almost nothing cannot be normalised, so straight up stands in
    // for it.
    v.normal = len > 1e-8f ? wn / len : Vec3(0, 1, 0);
    v.color = color;
    v.uv = uv;
    mesh_.vertices.push_back(v);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

// Winds each triangle to face the way its vertex normals point (so every shape, mirrored transforms
// included, comes out counter-clockwise from outside) and drops degenerate ones (sphere poles).
void MeshBuilder::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex &va = mesh_.vertices[a], &vb = mesh_.vertices[b], &vc = mesh_.vertices[c];
    const Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // The cross product's length is twice the area, and this is its square: triangles are dropped
    // when that length is below 1e-8.
    if (glm::dot(face, face) < 1e-16f) return;
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// Takes (rows + 1) * (columns + 1) points, row by row, with one normal each; uv runs 0 to 1 across
// the columns and up the rows. Both counts must be at least 1, as they are divisors.
void MeshBuilder::addGrid(const Mat4& transform, int rows, int columns, const std::vector<Vec3>& positions,
                          const std::vector<Vec3>& normals, const Vec4& color) {
    const Mat4 nm = normalMatrixOf(transform);
    // Indices are offset by the vertices already there, since the mesh may hold earlier shapes.
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * (columns + 1) + c);
            addVertex(transform, nm, positions[i], normals[i], color,
                      {static_cast<float>(c) / static_cast<float>(columns),
                       static_cast<float>(r) / static_cast<float>(rows)});
        }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t i0 = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            // The four corners of one cell. With first 0 and 2 columns the stride is 3, so the
            // cell at row 0, column 1 uses 1, 2, 4 and 5.
            const std::uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            addTriangle(i0, i2, i3);
            addTriangle(i0, i3, i1);
        }
}

MeshBuilder& MeshBuilder::box(const Mat4& transform, const Vec3& size, const Color& color) {
    // Radius 0 selects the sharp path, where the segment count is not used.
    return roundedBox(transform, size, 0.0f, color, 1);
}

MeshBuilder& MeshBuilder::roundedBox(const Mat4& transform, const Vec3& size, float radius, const Color& color,
                                     int segments) {
    const Vec3 half = glm::abs(size) * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const Vec3 inner = half - Vec3(r);
    const int seg = r > 1e-6f ? std::max(1, segments) : 0;
    // Samples along one axis: the two rounded ends (seg + 1 each), or just the two faces of a sharp box.
    auto samples = [&](float h, float in) {
        std::vector<float> s;
        if (seg == 0) return std::vector<float>{-h, h};
        for (int i = 0; i <= seg; ++i)
            s.push_back(-in - r * std::cos(static_cast<float>(i) / static_cast<float>(seg) * math::kPi * 0.5f));
        for (int i = 0; i <= seg; ++i)
            s.push_back(in + r * std::sin(static_cast<float>(i) / static_cast<float>(seg) * math::kPi * 0.5f));
        return s;
    };
    const Vec4 col = toVec4(color);
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes in cyclic order, so one loop body serves all three pairs of opposite
        // faces.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        const std::vector<float> su = samples(half[u], inner[u]), sv = samples(half[v], inner[v]);
        for (float sign : {-1.0f, 1.0f}) {
            std::vector<Vec3> pos, nor;
            for (float b : sv)
                for (float a : su) {
                    Vec3 q(0);
                    q[axis] = sign * half[axis];
                    q[u] = a;
                    q[v] = b;
                    // Sharp faces take the plain face normal and share no vertices with their
                    // neighbours, which keeps the edges hard.
                    if (seg == 0) {
                        Vec3 n(0);
                        n[axis] = sign;
                        pos.push_back(q);
                        nor.push_back(n);
                        continue;
                    }
                    // c is the nearest point of the inner box, and the surface lies r away from
                    // it. q sits r outside that box along the face axis, so q - c is never zero.
                    // Faces meeting at an edge start from the same q there, so their positions and
                    // normals agree and no seam shows.
                    const Vec3 c = glm::clamp(q, -inner, inner);
                    const Vec3 n = glm::normalize(q - c);
                    pos.push_back(c + r * n);
                    nor.push_back(n);
                }
            // Rows follow sv, the outer loop above; swapping the two counts would scramble the
            // grid.
            addGrid(transform, static_cast<int>(sv.size()) - 1, static_cast<int>(su.size()) - 1, pos, nor, col);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::cylinder(const Mat4& transform, float radius, float height, const Color& color,
                                   int segments) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    const Vec4 col = toVec4(color);
    std::vector<Vec3> pos, nor;
    for (float y : {-h, h})
        for (int i = 0; i <= segments; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * math::kPi;
            const Vec3 n(std::cos(a), 0, std::sin(a));
            pos.push_back(n * radius + Vec3(0, y, 0));
            nor.push_back(n);
        }
    addGrid(transform, 1, segments, pos, nor, col);
    const Mat4 nm = normalMatrixOf(transform);
    for (float sign : {-1.0f, 1.0f}) {
        const Vec3 n(0, sign, 0);
        // Caps have their own vertices because their normals differ from the side's; sharing them
        // would smooth the rim. With 12 segments the side has 26 vertices and each cap 25.
        const std::uint32_t centre = addVertex(transform, nm, Vec3(0, sign * h, 0), n, col, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const float a0 = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * math::kPi;
            const float a1 = static_cast<float>(i + 1) / static_cast<float>(segments) * 2.0f * math::kPi;
            const std::uint32_t p0 =
                addVertex(transform, nm, Vec3(std::cos(a0) * radius, sign * h, std::sin(a0) * radius), n, col, {});
            const std::uint32_t p1 =
                addVertex(transform, nm, Vec3(std::cos(a1) * radius, sign * h, std::sin(a1) * radius), n, col, {});
            addTriangle(centre, p0, p1);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::sphere(const Mat4& transform, float radius, const Color& color, int rings, int segments) {
    // A height of two radii leaves no straight part, so the capsule closes into a sphere.
    return capsule(transform, radius, 2.0f * radius, color, rings, segments);
}

MeshBuilder& MeshBuilder::capsule(const Mat4& transform, float radius, float height, const Color& color, int rings,
                                  int segments) {
    segments = std::max(3, segments);
    // Each cap gets half the rings, rounded down and at least one: 6 or 7 rings both give 3.
    const int halfRings = std::max(1, rings / 2);
    const float straight = std::max(0.0f, height * 0.5f - radius);
    std::vector<Vec3> pos, nor;
    // Counts bands rather than rings of points, hence the start at -1. With halfRings 3, a sphere
    // has 7 rings and 6 rows, a capsule 8 and 7.
    int rows = -1;
    // Upper cap from the pole to the equator, then the lower cap from its equator to the pole; the band
    // between the two equators is the straight part (none for a sphere, where they coincide).
    for (int half = 0; half < 2; ++half)
        for (int k = 0; k <= halfRings; ++k) {
            // theta runs from 0 at the top pole to pi at the bottom. With halfRings 3, both half
            // 0, k 3 and half 1, k 0 give pi / 2, the equator.
            const float theta = (static_cast<float>(half * halfRings + k) / static_cast<float>(2 * halfRings)) * math::kPi;
            const float y = half == 0 ? straight : -straight;
            if (half == 1 && k == 0 && straight <= 0) continue;
            ++rows;
            for (int i = 0; i <= segments; ++i) {
                const float phi = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * math::kPi;
                const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
                pos.push_back(n * radius + Vec3(0, y, 0));
                nor.push_back(n);
            }
        }
    addGrid(transform, rows, segments, pos, nor, toVec4(color));
    return *this;
}

MeshBuilder& MeshBuilder::cone(const Mat4& transform, float radius, float height, const Color& color, int segments) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    const Vec4 col = toVec4(color);
    const Mat4 nm = normalMatrixOf(transform);
    const Vec3 down(0, -1, 0);
    const std::uint32_t base = addVertex(transform, nm, Vec3(0, -h, 0), down, col, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
        const float a0 = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * math::kPi;
        const float a1 = static_cast<float>(i + 1) / static_cast<float>(segments) * 2.0f * math::kPi;
        const float am = (a0 + a1) * 0.5f;
        const Vec3 r0(std::cos(a0) * radius, -h, std::sin(a0) * radius);
        const Vec3 r1(std::cos(a1) * radius, -h, std::sin(a1) * radius);
        // The side runs inwards by radius while rising by height, so its perpendicular is height
        // outwards and radius upwards. For radius 1 and height 2 that is about (0.89, 0.45).
        auto slope = [&](float a) { return glm::normalize(Vec3(std::cos(a) * height, radius, std::sin(a) * height)); };
        const std::uint32_t s0 = addVertex(transform, nm, r0, slope(a0), col, {});
        const std::uint32_t s1 = addVertex(transform, nm, r1, slope(a1), col, {});
        // The tip has no single normal, so each segment gets its own tip vertex facing the middle
        // of that segment.
        const std::uint32_t tip = addVertex(transform, nm, Vec3(0, h, 0), slope(am), col, {0.5f, 1.0f});
        addTriangle(s0, s1, tip);
        const std::uint32_t b0 = addVertex(transform, nm, r0, down, col, {});
        const std::uint32_t b1 = addVertex(transform, nm, r1, down, col, {});
        addTriangle(base, b0, b1);
    }
    return *this;
}

MeshBuilder& MeshBuilder::plane(const Mat4& transform, const Vec2& size, const Color& color) {
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    const Vec3 up(0, 1, 0);
    addGrid(transform, 1, 1, {{-x, 0, -z}, {x, 0, -z}, {-x, 0, z}, {x, 0, z}}, {up, up, up, up}, toVec4(color));
    return *this;
}

MeshBuilder& MeshBuilder::extrusion(const Mat4& transform, const std::vector<Vec2>& outline, float depth,
                                    const Color& color) {
    if (outline.size() < 3) return *this;
    std::vector<Vec2> pts = outline;
    // Both the ear clipping and the side normals below rely on counter-clockwise order.
    if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    const float h = depth * 0.5f;
    const Vec4 col = toVec4(color);
    const Mat4 nm = normalMatrixOf(transform);
    const std::vector<std::uint32_t> tris = triangulate(pts);
    for (float sign : {-1.0f, 1.0f}) {
        const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
        // The outline point itself serves as uv, so texture coordinates are in outline units, not
        // 0 to 1.
        for (const Vec2& p : pts) addVertex(transform, nm, Vec3(p, sign * h), Vec3(0, 0, sign), col, p);
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
            addTriangle(first + tris[i], first + tris[i + 1], first + tris[i + 2]);
    }
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        const Vec2 d = b - a;
        // A repeated point makes an edge of no length, which has no direction to take a normal
        // from.
        if (glm::dot(d, d) < 1e-12f) continue;
        // On a counter-clockwise outline the outside lies to the right of each edge: the bottom
        // edge of a square, d = (1, 0), gives (0, -1).
        const Vec3 n = glm::normalize(Vec3(d.y, -d.x, 0));
        addGrid(transform, 1, 1, {Vec3(a, -h), Vec3(b, -h), Vec3(a, h), Vec3(b, h)}, {n, n, n, n}, col);
    }
    return *this;
}

MeshBuilder& MeshBuilder::bakeOcclusion(float groundY, float fadeHeight, float strength) {
    strength = math::clamp01(strength);
    for (Vertex& v : mesh_.vertices) {
        // t is 0 at or below the ground and 1 from fadeHeight up. With groundY 0, fadeHeight 2 and
        // strength 0.5, a vertex at y = 1 gets shade 0.875; if it faces straight down, a further
        // 0.75 makes that about 0.66. Colours are multiplied, so a second call darkens again,
        // while alpha is kept.
        const float t = fadeHeight > 0 ? math::clamp01((v.position.y - groundY) / fadeHeight) : 1.0f;
        float shade = 1.0f - strength * (1.0f - t) * (1.0f - t);
        shade *= 1.0f - 0.5f * strength * std::max(0.0f, -v.normal.y);
        v.color = Vec4(Vec3(v.color) * std::max(0.0f, shade), v.color.a);
    }
    return *this;
}

MeshData MeshBuilder::build() {
    MeshData out = std::move(mesh_);
    // A moved-from mesh has no promised contents, so a fresh one is assigned to let the builder
    // start over.
    mesh_ = MeshData{};
    out.computeBounds();
    return out;
}

}  // namespace engine
