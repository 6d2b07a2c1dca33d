/*
 * Checks how a world full of renderers, lights and a camera becomes a RenderFrame, and when that
 * frame reaches the backend. The Scene fixture wires a recording backend into a headless world;
 * tests add objects and then either call Build(), which yields the frame for inspection, or step
 * the world, whose draw hook builds a frame and hands it over. While a frame is built, draw
 * preparers run first, then the listed renderers are culled and grouped into batches, and
 * contributors add their parts. Several tests change objects between two builds, because the list
 * of renderers and the frame must follow such changes.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPreparer.h"
#include "engine/render/Lights.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"

using engine::DrawBatch;
using engine::MaterialHandle;
using engine::MeshHandle;
using engine::MeshRenderer;
using engine::RenderFrame;
using engine::RenderSystem;
using engine::SceneObject;
using engine::Vec3;

namespace {

// A backend that keeps what it was handed.
class RecordingBackend : public engine::RenderBackend {
public:
    int frames = 0;
    std::size_t lastOpaque = 0;
    // Keeps counts only, so nothing refers to the frame after the call returns.
    void drawFrame(const RenderFrame& frame, const engine::RenderAssets&) override {
        ++frames;
        lastOpaque = frame.opaque.size();
    }
    bool readPixels(engine::PixelImage&) override { return false; }
    bool beginOffscreen(int, int) override { return false; }
    void endOffscreen() override {}
    int maxTextureSize() const override { return 4096; }
    int lastDrawCalls() const override { return 0; }
    std::size_t lastTriangles() const override { return 0; }
    std::string describe() const override { return "recording"; }
};

engine::MeshData UnitCube() {
    engine::MeshData m;
    for (int i = 0; i < 8; ++i) {
        engine::Vertex v;
        // Each bit of i picks the sign on one axis: i = 5 (binary 101) gives (0.5, -0.5, 0.5).
        v.position = {i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        m.vertices.push_back(v);
    }
    // Triangles for the two z faces only. That is enough, as no test rasterises the mesh.
    m.indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7};
    // Must come after the vertices are in; culling works with this box, and the "edge" case
    // depends on its half-metre extent.
    m.computeBounds();
    return m;
}

struct Scene {
    // Declared before the world, so it is destroyed after it: the world is configured with a
    // pointer to this platform.
    engine::HeadlessPlatform platform;
    // Not owned. The platform holds the backend, and this pointer is for reading its counters.
    RecordingBackend* backend = nullptr;
    std::unique_ptr<engine::World> world;
    MeshHandle cube, cube2;
    MaterialHandle red, blue, glass, greenGlass;

    Scene() {
        auto b = std::make_unique<RecordingBackend>();
        // The address has to be taken before the move empties `b`.
        backend = b.get();
        platform.setRenderer(std::move(b));
        engine::WorldConfig config;
        config.platform = &platform;
        world = std::make_unique<engine::World>(config);
        auto& assets = world->subsystem<engine::RenderAssets>();
        cube = assets.addMesh(UnitCube());
        // Same shape as the first, but a separate mesh with its own handle, so the two must not
        // share a batch.
        cube2 = assets.addMesh(UnitCube());
        // One description is reused and altered step by step, so each material inherits what was
        // set before: glass is the blue one with the transparent flag on.
        engine::MaterialDesc m;
        m.baseColor = engine::Color(1, 0, 0, 1);
        red = assets.addMaterial(m);
        m.baseColor = engine::Color(0, 0, 1, 1);
        blue = assets.addMaterial(m);
        // This flag, not the alpha, sends a material to the transparent list: glass keeps an alpha
        // of 1.
        m.transparent = true;
        glass = assets.addMaterial(m);
        m.baseColor = engine::Color(0, 1, 0, 0.5f);
        greenGlass = assets.addMaterial(m);
        // The camera at the origin looking along +z, 60 degrees, square screen.
        SceneObject& cam = world->createObject("Camera");
        cam.setTag(engine::Camera::kMainCameraTag);
        // Equal width and height make the view as wide as it is high, which the positions in the
        // tests count on.
        cam.addComponent<engine::Camera>().setScreenSize({100, 100});
    }
    // Returns the renderer so that callers can go on to change its transform, tint or enabled
    // state; the frame reads them when it is built.
    MeshRenderer& Add(const std::string& name, Vec3 at, MeshHandle mesh, MaterialHandle material) {
        SceneObject& o = world->createObject(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = mesh;
        r.material = material;
        return r;
    }
    // Builds a frame without stepping the world. The result is a reference into the render system,
    // so copy it if it has to outlast another build.
    const RenderFrame& Build() { return world->subsystem<RenderSystem>().buildFrame(*world); }
};

// Counts instances rather than batches, since one batch can stand for many renderers.
std::size_t Instances(const std::vector<DrawBatch>& batches) {
    std::size_t n = 0;
    for (const DrawBatch& b : batches) n += b.models.size();
    return n;
}

}  // namespace

TEST(RenderSystem, RenderersOutsideTheViewAreCulled) {
    // With a half angle of 30 degrees the view reaches 10 * tan(30°) = 5.77 to each side at z =
    // 10. The "edge" cube is centred at 6.0 but starts at 5.5, so it must be kept.
    Scene s;
    s.Add("ahead", {0, 0, 10}, s.cube, s.red);
    s.Add("behind", {0, 0, -10}, s.cube, s.red);
    s.Add("far left", {-50, 0, 10}, s.cube, s.red);
    s.Add("beyond far plane", {0, 0, 2000}, s.cube, s.red);
    // Its centre is outside the view, but its box reaches into it.
    s.Add("edge", {6.0f, 0, 10}, s.cube, s.red).transform().setLocalScale({1.0f, 1, 1});
    const RenderFrame& f = s.Build();
    EXPECT_EQ(f.visibleRenderers, 2u);
    // The ones behind, far left and beyond the far plane.
    EXPECT_EQ(f.culledRenderers, 3u);
    EXPECT_EQ(Instances(f.opaque), 2u);
}

TEST(RenderSystem, EqualMeshAndMaterialShareOneBatchSortedByMaterialThenMesh) {
    Scene s;
    // The names are equal on purpose; grouping goes by mesh and material handles.
    for (int i = 0; i < 5; ++i) s.Add("red cube", {i - 2.0f, 0, 10}, s.cube, s.red);
    s.Add("blue cube", {0, 1, 10}, s.cube, s.blue);
    // Added after a blue cube yet expected before it, so the order of the batches cannot come from
    // the order of creation.
    s.Add("red cube2", {0, -1, 10}, s.cube2, s.red);
    s.Add("blue cube again", {1, 1, 10}, s.cube, s.blue);
    const RenderFrame& f = s.Build();
    // Eight renderers in three groups: five red cubes, one red cube2 and two blue cubes.
    ASSERT_EQ(f.opaque.size(), 3u);
    EXPECT_EQ(f.opaque[0].material, s.red);
    EXPECT_EQ(f.opaque[0].mesh, s.cube);
    EXPECT_EQ(f.opaque[0].models.size(), 5u);
    // Tints run parallel to the models; a batch with fewer of them would leave instances without a
    // colour.
    EXPECT_EQ(f.opaque[0].tints.size(), 5u);
    EXPECT_EQ(f.opaque[1].material, s.red);
    EXPECT_EQ(f.opaque[1].mesh, s.cube2);
    EXPECT_EQ(f.opaque[2].material, s.blue);
    EXPECT_EQ(f.opaque[2].models.size(), 2u);
}

TEST(RenderSystem, InstanceMatricesAndTintsFollowTheirObjects) {
    Scene s;
    SceneObject& parent = s.world->createObject("parent");
    parent.transform().setPosition({0, 0, 10});
    MeshRenderer& r = s.Add("child", {0, 0, 0}, s.cube, s.red);
    // Whatever the reparenting does to the child's position, the next line sets the local one
    // outright.
    r.transform().setParent(&parent.transform(), false);
    r.transform().setLocalPosition({1, 0, 0});
    r.tint = engine::Color(0.5f, 0.25f, 1, 1);
    // Built once before the parent moves, so that a matrix kept from this frame would show up as
    // wrong in the next.
    s.Build();
    parent.transform().setPosition({0, 2, 12});
    const RenderFrame& f = s.Build();
    ASSERT_EQ(f.opaque.size(), 1u);
    // Column 3 holds the translation: the parent's (0, 2, 12) plus the local (1, 0, 0) gives (1,
    // 2, 12).
    const engine::Mat4& m = f.opaque[0].models[0];
    EXPECT_NEAR(m[3].x, 1.0f, 1e-5f);
    EXPECT_NEAR(m[3].y, 2.0f, 1e-5f);
    EXPECT_NEAR(m[3].z, 12.0f, 1e-5f);
    EXPECT_EQ(f.opaque[0].tints[0], engine::Vec4(0.5f, 0.25f, 1, 1));
}

TEST(RenderSystem, DisabledInactiveAndDestroyedRenderersAreLeftOut) {
    Scene s;
    MeshRenderer& disabled = s.Add("disabled", {0, 0, 10}, s.cube, s.red);
    MeshRenderer& inactive = s.Add("inactive", {0, 1, 10}, s.cube, s.red);
    MeshRenderer& destroyed = s.Add("destroyed", {0, 2, 10}, s.cube, s.red);
    s.Add("kept", {0, 3, 10}, s.cube, s.red);
    auto& system = s.world->subsystem<RenderSystem>();
    EXPECT_EQ(system.rendererCount(), 4u);
    // Three different ways out of the list: the component switched off, its object made inactive,
    // and its object destroyed.
    disabled.setEnabled(false);
    inactive.sceneObject().setActive(false);
    s.world->destroy(destroyed.sceneObject());
    // The step lets the destruction go through before the renderers are counted.
    s.world->step(0.02f);
    EXPECT_EQ(system.rendererCount(), 1u);
    EXPECT_EQ(Instances(s.Build().opaque), 1u);
    // Back on: listed again, and only once.
    disabled.setEnabled(true);
    inactive.sceneObject().setActive(true);
    // Off and on again must leave one entry, not two; a double entry would raise both counts below
    // to 4.
    disabled.setEnabled(false);
    disabled.setEnabled(true);
    EXPECT_EQ(system.rendererCount(), 3u);
    EXPECT_EQ(Instances(s.Build().opaque), 3u);
    // A destroyed component alone.
    s.world->destroy(disabled);
    s.world->step(0.02f);
    EXPECT_EQ(system.rendererCount(), 2u);
}

TEST(RenderSystem, ClonesOfATemplateAreListedOnceEach) {
    Scene s;
    SceneObject& tpl = s.world->createTemplate("tpl");
    auto& r = tpl.addComponent<MeshRenderer>();
    r.mesh = s.cube;
    r.material = s.red;
    auto& system = s.world->subsystem<RenderSystem>();
    // The template has a complete renderer but is not part of the running world, so it must not be
    // listed or drawn.
    EXPECT_EQ(system.rendererCount(), 0u);
    // The clones stand at x = 0, 1 and 2, well inside the 5.77 visible at z = 10, so culling does
    // not disturb the count.
    for (int i = 0; i < 3; ++i) s.world->instantiate(tpl, Vec3(i, 0, 10), engine::math::identity());
    EXPECT_EQ(system.rendererCount(), 3u);
    EXPECT_EQ(Instances(s.Build().opaque), 3u);
}

// Back to front; neighbours in that order share a batch (its instances keep the order), others do not.
TEST(RenderSystem, TransparentOnesComeAfterBackToFront) {
    Scene s;
    // Added out of depth order, so the expected order has to come from sorting by distance.
    s.Add("near glass", {0, 0, 5}, s.cube, s.glass);
    s.Add("far glass", {0, 0, 20}, s.cube, s.glass);
    s.Add("mid green", {0, 0, 10}, s.cube, s.greenGlass);
    s.Add("farther glass", {0, 0, 25}, s.cube, s.glass);
    s.Add("wall", {0, 0, 30}, s.cube, s.red);
    const RenderFrame& f = s.Build();
    EXPECT_EQ(f.opaque.size(), 1u);
    // From the back: glass at 25 and 20 in one batch, green at 10, glass at 5. The last glass
    // cannot join the first batch, as it would then be blended before the green one behind it.
    ASSERT_EQ(f.transparent.size(), 3u);
    ASSERT_EQ(f.transparent[0].models.size(), 2u);
    EXPECT_NEAR(f.transparent[0].models[0][3].z, 25.0f, 1e-5f);
    EXPECT_NEAR(f.transparent[0].models[1][3].z, 20.0f, 1e-5f);
    EXPECT_EQ(f.transparent[1].material, s.greenGlass);
    EXPECT_NEAR(f.transparent[2].models[0][3].z, 5.0f, 1e-5f);
}

TEST(RenderSystem, LightsCameraQualityAndTargetFillTheFrame) {
    Scene s;
    SceneObject& sunObj = s.world->createObject("sun");
    // Slants down and forward; normalised, the direction is (0, -0.7071, 0.7071), hence the y
    // checked below.
    sunObj.transform().setRotation(engine::math::lookRotation({0, -1, 1}));
    auto& sun = sunObj.addComponent<engine::DirectionalLight>();
    sun.shadows = engine::ShadowType::Soft;
    sun.intensity = 0.75f;
    // Present from the start but overshadowed by the first sun; it takes over only when that one
    // is disabled.
    auto& second = s.world->createObject("second sun").addComponent<engine::DirectionalLight>();
    second.intensity = 0.1f;
    auto& ambient = s.world->createObject("ambient").addComponent<engine::AmbientLight>();
    ambient.color = engine::Color(0.5f, 0.4f, 0.2f, 1);
    ambient.intensity = 0.5f;
    ambient.fog = true;
    s.world->subsystem<engine::QualitySettings>().setQualityLevel(0);
    s.world->subsystem<RenderSystem>().setTargetSize(320, 200);

    // A copy, because the test builds again further down and assigns to it.
    RenderFrame f = s.Build();
    EXPECT_TRUE(f.hasCamera);
    EXPECT_TRUE(f.hasSun);
    EXPECT_EQ(f.shadows, engine::ShadowType::Soft);
    EXPECT_FLOAT_EQ(f.sunIntensity, 0.75f);
    EXPECT_NEAR(f.sunDirection.y, -0.7071f, 1e-3f);
    // The ambient colour arrives already multiplied by its intensity: 0.5 * 0.5 = 0.25 for red and
    // 0.2 * 0.5 = 0.1 for blue.
    EXPECT_FLOAT_EQ(f.ambient.r, 0.25f);
    EXPECT_FLOAT_EQ(f.ambient.b, 0.1f);
    EXPECT_TRUE(f.fog);
    EXPECT_EQ(f.width, 320);
    EXPECT_EQ(f.height, 200);
    // Compared with the level's own values instead of literals, so retuning the quality presets
    // does not break the test.
    const auto& level0 = s.world->subsystem<engine::QualitySettings>().pipelineAsset(0);
    EXPECT_FLOAT_EQ(f.renderScale, level0.renderScale);
    EXPECT_EQ(f.shadowMapSize, level0.shadowMapSize);
    EXPECT_EQ(f.msaaSamples, level0.msaaSamples);

    // The first sun gone, the second one lights the frame; none left, no sun and no shadows.
    sun.setEnabled(false);
    f = s.Build();
    EXPECT_FLOAT_EQ(f.sunIntensity, 0.1f);
    // The first light was disabled as a component, this one goes with its object; both must take
    // it out of the frame.
    second.sceneObject().setActive(false);
    f = s.Build();
    EXPECT_FALSE(f.hasSun);
    EXPECT_EQ(f.shadows, engine::ShadowType::None);
}

namespace {
// Adds one quad to the UI list per call, so a list that was not cleared between frames would grow
// by a command each time.
struct CountingContributor : engine::FrameContributor {
    int calls = 0;
    void contribute(engine::World&, RenderFrame& frame) override {
        ++calls;
        engine::UiVertex q[4];
        frame.ui.addQuad(q, {}, engine::UiShade::Textured);
    }
};
}  // namespace

TEST(RenderSystem, TheDrawHookHandsEachFrameToTheBackendWithTheContributorsParts) {
    Scene s;
    s.Add("cube", {0, 0, 10}, s.cube, s.red);
    CountingContributor ui;
    s.world->subsystem<engine::RenderAssets>().addContributor(&ui);
    // Each step runs the draw hook once, which is why the backend and the contributor both count
    // three.
    for (int i = 0; i < 3; ++i) s.world->step(0.02f);
    EXPECT_EQ(s.backend->frames, 3);
    EXPECT_EQ(s.backend->lastOpaque, 1u);
    EXPECT_EQ(ui.calls, 3);
    // The UI list starts empty every frame.
    EXPECT_EQ(s.world->subsystem<RenderSystem>().lastFrame().ui.commands.size(), 1u);
    // The contributor was registered by address and is destroyed before the scene, so it has to be
    // taken out while it still exists.
    s.world->subsystem<engine::RenderAssets>().removeContributor(&ui);
}

TEST(RenderSystem, WithTheNullBackendNothingIsBuilt) {
    engine::World world;  // a headless platform of its own: the null renderer
    auto& assets = world.subsystem<engine::RenderAssets>();
    const MeshHandle cube = assets.addMesh(UnitCube());
    CountingContributor ui;
    assets.addContributor(&ui);
    auto& r = world.createObject("cube").addComponent<MeshRenderer>();
    // A mesh in the world gives the render system something it could draw, so a count of zero
    // means the work was skipped.
    r.mesh = cube;
    for (int i = 0; i < 3; ++i) world.step(0.02f);
    auto& system = world.subsystem<RenderSystem>();
    // Neither the frame nor the contributor's part is prepared when the renderer would throw them
    // away.
    EXPECT_EQ(system.framesBuilt(), 0u);
    EXPECT_EQ(ui.calls, 0);
    assets.removeContributor(&ui);
}

TEST(RenderSystem, SwitchedOffItHandsNothingOver) {
    Scene s;
    s.Add("cube", {0, 0, 10}, s.cube, s.red);
    // Switches off the system as a whole; the cube is in view and a real backend is present, so
    // nothing else holds the frame back.
    s.world->subsystem<RenderSystem>().setEnabled(false);
    s.world->step(0.02f);
    EXPECT_EQ(s.backend->frames, 0);
}

namespace {

// Moves its object into the view when a frame is built, and counts how often it was asked.
class Lifter : public engine::Behaviour<Lifter>, public engine::DrawPreparer {
public:
    int calls = 0;
    Vec3 to{0, 0, 10};
    // Enrolment follows the enabled state, so a disabled or inactive object is not asked to pose.
    void onEnable() override { enrollForDraw(sceneObject().scene().world()); }
    void onDisable() override { leaveDraw(); }
    // Leaves here as well, so that the render system keeps no entry for a component that is gone.
    void onDestroy() override { leaveDraw(); }
    void prepareDraw() override {
        // Counts before moving the object; the move itself is what shows whether the preparer ran
        // ahead of culling.
        ++calls;
        transform().setPosition(to);
    }
};

}  // namespace

TEST(RenderSystem, DrawPreparersRunAsAFrameIsBuiltBeforeTheRenderersAreRead) {
    Scene s;
    // At z = -10 it is behind the camera and would be culled if the renderers were read before the
    // preparers ran.
    MeshRenderer& r = s.Add("starts behind", {0, 0, -10}, s.cube, s.red);
    auto& lifter = r.sceneObject().addComponent<Lifter>();
    auto& system = s.world->subsystem<RenderSystem>();
    EXPECT_EQ(system.preparerCount(), 1u);
    // Posed first, so the frame already sees it in view.
    const RenderFrame& f = s.Build();
    EXPECT_EQ(lifter.calls, 1);
    EXPECT_EQ(f.visibleRenderers, 1u);
    s.world->step(0.02f);  // the draw hook builds a frame too
    EXPECT_EQ(lifter.calls, 2);
    lifter.setEnabled(false);
    s.Build();
    EXPECT_EQ(lifter.calls, 2);
    lifter.setEnabled(true);
    // A second enable without a disable between them must not enrol the component twice; one more
    // build then adds exactly one call.
    lifter.setEnabled(true);
    s.Build();
    EXPECT_EQ(lifter.calls, 3) << "enrolled once however often enabled";
    // Deactivating the object has to stop the calls just as disabling the component did.
    r.sceneObject().setActive(false);
    s.Build();
    EXPECT_EQ(lifter.calls, 3);
    // Active again before it is destroyed, so the preparer is enrolled at that moment and its
    // removal is really tested.
    r.sceneObject().setActive(true);
    s.world->destroy(r.sceneObject());
    s.world->step(0.02f);
    EXPECT_EQ(system.preparerCount(), 0u);
}

TEST(RenderSystem, DrawPreparersCostNothingInFramesNobodyDraws) {
    engine::World world;  // the null renderer
    auto& lifter = world.createObject("posed").addComponent<Lifter>();
    for (int i = 0; i < 3; ++i) world.step(0.02f);
    EXPECT_EQ(lifter.calls, 0);
    // An off-screen shot builds the frame, and the pose is brought up to date for it.
    world.subsystem<RenderSystem>().buildFrame(world);
    EXPECT_EQ(lifter.calls, 1);
    EXPECT_EQ(lifter.transform().position(), Vec3(0, 0, 10));
}

// Beyond the quality level's far-mesh distance a mesh with a far mesh is drawn with it (in a batch of
// its own); nearer, or on a level without the distance, the mesh itself.
TEST(RenderSystem, FarRenderersDrawTheirMeshesFarMeshOnlyBeyondTheLevelsDistance) {
    // Zero means the level has no far-mesh distance, so the same scene must then use the full
    // meshes throughout.
    for (const float distance : {0.0f, 20.0f}) {
        SCOPED_TRACE(distance);
        Scene s;
        auto& assets = s.world->subsystem<engine::RenderAssets>();
        // Same shape as the cube but with its own handle, which is how the batches reveal which
        // mesh was chosen.
        const MeshHandle coarse = assets.addMesh(UnitCube());
        assets.setFarMesh(s.cube, coarse);
        auto& quality = s.world->subsystem<engine::QualitySettings>();
        quality.setQualityLevel(1);
        // Set on the level chosen just above; changing another level's value would have no effect
        // on this frame.
        quality.pipelineAsset(1).farMeshDistance = distance;
        // With the camera at the origin the distances are 10, about 12, 30 and about 30, so a
        // limit of 20 splits the cubes two to one.
        s.Add("near", {0, 0, 10}, s.cube, s.red);
        s.Add("near too", {1, 0, 12}, s.cube, s.red);
        s.Add("far", {0, 0, 30}, s.cube, s.red);
        // Beyond the limit too, but cube2 has no far mesh registered and must be drawn as it is,
        // not dropped.
        s.Add("far without a far mesh", {2, 0, 30}, s.cube2, s.red);
        const RenderFrame& f = s.Build();
        std::map<std::uint32_t, std::size_t> byMesh;
        // Adds up instances per mesh, so the check does not depend on how the batches are ordered.
        for (const DrawBatch& b : f.opaque) byMesh[b.mesh.id] += b.models.size();
        if (distance > 0) {
            // One of the three cubes has moved over to the coarse mesh; the total stays at four
            // instances.
            EXPECT_EQ(byMesh, (std::map<std::uint32_t, std::size_t>{{s.cube.id, 2}, {s.cube2.id, 1}, {coarse.id, 1}}));
        } else {
            EXPECT_EQ(byMesh, (std::map<std::uint32_t, std::size_t>{{s.cube.id, 3}, {s.cube2.id, 1}}));
        }
    }
}
