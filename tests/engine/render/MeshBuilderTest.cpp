/*
 * Builds each basic solid under several transforms and checks the resulting mesh by its geometry
 * instead of by stored vertex lists. One table gives the shapes with their exact size and volume,
 * another the placements, and the main test runs every pair of them. Enclosed volume, normals and
 * index ranges together expose missing faces, wrong winding and bad offsets. Further tests cover
 * bounds, appending several shapes, the flat plane, an outline too short to use and baked
 * occlusion.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Mat4;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Vec2;
using engine::Vec3;

// Volume enclosed by a closed mesh (divergence theorem): positive only when every triangle winds
// counter-clockwise from outside, and equal to the solid's volume only when no face is missing.
float signedVolume(const MeshData& m) {
    float v = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        // Each triangle forms a tetrahedron with the origin, and this term is its signed volume.
        // The parts outside the solid cancel out, so the mesh may lie anywhere.
        v += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return v;
}

// A solid centred on its local origin, with the exact measures its mesh is held against.
struct ShapeCase {
    std::string name;
    std::function<void(MeshBuilder&, const Mat4&)> add;
    Vec3 halfExtent;      // of the untransformed shape
    float volume;         // of the untransformed shape
    float volumeTolerance;  // relative: tessellation makes round shapes smaller
};

const Color kRed{0.9f, 0.2f, 0.1f, 1};

std::vector<ShapeCase> shapeCases() {
    // Sizes passed to the builder are full lengths, so a box of {2, 1, 0.5} has half extents {1,
    // 0.5, 0.25} and volume 1. The capsule's 3 includes its caps: a cylinder of height 3 - 2 * 0.5
    // = 2 plus one ball of radius 0.5. The L covers a 2x2 square less a 1x1 corner, so its volume
    // is 3 * 0.5 = 1.5.
    const float pi = engine::math::kPi;
    return {
        {"box", [](MeshBuilder& b, const Mat4& t) { b.box(t, {2, 1, 0.5f}, kRed); }, {1, 0.5f, 0.25f}, 1.0f, 1e-4f},
        {"roundedBox",
         [](MeshBuilder& b, const Mat4& t) { b.roundedBox(t, {2, 1, 1}, 0.25f, kRed, 3); },
         {1, 0.5f, 0.5f},
         // box minus the edge and corner material a radius-r rounding removes
         2.0f - (4.0f - pi) * 0.0625f * (2.0f + 1.0f + 1.0f - 6.0f * 0.25f) - (8.0f - 4.0f / 3.0f * pi) * 0.015625f,
         0.02f},
        {"cylinder", [](MeshBuilder& b, const Mat4& t) { b.cylinder(t, 0.5f, 2, kRed, 24); }, {0.5f, 1, 0.5f},
         pi * 0.25f * 2.0f, 0.02f},
        {"sphere", [](MeshBuilder& b, const Mat4& t) { b.sphere(t, 1, kRed, 16, 24); }, {1, 1, 1},
         4.0f / 3.0f * pi, 0.04f},
        {"capsule", [](MeshBuilder& b, const Mat4& t) { b.capsule(t, 0.5f, 3, kRed, 16, 24); }, {0.5f, 1.5f, 0.5f},
         pi * 0.25f * 2.0f + 4.0f / 3.0f * pi * 0.125f, 0.04f},
        {"cone", [](MeshBuilder& b, const Mat4& t) { b.cone(t, 1, 3, kRed, 32); }, {1, 1.5f, 1}, pi * 3.0f / 3.0f,
         0.02f},
        {"extrusion",
         [](MeshBuilder& b, const Mat4& t) {
             // An L, concave, given clockwise: the builder must wind it itself.
             b.extrusion(t, {{-1, -1}, {-1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, -1}}, 0.5f, kRed);
         },
         {1, 1, 0.25f},
         3.0f * 0.5f,
         1e-4f},
    };
}

struct Placement {
    std::string name;
    Mat4 transform;
    // The product of the scale factors without its sign: 1.5 * 0.5 * 2 = 1.5. Mirroring gives 1
    // and not -1, because the builder must reverse the winding to keep the faces outward.
    float volumeScale;
};

std::vector<Placement> placements() {
    return {
        {"identity", Mat4(1.0f), 1.0f},
        {"moved, turned and stretched", MeshBuilder::at({3, -1, 2}, {20, 45, 10}, {1.5f, 0.5f, 2}), 1.5f},
        {"mirrored", MeshBuilder::at({0, 0, 0}, {0, 0, 0}, {-1, 1, 1}), 1.0f},
    };
}

TEST(MeshBuilder, EveryShapeIsClosedOutwardAndInRange) {
    for (const ShapeCase& shape : shapeCases())
        for (const Placement& place : placements()) {
            SCOPED_TRACE(shape.name + ", " + place.name);
            MeshBuilder b;
            shape.add(b, place.transform);
            const MeshData m = b.build();
            ASSERT_FALSE(m.vertices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            // Has to hold before the loops below use these indices to read vertices.
            for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
            for (const auto& v : m.vertices) {
                ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
                ASSERT_EQ(v.color, glm::vec4(kRed.r, kRed.g, kRed.b, kRed.a));
            }
            const float expected = shape.volume * place.volumeScale;
            // The tolerance is relative: the stretched sphere should enclose 4.19 * 1.5 = 6.28 and
            // may be off by 0.25.
            EXPECT_NEAR(signedVolume(m), expected, expected * shape.volumeTolerance);
            // Every triangle faces the way its vertices' normals point.
            for (std::size_t i = 0; i < m.indices.size(); i += 3) {
                const auto &a = m.vertices[m.indices[i]], &bb = m.vertices[m.indices[i + 1]],
                           &c = m.vertices[m.indices[i + 2]];
                const Vec3 face = glm::cross(bb.position - a.position, c.position - a.position);
                // Strictly greater than zero, so a triangle collapsed to a line or a point fails
                // too, as one could at a sphere's pole.
                ASSERT_GT(glm::dot(face, a.normal + bb.normal + c.normal), 0.0f) << "triangle " << i / 3;
            }
        }
}

TEST(MeshBuilder, ConvexShapesHaveNormalsPointingAwayFromTheirCentre) {
    for (const ShapeCase& shape : shapeCases()) {
        if (shape.name == "extrusion") continue;  // the L is not convex
        for (const Placement& place : placements()) {
            SCOPED_TRACE(shape.name + ", " + place.name);
            MeshBuilder b;
            shape.add(b, place.transform);
            const MeshData m = b.build();
            // The shapes are centred on their local origin, so the transformed origin is their
            // centre; w = 1 lets the translation take effect.
            const Vec3 centre = Vec3(place.transform * glm::vec4(0, 0, 0, 1));
            for (const auto& v : m.vertices) ASSERT_GT(glm::dot(v.normal, v.position - centre), 0.0f);
        }
    }
}

TEST(MeshBuilder, BoundsCoverTheShapeAsPlaced) {
    for (const ShapeCase& shape : shapeCases()) {
        SCOPED_TRACE(shape.name);
        MeshBuilder b;
        const Vec3 offset(1, 2, 3);
        shape.add(b, MeshBuilder::at(offset));
        const MeshData m = b.build();
        // Round shapes are inscribed polygons: their extent is at most the exact one and close to it.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(m.boundsMax[axis], offset[axis] + shape.halfExtent[axis] + 1e-4f);
            // Flat sides may fall short of the true curve by 3 percent: a radius of 0.5 must reach
            // at least 0.485.
            EXPECT_GE(m.boundsMax[axis], offset[axis] + shape.halfExtent[axis] * 0.97f);
            EXPECT_GE(m.boundsMin[axis], offset[axis] - shape.halfExtent[axis] - 1e-4f);
            EXPECT_LE(m.boundsMin[axis], offset[axis] - shape.halfExtent[axis] * 0.97f);
        }
    }
}

TEST(MeshBuilder, ShapesAppendIntoOneMeshAndBuildEmptiesTheBuilder) {
    MeshBuilder b;
    b.box(Mat4(1.0f), {1, 1, 1}, kRed);
    // Taken before the sphere is added, to show that the second shape adds to the first and does
    // not replace it.
    const std::size_t boxVertices = b.vertexCount();
    b.sphere(MeshBuilder::at({0, 2, 0}), 0.5f, Color{0, 0, 1, 1});
    const MeshData m = b.build();
    EXPECT_GT(m.vertices.size(), boxVertices);
    // The sphere's indices point past the box's vertices, not back into them.
    std::uint32_t highest = 0;
    for (std::uint32_t i : m.indices) highest = std::max(highest, i);
    // The last vertex is in use, which holds only if the sphere's indices were shifted by the
    // box's vertex count.
    EXPECT_EQ(highest, m.vertices.size() - 1);
    // The sphere's top is at 2 + 0.5 and the box's bottom at -0.5, so the bounds span both shapes.
    EXPECT_FLOAT_EQ(m.boundsMax.y, 2.5f);
    EXPECT_FLOAT_EQ(m.boundsMin.y, -0.5f);
    EXPECT_EQ(b.vertexCount(), 0u);
    // A second build gives an empty mesh, so nothing from the first carries over into the next
    // one.
    EXPECT_TRUE(b.build().vertices.empty());
}

TEST(MeshBuilder, PlaneFacesUp) {
    MeshBuilder b;
    b.plane(Mat4(1.0f), {4, 2}, kRed);
    const MeshData m = b.build();
    ASSERT_EQ(m.triangleCount(), 2u);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]].position, bb = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        // The cross product follows the winding, so this checks the side the triangle faces and
        // not its stored normals.
        EXPECT_GT(glm::cross(bb - a, c - a).y, 0.0f);
    }
    // The two sizes run along x and z, centred on the origin: {4, 2} reaches 2 and 1.
    EXPECT_EQ(m.boundsMax, Vec3(2, 0, 1));
}

TEST(MeshBuilder, AnOutlineOfFewerThanThreePointsAddsNothing) {
    MeshBuilder b;
    // Two points enclose no area, so no vertices may be left behind, not even for side walls.
    b.extrusion(Mat4(1.0f), {{0, 0}, {1, 0}}, 1, kRed);
    EXPECT_EQ(b.vertexCount(), 0u);
}

TEST(MeshBuilder, BakedOcclusionDarkensTowardsTheGroundOnly) {
    MeshBuilder b;
    // Two units high and centred at y = 1, the box stands on the ground at 0 and reaches up to 2.
    b.box(MeshBuilder::at({0, 1, 0}), {1, 2, 1}, Color{0.8f, 0.6f, 0.4f, 0.5f});
    b.bakeOcclusion(0.0f, 1.0f, 0.4f);
    const MeshData m = b.build();
    // Each starts at the opposite end of its range, so the first vertex near the ground replaces
    // both.
    float darkestLow = 1, lightestLow = 0;
    for (const auto& v : m.vertices) {
        EXPECT_FLOAT_EQ(v.color.a, 0.5f);
        // Ratios between channels stay: occlusion darkens, it does not change the hue.
        EXPECT_NEAR(v.color.r / v.color.b, 2.0f, 1e-4f);
        // Picks the corners at y = 2 on the top and side faces, above the darkened zone, where the
        // colour must be untouched.
        if (v.position.y > 1.5f && v.normal.y >= 0) {
            EXPECT_FLOAT_EQ(v.color.r, 0.8f);
        }
        // Corners at the ground belong to side faces and to the bottom face, which differ in
        // shade: 0.8 * 0.6 = 0.48 for the sides, and a further 0.8 gives 0.384 for the face turned
        // down.
        if (v.position.y < 0.01f) {
            darkestLow = std::min(darkestLow, v.color.r);
            lightestLow = std::max(lightestLow, v.color.r);
        }
    }
    EXPECT_NEAR(lightestLow, 0.8f * 0.6f, 1e-4f);              // side faces at the ground
    EXPECT_NEAR(darkestLow, 0.8f * 0.6f * 0.8f, 1e-4f);        // the bottom face, turned down
}

}  // namespace
