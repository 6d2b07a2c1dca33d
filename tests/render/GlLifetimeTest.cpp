/*
 * Checks which GL objects the render backend holds over its life, and that its shader sources
 * build. The tests fill a RenderFrame by hand, draw it through the fixture's backend and assets,
 * and compare the backend's own list of object names with what GL says about those names. That
 * list has to be copied before the backend or its programs go, because the names are asked about
 * again afterwards. Pictures are compared only to show that dropping and rebuilding the shadow
 * objects changes nothing on screen.
 */
#include "GlTestSupport.h"

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"

using namespace rendertest;

class GlLifetime : public GlTest {};

TEST_F(GlLifetime, ADestroyedBackendLeavesNoGlObjectBehind) {
    engine::RenderFrame f;
    f.width = f.height = 64;
    Look(f, {0, 5, -5}, {0, 0, 0});
    // Soft shadows, multisampling, half render scale, a mipmapped texture, glass, a billboard and
    // a UI quad share one frame, so that many kinds of GL object exist when the backend is
    // destroyed.
    f.hasSun = true;
    f.sunDirection = glm::normalize(Vec3(0.3f, -1, 0.2f));
    f.shadows = engine::ShadowType::Soft;
    f.shadowMapSize = 256;
    f.msaaSamples = 4;
    f.renderScale = 0.5f;
    engine::TextureData t;
    t.width = t.height = 4;
    // 4 x 4 pixels of 4 bytes are the 64 bytes filled here.
    t.rgba.assign(64, 200);
    t.mipmaps = true;
    engine::MaterialDesc textured;
    textured.texture = assets.addTexture(t);
    f.opaque.push_back(Batch(assets.addMesh(Cube()), assets.addMaterial(textured), {At({0, 0, 0}), At({2, 0, 0})}));
    engine::MaterialDesc glass;
    glass.transparent = true;
    glass.baseColor = engine::Color(1, 1, 1, 0.5f);
    f.transparent.push_back(Batch(assets.addMesh(Cube()), assets.addMaterial(glass), {At({0, 1, 0})}));
    f.billboards.push_back({{0, 2, 0}, 1.0f, 0.0f, Vec4(1), {}});
    const engine::UiVertex q[4] = {};
    f.ui.addQuad(q, {}, engine::UiShade::RoundedRect);

    ASSERT_TRUE(backend->beginOffscreen(64, 64));
    backend->drawFrame(f, assets);
    // A mesh whose data changed is uploaded again into the same objects.
    assets.updateMesh(f.opaque[0].mesh, Cube(engine::Color(1, 0, 0, 1)));
    backend->drawFrame(f, assets);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The cube was added as two meshes, one opaque and one glass; the opaque one is drawn at two
    // places and was updated once, yet still counts once.
    EXPECT_EQ(backend->residentMeshes(), 2u);
    EXPECT_EQ(backend->residentTextures(), 1u);
    const engine::GlRenderBackend::ObjectNames names = backend->objectNames();
    EXPECT_GE(names.buffers.size(), 6u);
    EXPECT_GE(names.framebuffers.size(), 3u);
    // GL must know these names now, or the checks after the reset would pass for names that never
    // were objects.
    for (std::uint32_t id : names.buffers) EXPECT_TRUE(glIsBuffer(id)) << id;
    for (std::uint32_t id : names.textures) EXPECT_TRUE(glIsTexture(id)) << id;

    // The GL context has to stay current past this point, since the calls below still ask it about
    // the old names.
    backend.reset();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (std::uint32_t id : names.buffers) EXPECT_FALSE(glIsBuffer(id)) << "buffer " << id;
    for (std::uint32_t id : names.textures) EXPECT_FALSE(glIsTexture(id)) << "texture " << id;
    for (std::uint32_t id : names.vertexArrays) EXPECT_FALSE(glIsVertexArray(id)) << "vertex array " << id;
    for (std::uint32_t id : names.framebuffers) EXPECT_FALSE(glIsFramebuffer(id)) << "framebuffer " << id;
    // GL keeps a deleted program alive while it is still in use, so this also fails if the backend
    // leaves one bound.
    for (std::uint32_t id : names.programs) EXPECT_FALSE(glIsProgram(id)) << "program " << id;
}

