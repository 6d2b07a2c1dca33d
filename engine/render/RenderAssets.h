#pragma once
// The CPU side of render resources of a world: meshes, materials and textures by handle (and optionally by
// name), each with a version that rises on every update so a renderer knows what to upload again. The GPU
// copies belong to the renderer backend. Also the registry of frame contributors (UI, particles...) that
// add their parts to every frame the renderer builds.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Math.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderHandles.h"

namespace engine {

struct RenderFrame;

struct MaterialDesc {
    Color baseColor{1, 1, 1, 1};
    TextureHandle texture;        // none: white
    bool unlit = false;           // no lighting, no shadows received
    bool transparent = false;     // alpha-blended, drawn after the opaque ones, back to front
    bool castShadows = true;
    bool receiveShadows = true;
};

struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows bottom to top
    bool linearFilter = true;
    bool mipmaps = false;
};

// Anything that adds to a frame besides the mesh renderers: the UI painter, particles, world labels.
class FrameContributor {
public:
    virtual ~FrameContributor() = default;
    virtual void contribute(World& world, RenderFrame& frame) = 0;
};

class RenderAssets : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Services;
    MeshHandle addMesh(MeshData mesh, std::string name = {});
    // Replaces a mesh's data (dynamic meshes); its version rises.
    void updateMesh(MeshHandle handle, MeshData mesh);
    const MeshData* mesh(MeshHandle handle) const;
    std::uint32_t meshVersion(MeshHandle handle) const;
    MeshHandle findMesh(const std::string& name) const;
    // A coarser mesh drawn in place of `mesh` beyond the quality level's far-mesh distance
    // (RenderPipelineAsset::farMeshDistance); none: the mesh itself everywhere.
    void setFarMesh(MeshHandle mesh, MeshHandle far);
    MeshHandle farMesh(MeshHandle mesh) const;

    MaterialHandle addMaterial(MaterialDesc desc, std::string name = {});
    void updateMaterial(MaterialHandle handle, MaterialDesc desc);
    const MaterialDesc* material(MaterialHandle handle) const;
    MaterialHandle findMaterial(const std::string& name) const;

    TextureHandle addTexture(TextureData texture, std::string name = {});
    void updateTexture(TextureHandle handle, TextureData texture);
    const TextureData* texture(TextureHandle handle) const;
    std::uint32_t textureVersion(TextureHandle handle) const;
    TextureHandle findTexture(const std::string& name) const;

    std::size_t meshCount() const { return meshes_.size(); }
    // Rises with every asset added or updated: a frame that reads the same handles after no change here
    // looks the same.
    std::uint64_t changeCount() const { return changes_; }
    std::size_t textureCount() const { return textures_.size(); }

    // Contributors are called in the order they were added; a contributor removes itself before it dies.
    void addContributor(FrameContributor* contributor);
    void removeContributor(FrameContributor* contributor);
    const std::vector<FrameContributor*>& contributors() const { return contributors_; }

private:
    template <class T>
    struct Slot {
        T data;
        std::uint32_t version = 1;
    };
    std::vector<Slot<MeshData>> meshes_;
    std::vector<Slot<MaterialDesc>> materials_;
    std::vector<Slot<TextureData>> textures_;
    std::map<std::string, std::uint32_t> meshNames_, materialNames_, textureNames_;
    std::vector<FrameContributor*> contributors_;
    std::vector<MeshHandle> farMeshes_;  // by mesh id
    std::uint64_t changes_ = 0;
};

}  // namespace engine
