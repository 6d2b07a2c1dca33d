#pragma once
// Builds low-poly meshes by code: primitives, each placed by a transform and coloured by vertex, appended
// into one MeshData so that a whole model is one mesh (one draw). Shapes are centred on their local origin
// with y up; the transform places, turns and scales them. Triangles wind counter-clockwise seen from outside.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MeshData.h"

namespace engine {

class MeshBuilder {
public:
    // Transform from a position, Euler angles in degrees (the engine's order) and a scale.
    static Mat4 at(const Vec3& position, const Vec3& eulerDegrees = Vec3(0), const Vec3& scale = Vec3(1));

    // A box of the given size.
    MeshBuilder& box(const Mat4& transform, const Vec3& size, const Color& color);
    // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side);
    // `segments` steps per quarter round.
    MeshBuilder& roundedBox(const Mat4& transform, const Vec3& size, float radius, const Color& color,
                            int segments = 2);
    // An upright cylinder of height `height` (y from -height/2 to +height/2) with flat caps.
    MeshBuilder& cylinder(const Mat4& transform, float radius, float height, const Color& color, int segments = 12);
    MeshBuilder& sphere(const Mat4& transform, float radius, const Color& color, int rings = 6, int segments = 10);
    // An upright capsule whose total height (caps included) is `height`, at least 2 * radius.
    MeshBuilder& capsule(const Mat4& transform, float radius, float height, const Color& color, int rings = 6,
                         int segments = 10);
    // A cone with its base at y = -height/2 and its tip at +height/2.
    MeshBuilder& cone(const Mat4& transform, float radius, float height, const Color& color, int segments = 12);
    // A flat rectangle in the xz plane, facing +y.
    MeshBuilder& plane(const Mat4& transform, const Vec2& size, const Color& color);
    // A prism: a simple 2D outline in the xy plane (either winding, convex or not) extruded along z from
    // -depth/2 to +depth/2, with both caps. Outlines with fewer than three points add nothing.
    MeshBuilder& extrusion(const Mat4& transform, const std::vector<Vec2>& outline, float depth, const Color& color);

    // Baked ambient occlusion by height: vertices near `groundY` (local y) are darkened by up to
    // `strength`, fading out over `fadeHeight`; faces turned downwards get a further share of it, as if
    // resting on the ground. Applies to the vertices added so far.
    MeshBuilder& bakeOcclusion(float groundY, float fadeHeight, float strength);

    std::size_t vertexCount() const { return mesh_.vertices.size(); }
    // The mesh with its bounds; the builder is empty afterwards.
    MeshData build();

private:
    std::uint32_t addVertex(const Mat4& transform, const Mat4& normalMatrix, const Vec3& p, const Vec3& n,
                            const Vec4& color, const Vec2& uv);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void addGrid(const Mat4& transform, int rows, int columns, const std::vector<Vec3>& positions,
                 const std::vector<Vec3>& normals, const Vec4& color);

    MeshData mesh_;
};

}  // namespace engine