// Programs are linked the first time a frame draws with them; a frame without shadows gives back the depth
// pass's program and its map, and a later frame with shadows makes them again and draws the same picture.
TEST_F(GlLifetime, ProgramsAreLinkedOnFirstUseAndTheDepthPassGoesWithTheShadows) {
    engine::RenderFrame f;
    f.width = f.height = 64;
    Look(f, {0, 6, -4}, {0, 0, 0});
    f.hasSun = true;
    // The slanted light moves 1 along x for every 2 down, so the shadow of the cube's centre, 1.5
    // up, reaches height 0 at x = 0.75, beside the cube and not hidden under it.
    f.sunDirection = glm::normalize(Vec3(1, -2, 0));
    f.shadowStrength = 1.0f;
    f.shadowMapSize = 256;
    engine::MeshBuilder ground;
    ground.plane(Mat4(1.0f), {8, 8}, engine::Color(1, 1, 1, 1));
    const engine::MaterialHandle white = assets.addMaterial({});
    f.opaque.push_back(Batch(assets.addMesh(ground.build()), white, {Mat4(1.0f)}));
    f.opaque.push_back(Batch(assets.addMesh(Cube()), white, {At({0, 1.5f, 0})}));
    // Asks the backend anew at each call, so every count below is that of the latest draw.
    const auto programs = [&] { return backend->objectNames().programs; };
    ASSERT_EQ(programs().size(), 1u);  // the meshes' program without shadows, built with the backend

    f.shadows = engine::ShadowType::None;
    const engine::PixelImage unshadowed = Draw(f);
    EXPECT_EQ(programs().size(), 1u);
    // The frame still asks for a map of 256; without shadows the backend holds one of 16 instead.
    EXPECT_EQ(backend->shadowMapSize(), 16);

    f.shadows = engine::ShadowType::Soft;
    const engine::PixelImage shadowed = Draw(f);
    const std::vector<std::uint32_t> withShadows = programs();
    ASSERT_EQ(withShadows.size(), 2u);  // the meshes' program that reads the shadow map, and the depth pass's
    EXPECT_EQ(backend->shadowMapSize(), 256);
    // If both pictures were the same, the equalities below would prove nothing about shadows.
    EXPECT_NE(shadowed.rgba, unshadowed.rgba);

    f.shadows = engine::ShadowType::None;
    EXPECT_EQ(Draw(f).rgba, unshadowed.rgba);
    EXPECT_EQ(programs().size(), 1u);
    EXPECT_EQ(backend->shadowMapSize(), 16);
    // Both programs of the shadowed frame must be gone, the one that reads the map as well as the
    // depth pass's.
    for (std::uint32_t id : withShadows) EXPECT_FALSE(glIsProgram(id)) << id;

    f.shadows = engine::ShadowType::Soft;
    EXPECT_EQ(Draw(f).rgba, shadowed.rgba);
    EXPECT_EQ(programs().size(), 2u);

    // The UI's program for quads without textures only, and the billboards' on their first square.
    const engine::UiVertex q[4] = {};
    f.ui.addQuad(q, {}, engine::UiShade::RoundedRect);
    // The picture is dropped; the draw is there to make the backend link the program, taking the
    // count from 2 to 3, and the billboard then takes it to 4.
    Draw(f);
    EXPECT_EQ(programs().size(), 3u);
    f.billboards.push_back({{0, 2, 0}, 1.0f, 0.0f, Vec4(1), {}});
    Draw(f);
    EXPECT_EQ(programs().size(), 4u);
    for (std::uint32_t id : programs()) EXPECT_TRUE(glIsProgram(id)) << id;
}

TEST_F(GlLifetime, OffscreenTargetsOutsideTheGpusLimitsAreRefused) {
    EXPECT_FALSE(backend->beginOffscreen(0, 64));
    EXPECT_FALSE(backend->beginOffscreen(64, -1));
    // One past the GPU's own limit, so the test holds on any driver.
    EXPECT_FALSE(backend->beginOffscreen(backend->maxTextureSize() + 1, 64));
    engine::PixelImage image;
    EXPECT_FALSE(backend->readPixels(image));  // nothing drawn yet
    // A refused size must not leave a GL error behind for a later check to trip over.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The same sources compile as GLSL ES 3.00 (Mesa's desktop contexts take ES shaders too).
TEST_F(GlLifetime, EveryShaderBuildsInBothDialects) {
    using namespace engine::gl;
    // The pairs hold the sources as strings, so the pointers from c_str() stay valid through both
    // dialects.
    const std::pair<std::string, std::string> programs[] = {{meshVertex(false), meshFragment(false)},
                                                            {meshVertex(true), meshFragment(true)},
                                                            {kShadowVertex, kShadowFragment},
                                                            {kBillboardVertex, kBillboardFragment}};
    for (ShaderDialect dialect : {ShaderDialect::Desktop330, ShaderDialect::Es300}) {
        for (const auto& [vs, fs] : programs) {
            GlProgram program;
            std::string error;
            EXPECT_TRUE(program.build(dialect, vs.c_str(), fs.c_str(), &error)) << error;
        }
        // The bound is inclusive: UI sources are built for no texture at all up to every slot in
        // use.
        for (int textures = 0; textures <= engine::kUiTextureSlots; ++textures) {
            GlProgram program;
            std::string error;
            EXPECT_TRUE(program.build(dialect, kUiVertex, uiFragment(textures).c_str(), &error)) << textures << ": " << error;
        }
    }
    // GLSL ES 3.00 gives sampler2DShadow no default precision, so a shader that reads the shadow
    // map needs this line.
    EXPECT_NE(shaderPrefix(ShaderDialect::Es300).find("precision highp sampler2DShadow;"), std::string::npos);
    // rfind with position 0 can match only at the very start, where GLSL wants the version line.
    EXPECT_EQ(shaderPrefix(ShaderDialect::Desktop330).rfind("#version 330 core", 0), 0u);
}
