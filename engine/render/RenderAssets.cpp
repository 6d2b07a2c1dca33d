/*
 * Keeps meshes, materials and textures in growing lists and hands out handles whose id is the
 * slot's position plus one, leaving 0 for "none". Slots are not removed or reordered here, so an
 * id keeps meaning the same asset. Adding or updating raises the shared change counter, and an
 * update also raises the slot's own version. Lookups by handle or name answer an unknown one with
 * null, 0 or an empty handle.
 */
#include "engine/render/RenderAssets.h"

#include <algorithm>

namespace engine {

namespace {
// Id 1 is slot 0, and with three slots id 3 is the last: 0 and 4 both give null, so callers need
// only one check.
template <class Slots>
auto* slotOf(Slots& slots, std::uint32_t id) {
    return id >= 1 && id <= slots.size() ? &slots[id - 1] : nullptr;
}
// Uses find rather than the map's [] so that asking for an unknown name does not add it.
std::uint32_t findName(const std::map<std::string, std::uint32_t>& names, const std::string& name) {
    auto it = names.find(name);
    return it == names.end() ? 0 : it->second;
}
}  // namespace

// The id is read after the push, so the first mesh gets 1. A name already in use moves to the new
// mesh; the older one stays reachable by its handle.
MeshHandle RenderAssets::addMesh(MeshData mesh, std::string name) {
    ++changes_;
    meshes_.push_back({std::move(mesh), 1});
    const auto id = static_cast<std::uint32_t>(meshes_.size());
    if (!name.empty()) meshNames_[std::move(name)] = id;
    return MeshHandle{id};
}

void RenderAssets::updateMesh(MeshHandle handle, MeshData mesh) {
    if (auto* s = slotOf(meshes_, handle.id)) {
        s->data = std::move(mesh);
        ++s->version;
        ++changes_;
    }
}

// The pointer leads into the vector's storage, so a later addMesh may leave it dangling: fetch it
// again rather than keep it.
const MeshData* RenderAssets::mesh(MeshHandle handle) const {
    const auto* s = slotOf(meshes_, handle.id);
    return s ? &s->data : nullptr;
}

// Stored meshes start at version 1, so 0 tells an unknown handle.
std::uint32_t RenderAssets::meshVersion(MeshHandle handle) const {
    const auto* s = slotOf(meshes_, handle.id);
    return s ? s->version : 0;
}

MeshHandle RenderAssets::findMesh(const std::string& name) const { return MeshHandle{findName(meshNames_, name)}; }

// The table is indexed by the id itself, with entry 0 unused: mesh 4 needs five entries. Passing
// an empty `far` takes the coarse mesh away again.
void RenderAssets::setFarMesh(MeshHandle mesh, MeshHandle far) {
    if (!slotOf(meshes_, mesh.id)) return;
    if (farMeshes_.size() <= mesh.id) farMeshes_.resize(mesh.id + 1);
    farMeshes_[mesh.id] = far;
    ++changes_;
}

MeshHandle RenderAssets::farMesh(MeshHandle mesh) const {
    return mesh.id < farMeshes_.size() ? farMeshes_[mesh.id] : MeshHandle{};
}

MaterialHandle RenderAssets::addMaterial(MaterialDesc desc, std::string name) {
    ++changes_;
    materials_.push_back({desc, 1});
    const auto id = static_cast<std::uint32_t>(materials_.size());
    if (!name.empty()) materialNames_[std::move(name)] = id;
    return MaterialHandle{id};
}

void RenderAssets::updateMaterial(MaterialHandle handle, MaterialDesc desc) {
    if (auto* s = slotOf(materials_, handle.id)) {
        s->data = desc;
        ++s->version;
        ++changes_;
    }
}

const MaterialDesc* RenderAssets::material(MaterialHandle handle) const {
    const auto* s = slotOf(materials_, handle.id);
    return s ? &s->data : nullptr;
}

MaterialHandle RenderAssets::findMaterial(const std::string& name) const {
    return MaterialHandle{findName(materialNames_, name)};
}

TextureHandle RenderAssets::addTexture(TextureData texture, std::string name) {
    ++changes_;
    textures_.push_back({std::move(texture), 1});
    const auto id = static_cast<std::uint32_t>(textures_.size());
    if (!name.empty()) textureNames_[std::move(name)] = id;
    return TextureHandle{id};
}

void RenderAssets::updateTexture(TextureHandle handle, TextureData texture) {
    if (auto* s = slotOf(textures_, handle.id)) {
        s->data = std::move(texture);
        ++s->version;
        ++changes_;
    }
}

const TextureData* RenderAssets::texture(TextureHandle handle) const {
    const auto* s = slotOf(textures_, handle.id);
    return s ? &s->data : nullptr;
}

std::uint32_t RenderAssets::textureVersion(TextureHandle handle) const {
    const auto* s = slotOf(textures_, handle.id);
    return s ? s->version : 0;
}

TextureHandle RenderAssets::findTexture(const std::string& name) const {
    return TextureHandle{findName(textureNames_, name)};
}

// Null and repeated pointers are ignored, so a contributor is listed, and called, once per frame.
void RenderAssets::addContributor(FrameContributor* contributor) {
    if (contributor && std::find(contributors_.begin(), contributors_.end(), contributor) == contributors_.end())
        contributors_.push_back(contributor);
}

// The remaining contributors keep their order; one that was not listed changes nothing.
void RenderAssets::removeContributor(FrameContributor* contributor) {
    contributors_.erase(std::remove(contributors_.begin(), contributors_.end(), contributor), contributors_.end());
}

}  // namespace engine
