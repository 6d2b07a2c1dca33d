/*
 * Feeds a frame field by field into one streaming XXH3 hash and returns the 64-bit result. Both
 * public functions take the same walk and differ only in whether instance matrices go in or just
 * their number. The order of the walk is part of the result, as the same values in another order
 * give other bytes. A new RenderFrame field that affects the picture has to be fed in here too, or
 * a change in it goes unnoticed.
 */
#include "engine/render/FrameSignature.h"

#include <xxhash.h>

#include <type_traits>
#include <vector>

#include "engine/render/RenderAssets.h"
#include "engine/render/RenderFrame.h"

namespace engine {

namespace {

// Streams plain values and arrays of them into one XXH3 state. Every type fed here is made of floats
// and integers without padding, so its bytes are its value.
class Digest {
public:
    Digest() : state_(XXH3_createState()) { XXH3_64bits_reset(state_); }
    ~Digest() { XXH3_freeState(state_); }
    // The state is owned through a raw pointer, so a copied Digest would free it twice.
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        XXH3_64bits_update(state_, &value, sizeof value);
    }
    template <class T>
    void addAll(const std::vector<T>& values) {
        static_assert(std::is_trivially_copyable_v<T>);
        // The length goes in before the elements so that neighbouring arrays cannot trade elements
        // unseen: {a} then {b, c} would otherwise feed the same bytes as {a, b} then {c}.
        add(values.size());
        if (!values.empty()) XXH3_64bits_update(state_, values.data(), values.size() * sizeof(T));
    }
    std::uint64_t value() const { return XXH3_64bits_digest(state_); }

private:
    XXH3_state_t* state_;
};

// A trivially copyable type may still have padding, whose bytes can differ between equal values;
// 16 + 32 + 16 + 4 = 68 bytes leaves no room for it.
static_assert(sizeof(UiVertex) == 2 * 8 + 2 * 16 + 16 + 4, "UiVertex has no padding to hash");
static_assert(sizeof(Mat4) == 64 && sizeof(Vec4) == 16 && sizeof(Vec3) == 12);

void addBatches(Digest& d, const std::vector<DrawBatch>& batches, bool matrices) {
    d.add(batches.size());
    for (const DrawBatch& b : batches) {
        d.add(b.mesh.id);
        d.add(b.material.id);
        d.add(b.castShadows);
        if (matrices) d.addAll(b.models);
        else d.add(b.models.size());
        d.addAll(b.tints);
    }
}

std::uint64_t signature(const RenderFrame& f, const RenderAssets& assets, bool matrices) {
    Digest d;
    // Meshes, materials and textures enter by id alone, so this count has to stand for changes to
    // the contents behind an id.
    d.add(assets.changeCount());
    d.add(f.width);
    d.add(f.height);
    d.add(f.view);
    d.add(f.projection);
    d.add(f.cameraPosition);
    d.add(f.clearColor);
    d.add(f.hasCamera);
    d.add(f.hasSun);
    d.add(f.sunDirection);
    d.add(f.sunColor);
    d.add(f.sunIntensity);
    d.add(f.shadows);
    d.add(f.shadowStrength);
    d.add(f.ambient);
    d.add(f.fog);
    d.add(f.fogColor);
    d.add(f.fogStart);
    d.add(f.fogEnd);
    d.add(f.renderScale);
    d.add(f.shadowMapSize);
    d.add(f.msaaSamples);
    addBatches(d, f.opaque, matrices);
    addBatches(d, f.transparent, matrices);
    d.add(f.billboards.size());
    for (const Billboard& b : f.billboards) {
        d.add(b.center);
        d.add(b.size);
        d.add(b.rotation);
        d.add(b.color);
        d.add(b.texture.id);
    }
    d.addAll(f.ui.vertices);
    d.addAll(f.ui.indices);
    d.add(f.ui.commands.size());
    for (const UiDrawCommand& c : f.ui.commands) {
        for (const TextureHandle& t : c.textures) d.add(t.id);
        d.add(c.indexOffset);
        d.add(c.indexCount);
    }
    d.add(f.uiWidth);
    d.add(f.uiHeight);
    return d.value();
}

}  // namespace

std::uint64_t frameSignature(const RenderFrame& frame, const RenderAssets& assets) {
    return signature(frame, assets, true);
}

std::uint64_t frameSignatureWithoutMatrices(const RenderFrame& frame, const RenderAssets& assets) {
    return signature(frame, assets, false);
}

}  // namespace engine
