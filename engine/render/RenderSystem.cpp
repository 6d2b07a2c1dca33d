/*
 * Builds one RenderFrame from the components enrolled here and hands it to the platform's render
 * backend. The camera is written before the batches because culling, the far-mesh choice and the
 * transparent order all read it; frame contributors come last and add to an otherwise finished
 * frame. Every step writes into the same frame_, so the reference buildFrame returns shows the
 * next frame once that is built. Enrolled components sit in plain lists, and each one's
 * registration_ holds its index there, which lets release find it without a search.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPreparer.h"
#include "engine/render/Lights.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderAssets.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {

Vec4 instanceTint(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The six planes of a view volume (a x + b y + c z + d >= 0 inside), from its clip matrix.
std::array<Vec4, 6> frustumPlanes(const Mat4& clip) {
    const Mat4 m = glm::transpose(clip);  // rows of clip as columns
    // In clip space a point is inside when -w <= x <= w, and likewise for y and z. Row 3 plus row
    // 0 is therefore the left plane, row 3 minus row 0 the right one, and so on. The near plane,
    // row 3 plus row 2, relies on depth running from -1 to 1, as the projection in
    // fillCameraAndLights gives it.
    std::array<Vec4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vec4& p : planes) {
        // Divides by the normal's length only, d included, so the plane stays where it is and
        // distances come out in world units.
        const float len = glm::length(Vec3(p));
        if (len > 0) p /= len;
    }
    return planes;
}

// A box in its object's space against the planes: outside when wholly behind one plane.
bool boxOutside(const std::array<Vec4, 6>& planes, const Mat4& model, const Vec3& lo, const Vec3& hi) {
    const Vec3 localCenter = (lo + hi) * 0.5f;
    const Vec3 localHalf = (hi - lo) * 0.5f;
    // The matrix columns are where the box's axes end up; their absolute values add up to the
    // world extents. A box of half size (2, 1, 1) turned 90 degrees about y gets (1, 1, 2).
    const Vec3 center = Vec3(model * Vec4(localCenter, 1.0f));
    // Half extents of the world-space box around the transformed box.
    const Vec3 half = glm::abs(Vec3(model[0])) * localHalf.x + glm::abs(Vec3(model[1])) * localHalf.y +
                      glm::abs(Vec3(model[2])) * localHalf.z;
    for (const Vec4& p : planes) {
        const Vec3 n(p);
        // The furthest the box extends along the normal. With the plane x + 5 >= 0 and a centre at
        // x = -7, the distance is -2: a half width of 1 is outside, a half width of 3 still
        // reaches in. A box near a corner of the view may pass all six planes without being
        // visible, which costs a draw but loses nothing.
        const float reach = glm::dot(glm::abs(n), half);
        if (glm::dot(n, center) + p.w < -reach) return true;
    }
    return false;
}

// List order decides between several active lights, which is why lights are unlisted without
// reordering.
template <class T>
T* firstActive(const std::vector<T*>& list) {
    for (T* t : list)
        if (t->isActiveAndEnabled()) return t;
    return nullptr;
}

}  // namespace

RenderSystem::~RenderSystem() {
    // Components that outlive the system (a world torn down in an unusual order) must not call back.
    for (MeshRenderer* r : renderers_) r->registration_ = {};
    for (DirectionalLight* l : suns_) l->registration_ = {};
    for (AmbientLight* l : ambients_) l->registration_ = {};
    for (DrawPreparer* p : preparers_) p->registration_ = {};
}

// Negative sizes become 0, and a 0 in either direction makes buildFrame use the screen's size
// instead: 800 by 0 counts as no target.
void RenderSystem::setTargetSize(int width, int height) {
    targetWidth_ = std::max(0, width);
    targetHeight_ = std::max(0, height);
}

// With drawing disabled or a null backend nothing is built, so preparers and contributors are not
// called either; buildFrame can still be called directly.
void RenderSystem::draw(World& world) {
    if (!enabled_) return;
    RenderBackend& backend = world.platform().renderer();
    if (backend.isNull()) return;
    buildFrame(world);
    backend.drawFrame(frame_, world.subsystem<RenderAssets>());
}

const RenderFrame& RenderSystem::buildFrame(World& world) {
    // The preparers below are walked by index with the size read on each turn, because one
    // enrolling during prepareDraw may move the list's storage and would break an iterator.
    ++framesBuilt_;
    // Poses first: culling and the batches read the transforms they set.
    for (std::size_t i = 0; i < preparers_.size(); ++i) preparers_[i]->prepareDraw();
    if (targetWidth_ > 0 && targetHeight_ > 0) {
        frame_.width = targetWidth_;
        frame_.height = targetHeight_;
    } else {
        const Vec2 screen = Screen::size(world);
        frame_.width = static_cast<int>(std::lround(screen.x));
        frame_.height = static_cast<int>(std::lround(screen.y));
    }
    // The UI painter lays the UI out on the frame's own pixels.
    frame_.uiWidth = frame_.width;
    frame_.uiHeight = frame_.height;
    const RenderPipelineAsset& pipeline = world.subsystem<QualitySettings>().currentPipeline();
    // Holds the scale between a tenth and double the target: a setting of 3 gives 2.
    frame_.renderScale = std::clamp(world.subsystem<QualitySettings>().renderScale(), 0.1f, 2.0f);
    frame_.shadowMapSize = pipeline.shadowMapSize;
    frame_.msaaSamples = pipeline.msaaSamples;

    fillCameraAndLights(world);
    collectBatches(world);

    // frame_ is reused, so what contributors added last time must go first or it would pile up.
    // The contributor list must not change during the loop, which holds iterators into it.
    frame_.billboards.clear();
    frame_.ui.clear();
    for (FrameContributor* c : world.subsystem<RenderAssets>().contributors()) c->contribute(world, frame_);
    return frame_;
}

void RenderSystem::fillCameraAndLights(World& world) {
    const Camera* camera = Camera::main(world);
    frame_.hasCamera = camera != nullptr;
    if (camera) {
        frame_.view = camera->viewMatrix();
        // The camera's lens on this frame's target, whose shape may differ from the UI screen's.
        const float aspect = camera->hasOwnScreenSize()
                                 ? camera->aspect()
                                 : static_cast<float>(frame_.width) / static_cast<float>(frame_.height);
        // The field of view is in degrees until converted here. The projection is left-handed with
        // depth from -1 to 1; frustumPlanes depends on that range.
        frame_.projection = glm::perspectiveLH_NO(camera->effectiveFieldOfView(aspect) * math::kDegToRad, aspect,
                                                  camera->nearClipPlane(), camera->farClipPlane());
        frame_.cameraPosition = camera->transform().position();
    } else {
        frame_.view = Mat4(1.0f);
        frame_.projection = Mat4(1.0f);
        frame_.cameraPosition = Vec3(0);
    }

    // Without an active sun only hasSun and shadows are reset; direction, colour and intensity
    // keep earlier values, so readers must check hasSun first. The fog colour and distances below
    // depend on the fog flag in the same way.
    const DirectionalLight* sun = firstActive(suns_);
    frame_.hasSun = sun != nullptr;
    if (sun) {
        frame_.sunDirection = sun->transform().forward();
        frame_.sunColor = sun->color;
        frame_.sunIntensity = sun->intensity;
        frame_.shadows = sun->shadows;
        frame_.shadowStrength = sun->shadowStrength;
    } else {
        frame_.shadows = ShadowType::None;
    }
    const AmbientLight* ambient = firstActive(ambients_);
    if (ambient) {
        // Intensity is folded into the colour, as the frame has no separate field for it: red 0.8
        // at intensity 0.5 is stored as 0.4.
        const float k = ambient->intensity;
        frame_.ambient = Color(ambient->color.r * k, ambient->color.g * k, ambient->color.b * k, 1);
        frame_.fog = ambient->fog;
        frame_.fogColor = ambient->fogColor;
        frame_.fogStart = ambient->fogStart;
        frame_.fogEnd = ambient->fogEnd;
    } else {
        frame_.ambient = Color(0.5f, 0.5f, 0.5f, 1);
        frame_.fog = false;
    }
}

void RenderSystem::collectBatches(World& world) {
    const RenderAssets& assets = world.subsystem<RenderAssets>();
    const std::array<Vec4, 6> planes = frustumPlanes(frame_.projection * frame_.view);
    // Without a camera both matrices are identity, whose planes enclose just a small cube around
    // the origin, so nothing is culled then.
    const bool cull = frame_.hasCamera;
    const float far = world.subsystem<QualitySettings>().currentPipeline().farMeshDistance;
    // Compared squared to spare a root for each renderer; 0 turns far meshes off.
    const float farSquared = frame_.hasCamera && far > 0 ? far * far : 0.0f;

    items_.clear();
    std::size_t culled = 0;
    std::vector<Item>& transparent = transparentItems_;
    transparent.clear();
    for (const MeshRenderer* r : renderers_) {
        if (!r->isActiveAndEnabled() || !r->mesh) continue;
        const MeshData* mesh = assets.mesh(r->mesh);
        if (!mesh || mesh->indices.empty()) continue;
        // Tests the bounds of the renderer's own mesh even if the coarse one is drawn, so a coarse
        // mesh should stay within them.
        if (cull && boxOutside(planes, r->transform().localToWorld(), mesh->boundsMin, mesh->boundsMax)) {
            ++culled;
            continue;
        }
        MeshHandle drawn = r->mesh;
        if (farSquared > 0) {
            if (const MeshHandle coarse = assets.farMesh(r->mesh)) {
                const Vec3 d = r->transform().position() - frame_.cameraPosition;
                // At a far distance of 40 the limit is 1600: an offset of (30, 0, 30) gives 1800
                // and takes the coarse mesh, while exactly 1600 keeps the full one.
                if (glm::dot(d, d) > farSquared) drawn = coarse;
            }
        }
        // The material id fills the upper half so that it outranks the mesh when sorting: material
        // 2 with mesh 5 comes after material 1 with any mesh. The mesh is the one chosen above, so
        // near and far versions do not share a batch.
        const std::uint64_t key = (static_cast<std::uint64_t>(r->material.id) << 32) | drawn.id;
        const MaterialDesc* material = assets.material(r->material);
        // A renderer whose material is unknown goes with the opaque ones.
        if (material && material->transparent)
            transparent.push_back({key, r, drawn});
        else
            items_.push_back({key, r, drawn});
    }
    // Counts renderers, not batches; inactive ones and those without a usable mesh are in neither
    // counter.
    frame_.visibleRenderers = items_.size() + transparent.size();
    frame_.culledRenderers = culled;

    // Opaque: by material, then mesh; one batch per run of equal keys.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    // Transparent: back to front, and only neighbours of equal keys share a batch.
    const Vec3 eye = frame_.cameraPosition;
    auto depth = [&](const Item& i) {
        const Vec3 d = i.renderer->transform().position() - eye;
        return glm::dot(d, d);
    };
    // Squared distances sort like plain ones: 5 units away (25) is drawn before 3 (9). The
    // distance is to the transform's position, not to the nearest surface.
    std::sort(transparent.begin(), transparent.end(),
              [&](const Item& a, const Item& b) { return depth(a) > depth(b); });

    auto fill = [](std::vector<DrawBatch>& batches, const std::vector<Item>& items) {
        std::size_t count = 0;
        // The outer loop has no step of its own: the inner one moves i past the run, and by at
        // least one, since the first item matches itself. Transparent keys A A B A become three
        // batches, which keeps the back-to-front order.
        for (std::size_t i = 0; i < items.size();) {
            const MeshRenderer& first = *items[i].renderer;
            const MeshHandle mesh = items[i].mesh;
            // Batches from the previous frame are refilled in place, so their matrix and tint
            // vectors keep their memory.
            if (count == batches.size()) batches.emplace_back();
            DrawBatch& batch = batches[count++];
            batch.mesh = mesh;
            batch.material = first.material;
            batch.castShadows = false;
            batch.models.clear();
            batch.tints.clear();
            // A renderer that casts no shadow in a batch of casters gets a batch of its own.
            const bool casts = first.castShadows;
            for (; i < items.size(); ++i) {
                const MeshRenderer& r = *items[i].renderer;
                if (items[i].mesh != mesh || r.material != first.material || r.castShadows != casts) break;
                // Matrix and tint are pushed together, keeping one tint per model at the same
                // index.
                batch.models.push_back(r.transform().localToWorld());
                batch.tints.push_back(instanceTint(r.tint));
            }
            batch.castShadows = casts;
        }
        // Drops the batches left over when the previous frame had more.
        batches.resize(count);
    };
    fill(frame_.opaque, items_);
    fill(frame_.transparent, transparent);
}

template <class T>
void RenderSystem::listIn(std::vector<T*>& list, T& item) {
    RenderRegistration& reg = item.registration_;
    // An item already listed is left where it is, even if the list belongs to another
    // RenderSystem, so it must be released there before it can move.
    if (reg.listed()) return;
    reg.system = this;
    reg.index = list.size();
    list.push_back(&item);
}

// Lights keep their order (the first one enabled lights the frame).
template <class T>
void RenderSystem::unlistOrdered(std::vector<T*>& list, T& item) {
    RenderRegistration& reg = item.registration_;
    if (!reg.listed()) return;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(reg.index));
    // Everything behind the gap moved down by one: removing the second of three leaves the third
    // at index 1, and its stored index must follow or its own release would erase the wrong entry.
    for (std::size_t i = reg.index; i < list.size(); ++i) list[i]->registration_.index = i;
    reg.index = RenderRegistration::kNone;
}

void RenderSystem::enroll(MeshRenderer& r) { listIn(renderers_, r); }

void RenderSystem::release(MeshRenderer& r) {
    RenderRegistration& reg = r.registration_;
    if (!reg.listed()) return;
    // Renderers have no order of their own (the frame sorts them), so the last one fills the gap.
    MeshRenderer* last = renderers_.back();
    renderers_[reg.index] = last;
    last->registration_.index = reg.index;
    renderers_.pop_back();
    // Has to come last: when the released renderer is itself the last in the list, the lines above
    // have just written its old index back.
    reg.index = RenderRegistration::kNone;
}

void RenderSystem::enroll(DirectionalLight& l) { listIn(suns_, l); }
void RenderSystem::release(DirectionalLight& l) { unlistOrdered(suns_, l); }
void RenderSystem::enroll(AmbientLight& l) { listIn(ambients_, l); }
void RenderSystem::release(AmbientLight& l) { unlistOrdered(ambients_, l); }
// Preparers use the ordered kind of release, so they run in the order they enrolled.
void RenderSystem::enroll(DrawPreparer& p) { listIn(preparers_, p); }
void RenderSystem::release(DrawPreparer& p) { unlistOrdered(preparers_, p); }

}  // namespace engine
