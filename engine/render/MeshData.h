#pragma once
// A mesh on the CPU: triangles over vertices with position, normal, colour and texture coordinate.
// Content builds meshes by code and hands them to RenderAssets; the renderer uploads each once (and again
// only when its version changes).
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct Vertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec4 color{1, 1, 1, 1};  // linear RGBA, multiplied with the material colour
    Vec2 uv{0, 0};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
    Vec3 boundsMin{0, 0, 0};
    Vec3 boundsMax{0, 0, 0};

    // Sets the bounds from the vertices (all zero for an empty mesh).
    void computeBounds() {
        if (vertices.empty()) {
            boundsMin = boundsMax = Vec3(0);
            return;
        }
        boundsMin = boundsMax = vertices.front().position;
        for (const Vertex& v : vertices) {
            boundsMin = glm::min(boundsMin, v.position);
            boundsMax = glm::max(boundsMax, v.position);
        }
    }
    std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
