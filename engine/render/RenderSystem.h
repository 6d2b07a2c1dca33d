#pragma once
// Builds the frame a render backend draws (World::subsystem<RenderSystem>()). In the draw hook, after
// LateUpdate, it walks the listed mesh renderers (enabled on active objects), culls them against the main
// camera's view using their mesh bounds, groups equal mesh and material into instanced batches sorted by
// material then mesh, fills in camera, lights and quality, lets every frame contributor add its part,
// and hands the frame to the platform's renderer. With the null renderer it builds nothing at all.
// Before a frame is built, every enrolled draw preparer (DrawPreparer.h) brings what it poses up to date.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class AmbientLight;
class DrawPreparer;
class DirectionalLight;
class MeshRenderer;
class World;

class RenderSystem final : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Render;
    RenderSystem() = default;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    ~RenderSystem() override;

    void draw(World& world) override;

    // Builds this frame's RenderFrame without drawing it (tests, benchmarks, off-screen shots).
    const RenderFrame& buildFrame(World& world);
    const RenderFrame& lastFrame() const { return frame_; }
    // Frames built so far (the null renderer builds none).
    std::uint64_t framesBuilt() const { return framesBuilt_; }

    // The target in pixels (the window's drawable size); 0 or less: the world's screen size.
    void setTargetSize(int width, int height);
    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }

    // Off: the draw hook does nothing (drawing compiled out, for comparisons).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    std::size_t rendererCount() const { return renderers_.size(); }
    std::size_t preparerCount() const { return preparers_.size(); }

    // Called by the render components as they are enabled, disabled and destroyed.
    void enroll(MeshRenderer& renderer);
    void release(MeshRenderer& renderer);
    void enroll(DirectionalLight& light);
    void release(DirectionalLight& light);
    void enroll(AmbientLight& light);
    void release(AmbientLight& light);
    void enroll(DrawPreparer& preparer);
    void release(DrawPreparer& preparer);

private:
    struct Item {
        std::uint64_t key;  // material in the high half, mesh in the low half
        const MeshRenderer* renderer;
        MeshHandle mesh;  // the renderer's, or its far mesh beyond the far-mesh distance
    };
    template <class T>
    void listIn(std::vector<T*>& list, T& item);
    template <class T>
    void unlistOrdered(std::vector<T*>& list, T& item);
    void fillCameraAndLights(World& world);
    void collectBatches(World& world);

    std::vector<MeshRenderer*> renderers_;
    std::vector<DirectionalLight*> suns_;
    std::vector<AmbientLight*> ambients_;
    std::vector<DrawPreparer*> preparers_;  // in the order they were enabled
    std::vector<Item> items_;
    std::vector<Item> transparentItems_;
    RenderFrame frame_;
    std::uint64_t framesBuilt_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
