/*
 * Draws a RenderFrame with OpenGL 3.3 or OpenGL ES 3.0. GlRenderer does the work behind the thin
 * GlRenderBackend: it uploads the frame's instances, renders a shadow map when the frame has a sun
 * and shadows, draws meshes and billboards into a scene target of its own, scales that into the
 * output, and draws the UI on top at output resolution. Meshes and textures are copied to the GPU
 * on first use and again when their version changes. The passes share one instance buffer, so its
 * upload must come before them, and the GL context must be current for each call, destruction
 * included.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/io/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine {
namespace gl {

namespace {

// One instance as it lies in the instance buffer. pointInstances() describes this layout to GL by
// offsets, so a field added or moved here has to be matched there.
struct Instance {
    Mat4 model;
    Vec4 tint;
};

// One billboard corner, already turned to the camera in world space. The constructor binds the
// fields to attributes 0, 2 and 3, the same numbers the meshes use for position, colour and uv.
struct BillboardVertex {
    Vec3 position;
    Vec4 color;
    Vec2 uv;
};

// The GPU copy of one mesh. A nonzero vertexArray marks the entry as filled; freeMesh() and
// residentMeshes() go by that. The version tells when the data must be uploaded again, and the
// bounds are kept so the light's view can be fitted without going back to the mesh data.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint shadowVertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint positionBuffer = 0;  // positions alone, for the depth pass
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    std::uint32_t version = 0;
    Vec3 boundsMin{0}, boundsMax{0};
};

// How an opaque batch's instances turn their faces: all as built, all mirrored, or some of each.
enum class Facing : std::uint8_t { Normal, Mirrored, Mixed };

// The GPU copy of one texture; id 0 means it has not been uploaded yet.
struct GpuTexture {
    GLuint id = 0;
    std::uint32_t version = 0;
};

// Drops the alpha, which the lighting and fog uniforms have no use for.
Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// GL_FALSE for transpose: glm stores matrices by column, which is the order GL reads.
void setMat4(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

// The instance attributes (model matrix in 4..7, tint in 8) read from the instance buffer at `offset`.
void pointInstances(GLuint buffer, std::size_t offset, bool withTint) {
    // Writes into the vertex array bound at the moment, so the caller binds the mesh's array
    // first. GL 3.3 and ES 3.0 have no draw call with a base instance, so a batch's start is set
    // by moving the pointers: a batch whose first instance is number 10 passes 10 *
    // sizeof(Instance). A matrix takes four attributes because one attribute holds at most four
    // floats.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offset + i * sizeof(Vec4)));
    if (withTint)
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offset + offsetof(Instance, tint)));
}

// Divisor 1 moves these attributes on once per instance instead of once per vertex. Both settings
// are stored in the bound vertex array, so doing this once when the mesh is created is enough; the
// pointers are set later for each draw.
void enableInstanceAttributes(bool withTint) {
    for (GLuint i = 4; i < (withTint ? 9u : 8u); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
}

}  // namespace

// Owns the GL objects and state behind GlRenderBackend. GL names are held as plain integers and
// freed in the destructor, while programs and render targets are members that look after their
// own.
class GlRenderer {
public:
    // Sets up what does not depend on a frame, and throws std::runtime_error when there is no
    // context or the basic mesh program does not build. That build comes before the first glGen
    // call, because a throwing constructor skips the destructor: only finished members are cleaned
    // up, and buffers made earlier would stay behind.
    GlRenderer() {
        // glGetString returns null when no context is current on this thread, which makes it the
        // test for one.
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (!version) throw std::runtime_error("no current OpenGL context");
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // An ES context's version string starts with "OpenGL ES", a desktop one's with the bare
        // number. The prefix is therefore added for desktop alone, so that both descriptions begin
        // with "OpenGL".
        gles_ = std::strncmp(version, "OpenGL ES", 9) == 0;
        description_ = std::string(gles_ ? "" : "OpenGL ") + version + " on " + (renderer ? renderer : "?");
        software_ = renderer && namesSoftwareRenderer(renderer);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
        dialect_ = gles_ ? ShaderDialect::Es300 : ShaderDialect::Desktop330;
        for (const bool shadows : {false, true}) {
            // The sources are kept as members, not just compiled here, because drawFrame()
            // releases one of the two mesh programs whenever shadows go on or off and use() later
            // builds it again from these strings.
            meshVertex_[shadows] = meshVertex(shadows);
            meshFragment_[shadows] = meshFragment(shadows);
        }
        // The meshes' program without shadows now, so a context that cannot build the shaders is known at
        // once; the others the first time a frame draws with them (see LazyProgram).
        std::string error;
        if (!meshPlain_.program.build(dialect_, meshVertex_[0].c_str(), meshFragment_[0].c_str(), &error))
            throw std::runtime_error("shader build failed: " + error);

        glGenBuffers(1, &instanceBuffer_);
        glGenBuffers(1, &billboardBuffer_);
        glGenVertexArrays(1, &billboardVertexArray_);
        // A vertex array records which buffer each attribute reads at the time of
        // glVertexAttribPointer, so the billboard buffer has to be bound before the pointers are
        // set. Later uploads keep the buffer's name, so this setup stays valid.
        glBindVertexArray(billboardVertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex), nullptr);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                              reinterpret_cast<const void*>(offsetof(BillboardVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                              reinterpret_cast<const void*>(offsetof(BillboardVertex, uv)));

        glGenBuffers(1, &uiVertexBuffer_);
        glGenBuffers(1, &uiIndexBuffer_);
        glGenVertexArrays(1, &uiVertexArray_);
        glBindVertexArray(uiVertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
        // The index buffer binding is part of the vertex array's state. drawUi() relies on that:
        // it binds the array and fills GL_ELEMENT_ARRAY_BUFFER without binding the index buffer by
        // name.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndexBuffer_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offsetof(UiVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offsetof(UiVertex, params)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offsetof(UiVertex, clip)));
        // Shade and texture slot, two bytes read as unsigned integers.
        static_assert(offsetof(UiVertex, textureSlot) == offsetof(UiVertex, shade) + 1);
        glEnableVertexAttribArray(5);
        glVertexAttribIPointer(5, 2, GL_UNSIGNED_BYTE, sizeof(UiVertex),
                               reinterpret_cast<const void*>(offsetof(UiVertex, shade)));
        glBindVertexArray(0);

        // One white pixel stands in wherever a texture is absent or has no usable data.
        // Multiplying by white changes nothing, so shaders can sample without a separate case for
        // untextured drawing.
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture_);
        glBindTexture(GL_TEXTURE_2D, whiteTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // GL's default minifying filter expects mipmaps; this texture has a single level and would
        // count as incomplete without a filter that does not need them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    // The context must still be current: this body deletes names directly, and the destructors of
    // the program and render target members run after it. Unbinding the program matters because GL
    // keeps a program that is in use until it no longer is.
    ~GlRenderer() {
        for (GpuMesh& m : meshes_) freeMesh(m);
        for (GpuTexture& t : textures_)
            if (t.id) glDeleteTextures(1, &t.id);
        const GLuint buffers[] = {instanceBuffer_, billboardBuffer_, uiVertexBuffer_, uiIndexBuffer_};
        glDeleteBuffers(4, buffers);
        const GLuint arrays[] = {billboardVertexArray_, uiVertexArray_};
        glDeleteVertexArrays(2, arrays);
        glDeleteTextures(1, &whiteTexture_);
        releaseShadowMap();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glUseProgram(0);
        glBindVertexArray(0);
    }

    // `area`: draw the scene only there, over the scene of the last frame (see RenderBackend::drawFrameArea),
    // where that scene is still held at this size; otherwise the whole frame.
    void drawFrame(const RenderFrame& frame, const RenderAssets& assets, const SceneArea* area = nullptr) {
        // The counters start over for each frame and cover the shadow pass, the scene and the UI
        // together.
        drawCalls_ = 0;
        triangles_ = 0;
        // Offscreen, the size comes from the target made in beginOffscreen(), and the frame's own
        // width and height do not decide it. With no output area nothing is drawn and the last
        // picture stays readable.
        const int outWidth = offscreen_ ? output_.width() : frame.width;
        const int outHeight = offscreen_ ? output_.height() : frame.height;
        if (outWidth <= 0 || outHeight <= 0) return;
        assets_ = &assets;

        // The scene may be smaller or larger than the output. A scale of 0.75 on 1920 by 1080
        // gives a scene of 1440 by 810; the scale is held between 0.1 and 2, and a side never
        // drops below one pixel.
        const float scale = std::clamp(frame.renderScale, 0.1f, 2.0f);
        const int sceneWidth = std::max(1, static_cast<int>(std::lround(outWidth * scale)));
        const int sceneHeight = std::max(1, static_cast<int>(std::lround(outHeight * scale)));
        // Capped at what the driver offers: 8 asked for with a maximum of 4 gives 4. One sample is
        // the same as no multisampling, so 1 and below become 0, the value that selects the direct
        // path from here on.
        int samples = std::min(frame.msaaSamples, maxSamples_);
        if (samples <= 1) samples = 0;
        // Decided before the ensure() calls below, which may replace the targets and with them the
        // old picture. Redrawing just an area needs the previous scene at the same size and the
        // same sample count.
        const bool sceneKept = area && sceneHeld_ && samples == lastSamples_ &&
                               scene_.width() == sceneWidth && scene_.height() == sceneHeight;
        // When the multisampled target cannot be made the frame falls back to drawing straight
        // into scene_, and the unused target is released. The last argument of ensure() is true
        // for whichever target the meshes are drawn into, so scene_ gets it just when there is no
        // multisampling.
        if (samples && !multisampled_.ensure(sceneWidth, sceneHeight, samples, true)) samples = 0;
        if (!samples) multisampled_.release();
        if (!scene_.ensure(sceneWidth, sceneHeight, 0, samples == 0)) return;
        lastSamples_ = samples;

        // Comes before the shadow pass and the mesh passes: they read this buffer, and
        // opaqueInstances_ and opaqueFacing_ are set here too.
        uploadInstances(frame);
        const bool shadows = frame.hasCamera && frame.hasSun && frame.shadows != ShadowType::None;
        Mat4 lightViewProjection(1.0f);
        if (shadows) {
            // One of the two mesh programs is held at a time. use() builds the other again when
            // shadows are switched back, so a switch costs one shader build.
            meshPlain_.program.release();
            lightViewProjection = drawShadowMap(frame);
        } else {
            // A quality without shadows (or a scene without a sun) gives back the depth pass's program and
            // map and the meshes' program that reads it; a small stand-in stays for the sampler.
            shadow_.program.release();
            mesh_.program.release();
            if (!shadowMap_ || shadowMapSize_ > kStandInShadowMap) ensureShadowMap(kStandInShadowMap, false);
        }

        const GlRenderTarget& target = samples ? multisampled_ : scene_;
        // Binding comes after the shadow work, since making or drawing the shadow map leaves its
        // own framebuffer bound.
        target.bind();
        // A moved shadow caster changes the picture beyond its own place: with shadows, the whole scene.
        const bool partial = sceneKept && !shadows;
        if (partial) {
            const Box box = sceneBox(*area, sceneWidth, sceneHeight);
            glEnable(GL_SCISSOR_TEST);
            // The scissor box bounds glClear as well as drawing, so pixels outside the area keep
            // the last frame's colour and depth.
            glScissor(box.x, box.y, box.width, box.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Clearing depth obeys the depth mask, so writing has to be on before glClear or the old
        // depth values would remain.
        glDepthMask(GL_TRUE);
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (frame.hasCamera) {
            glEnable(GL_DEPTH_TEST);
            // Less or equal, so a surface drawn again at exactly the same depth still shows.
            glDepthFunc(GL_LEQUAL);
            // Opaque meshes are closed and wind counter-clockwise seen from outside; through the engine's
            // left-handed camera that is clockwise on screen. Faces turned away are never seen, so they
            // are culled before they cost the rasteriser anything.
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glDisable(GL_BLEND);
            drawMeshes(frame, frame.opaque, 0, shadows, lightViewProjection, &opaqueFacing_);
            // Transparent meshes and billboards are drawn from both sides. The winding goes back
            // to GL's default because drawMeshes() changes it per opaque batch.
            glDisable(GL_CULL_FACE);
            glFrontFace(GL_CCW);
            glEnable(GL_BLEND);
            // Colour is mixed by the source's alpha, while alpha itself adds up as coverage: 0.5
            // drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. With the same factors for both, alpha
            // would come out as 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent things are still tested against the opaque depth, so walls hide them,
            // but they write none. Otherwise a near pane drawn first would hide another one behind
            // it.
            glDepthMask(GL_FALSE);
            // The transparent instances lie right after the opaque ones in the shared buffer, so
            // this pass starts counting at opaqueInstances_.
            drawMeshes(frame, frame.transparent, opaqueInstances_, shadows, lightViewProjection);
            drawBillboards(frame);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            glDisable(GL_DEPTH_TEST);
        }
        if (samples) {
            // Resolved where it was drawn: the scissor box bounds the blit too.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.framebuffer());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.framebuffer());
            // Resolving and scaling are two separate blits because GL does not allow a
            // multisampled source to be stretched; both rectangles must have the same size here.
            glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        // Switched off before the next blit, which has to cover the whole output even when just an
        // area of the scene was redrawn.
        glDisable(GL_SCISSOR_TEST);
        sceneHeld_ = true;
        const GLuint out = offscreen_ ? output_.framebuffer() : 0;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, out);
        const bool sameSize = sceneWidth == outWidth && sceneHeight == outHeight;
        // At equal size pixels are copied one to one; at another size linear filtering smooths the
        // stretching.
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, outWidth, outHeight, GL_COLOR_BUFFER_BIT,
                          sameSize ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, out);
        // The UI is drawn at the output's own size after the scene was scaled, so text stays sharp
        // at a low render scale. It goes over the output and not into scene_, which leaves the
        // held scene free of UI for the next partial frame.
        glViewport(0, 0, outWidth, outHeight);
        drawUi(frame, outWidth, outHeight);
        // Remembered for readPixels(), which refuses to read while these are 0.
        lastWidth_ = outWidth;
        lastHeight_ = outHeight;
        assets_ = nullptr;
    }

    // Reads the last drawn frame, UI included, as four bytes a pixel. Returns false before a frame
    // has been drawn into the current target or when GL has an error pending.
    bool readPixels(PixelImage& image) {
        if (lastWidth_ <= 0 || lastHeight_ <= 0) return false;
        image.width = lastWidth_;
        image.height = lastHeight_;
        image.rgba.assign(static_cast<std::size_t>(lastWidth_) * lastHeight_ * 4, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen_ ? output_.framebuffer() : 0);
        // Rows are packed without padding, matching the size the picture was given above.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, lastWidth_, lastHeight_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        // GL's rows run bottom to top; pictures run top to bottom.
        const std::size_t row = static_cast<std::size_t>(lastWidth_) * 4;
        std::vector<std::uint8_t> swap(row);
        // Swaps rows from the outside in, up to the middle. With 5 rows, 0 and 4 then 1 and 3
        // change places and row 2 stays where it is.
        for (int y = 0; y < lastHeight_ / 2; ++y) {
            std::uint8_t* a = image.rgba.data() + row * static_cast<std::size_t>(y);
            std::uint8_t* b = image.rgba.data() + row * static_cast<std::size_t>(lastHeight_ - 1 - y);
            std::memcpy(swap.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, swap.data(), row);
        }
        return glGetError() == GL_NO_ERROR;
    }

    // Redirects drawFrame() into a target of this size until endOffscreen(). The state changes
    // only after the target has been made, so a refused size or a failed target does not switch
    // the mode on.
    bool beginOffscreen(int width, int height) {
        if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) return false;
        if (!output_.ensure(width, height, 0, false)) return false;
        offscreen_ = true;
        // The held scene belongs to the previous output, and the zeroed size makes readPixels()
        // wait for a frame drawn into the new one.
        sceneHeld_ = false;
        lastWidth_ = lastHeight_ = 0;
        return true;
    }

    void endOffscreen() {
        offscreen_ = false;
        sceneHeld_ = false;
        output_.release();
        lastWidth_ = lastHeight_ = 0;
    }

    // Collects the GL names in use at this moment. Entries that were not created, or were
    // released, hold 0 and are left out, so the lists change as meshes arrive, targets are resized
    // and programs are built on demand.
    GlRenderBackend::ObjectNames objectNames() const {
        GlRenderBackend::ObjectNames n;
        for (const GpuMesh& m : meshes_) {
            if (!m.vertexArray) continue;
            n.vertexArrays.insert(n.vertexArrays.end(), {m.vertexArray, m.shadowVertexArray});
            n.buffers.insert(n.buffers.end(), {m.vertexBuffer, m.positionBuffer, m.indexBuffer});
        }
        for (const GpuTexture& t : textures_)
            if (t.id) n.textures.push_back(t.id);
        n.buffers.insert(n.buffers.end(), {instanceBuffer_, billboardBuffer_, uiVertexBuffer_, uiIndexBuffer_});
        n.vertexArrays.insert(n.vertexArrays.end(), {billboardVertexArray_, uiVertexArray_});
        n.textures.push_back(whiteTexture_);
        if (shadowMap_) n.textures.push_back(shadowMap_);
        if (shadowFramebuffer_) n.framebuffers.push_back(shadowFramebuffer_);
        for (const GlRenderTarget* t : {&scene_, &multisampled_, &output_})
            if (t->valid()) {
                n.framebuffers.push_back(t->framebuffer());
                if (t->colorTexture()) n.textures.push_back(t->colorTexture());
            }
        for (const LazyProgram* p : {&meshPlain_, &mesh_, &shadow_, &billboard_})
            if (p->program.built()) n.programs.push_back(p->program.id());
        for (const LazyProgram& p : ui_)
            if (p.program.built()) n.programs.push_back(p.program.id());
        return n;
    }

    int maxTextureSize_ = 0;
    int maxSamples_ = 0;
    bool gles_ = false;
    bool software_ = false;
    std::string description_;
    int drawCalls_ = 0;
    std::size_t triangles_ = 0;
    int lastSamples_ = 0;
    // Counts filled entries and not the vector's size: the vector is indexed by handle id, so it
    // has gaps for ids that were not drawn.
    std::size_t residentMeshes() const {
        return static_cast<std::size_t>(std::count_if(meshes_.begin(), meshes_.end(), [](const GpuMesh& m) {
            return m.vertexArray != 0;
        }));
    }
    std::size_t residentTextures() const {
        return static_cast<std::size_t>(
            std::count_if(textures_.begin(), textures_.end(), [](const GpuTexture& t) { return t.id != 0; }));
    }
    const GlRenderTarget& sceneTarget() const { return scene_; }
    int shadowMapSize() const { return shadowMapSize_; }

private:
    // The side in texels of the map kept when no shadows are drawn; it also equals the smallest
    // size drawShadowMap() will use.
    static constexpr int kStandInShadowMap = 16;

    // A program linked the first time a frame draws with it: a software rasteriser keeps compiled code for
    // every program and state it has drawn with, so programs a quality level never uses (the depth pass
    // without shadows, the UI's programs for texture counts no command has) would only cost memory.
    struct LazyProgram {
        GlProgram program;
        bool failed = false;  // said once in the log; what it draws is left out
    };
    // Builds the program if needed, makes it current and returns it; null means the caller must
    // leave its drawing out. A failure is remembered, so a broken shader costs one attempt and one
    // log line instead of one per frame. A program that was merely released has no such mark and
    // is built again. The sources are read just when building.
    GlProgram* use(LazyProgram& lazy, const char* vertex, const char* fragment) {
        if (!lazy.program.built()) {
            if (lazy.failed) return nullptr;
            std::string error;
            if (!lazy.program.build(dialect_, vertex, fragment, &error)) {
                lazy.failed = true;
                Log::error("Renderer: a shader did not build, what it draws is left out: " + error);
                return nullptr;
            }
        }
        lazy.program.use();
        return &lazy.program;
    }

    // A rectangle in scene pixels from the bottom-left corner, as glScissor takes it.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The scene pixels `area` touches, grown by two pixels for rounding and the samples at its edge.
    static Box sceneBox(const SceneArea& area, int width, int height) {
        // Maps -1..1 to 0..size and rounds outward. With a width of 800, x0 = -0.5 gives pixel 200
        // and then 198, x1 = 0.5 gives 600 and then 602, so the box is 404 wide. The clamps keep
        // it within the target even for an area that reaches off the screen.
        const auto edge = [](float ndc, int size, bool up) {
            const float pixel = (std::clamp(ndc, -1.0f, 1.0f) + 1.0f) * 0.5f * static_cast<float>(size);
            const int p = static_cast<int>(up ? std::ceil(pixel) + 2.0f : std::floor(pixel) - 2.0f);
            return std::clamp(p, 0, size);
        };
        Box b;
        b.x = edge(area.x0, width, false);
        b.y = edge(area.y0, height, false);
        // An area with its ends the wrong way round gives a width of 0, since glScissor rejects a
        // negative one.
        b.width = std::max(0, edge(area.x1, width, true) - b.x);
        b.height = std::max(0, edge(area.y1, height, true) - b.y);
        return b;
    }

    // Deletes the GL objects and resets the entry to its empty state, so a second call does
    // nothing.
    void freeMesh(GpuMesh& m) {
        if (!m.vertexArray) return;
        const GLuint arrays[] = {m.vertexArray, m.shadowVertexArray};
        glDeleteVertexArrays(2, arrays);
        const GLuint buffers[] = {m.vertexBuffer, m.positionBuffer, m.indexBuffer};
        glDeleteBuffers(3, buffers);
        m = {};
    }

    // The GPU copy of a mesh, uploaded again when its data changed; null for a mesh that is not there.
    const GpuMesh* mesh(MeshHandle handle) {
        const MeshData* data = assets_->mesh(handle);
        // Callers take null as a sign to skip the batch, so a mesh without indices causes no draw
        // call.
        if (!data || data->indices.empty()) return nullptr;
        // Growing the vector moves its elements, so a pointer returned earlier may dangle after
        // the next mesh() call. Use the result before asking for another mesh.
        if (meshes_.size() < handle.id + 1) meshes_.resize(handle.id + 1);
        GpuMesh& m = meshes_[handle.id];
        const std::uint32_t version = assets_->meshVersion(handle);
        // The usual way out: the copy exists and matches the data's version, so nothing is
        // uploaded.
        if (m.vertexArray && m.version == version) return &m;
        // Names, attributes and index binding are set up once per mesh. A later version refills
        // the same buffers, which leaves both vertex arrays valid.
        if (!m.vertexArray) {
            glGenVertexArrays(1, &m.vertexArray);
            glGenVertexArrays(1, &m.shadowVertexArray);
            glGenBuffers(1, &m.vertexBuffer);
            glGenBuffers(1, &m.positionBuffer);
            glGenBuffers(1, &m.indexBuffer);
            glBindVertexArray(m.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offsetof(Vertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offsetof(Vertex, color)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offsetof(Vertex, uv)));
            enableInstanceAttributes(true);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
            // The depth pass has its own array: it reads tightly packed positions and the instance
            // matrices, without normals, colours, uvs or tints. Both arrays share one index
            // buffer, which works because the positions are copied in vertex order.
            glBindVertexArray(m.shadowVertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, m.positionBuffer);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
            enableInstanceAttributes(false);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
            glBindVertexArray(0);
        }
        std::vector<Vec3> positions;
        positions.reserve(data->vertices.size());
        for (const Vertex& v : data->vertices) positions.push_back(v.position);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data->vertices.size() * sizeof(Vertex)),
                     data->vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, m.positionBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(Vec3)), positions.data(),
                     GL_STATIC_DRAW);
        // The index buffer is reached through the vertex array bound here. Uploading without it
        // would write to whatever array happened to be bound, or fail with none.
        glBindVertexArray(m.vertexArray);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data->indices.size() * sizeof(std::uint32_t)), data->indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        m.indexCount = static_cast<GLsizei>(data->indices.size());
        m.version = version;
        // Taken along with each upload, so a mesh that changed shape also changes the box
        // lightViewProjection() fits.
        m.boundsMin = data->boundsMin;
        m.boundsMax = data->boundsMax;
        return &m;
    }

    // The texture's GPU copy, uploaded again when it changed; white for none or an empty one.
    GLuint texture(TextureHandle handle) {
        const TextureData* data = assets_ ? assets_->texture(handle) : nullptr;
        if (!data || data->width <= 0 || data->height <= 0 ||
            data->rgba.size() < static_cast<std::size_t>(data->width) * data->height * 4)
            return whiteTexture_;
        if (textures_.size() < handle.id + 1) textures_.resize(handle.id + 1);
        GpuTexture& t = textures_[handle.id];
        const std::uint32_t version = assets_->textureVersion(handle);
        if (t.id && t.version == version) return t.id;
        if (!t.id) glGenTextures(1, &t.id);
        // Leaves the texture bound on whichever unit is active. Callers therefore choose the unit
        // first, or bind theirs again afterwards as drawUi() does.
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rows bottom to top, as GL takes them.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data->width, data->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     data->rgba.data());
        const GLint mag = data->linearFilter ? GL_LINEAR : GL_NEAREST;
        // A mipmap filter is chosen only when the levels were generated; without them such a
        // filter makes the texture incomplete and it would not show.
        GLint min = mag;
        if (data->mipmaps) {
            glGenerateMipmap(GL_TEXTURE_2D);
            min = data->linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.version = version;
        return t.id;
    }

    // Every instance of the frame in one buffer: the opaque batches first, then the transparent ones.
    void uploadInstances(const RenderFrame& frame) {
        // Instances are laid out batch after batch in the frame's order. Every pass finds a batch
        // by adding up the instance counts before it, so this order and the passes' loops have to
        // agree.
        instances_.clear();
        opaqueFacing_.clear();
        for (const auto* list : {&frame.opaque, &frame.transparent}) {
            for (const DrawBatch& b : *list) {
                std::size_t mirrored = 0;
                for (std::size_t i = 0; i < b.models.size(); ++i) {
                    // A batch with fewer tints than models fills up with white, which leaves those
                    // instances' colours alone.
                    instances_.push_back({b.models[i], i < b.tints.size() ? b.tints[i] : Vec4(1)});
                    // A negative determinant means the matrix mirrors. A scale of (-1, 1, 1) gives
                    // -1 and counts; (-1, -1, 1) gives 1, since two flips amount to a half turn
                    // and keep the winding.
                    if (glm::determinant(glm::mat3(b.models[i])) < 0) ++mirrored;
                }
                // An entry is added even for an empty batch, so that indices here stay in step
                // with frame.opaque.
                if (list == &frame.opaque)
                    opaqueFacing_.push_back(mirrored == 0                ? Facing::Normal
                                            : mirrored == b.models.size() ? Facing::Mirrored
                                                                          : Facing::Mixed);
            }
            if (list == &frame.opaque) opaqueInstances_ = instances_.size();
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The buffer gets new storage each frame, which lets the driver hand out fresh memory
        // instead of waiting for draws that still read the old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                     instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);
    }

    // Sets the names and size back to 0, so it can be called when there is no map, and
    // ensureShadowMap() then sees that one must be made.
    void releaseShadowMap() {
        if (shadowMap_) glDeleteTextures(1, &shadowMap_);
        if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
        shadowMap_ = shadowFramebuffer_ = 0;
        shadowMapSize_ = 0;
    }

    // Makes sure a map of this size exists with the filter asked for. A change of softness alone
    // changes the filter and keeps the texture; a change of size makes a new one. On failure there
    // is no map at all. Making one leaves its framebuffer bound.
    bool ensureShadowMap(int size, bool soft) {
        if (shadowMap_ && size == shadowMapSize_) {
            if (soft != shadowSoft_) {
                glBindTexture(GL_TEXTURE_2D, shadowMap_);
                const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                shadowSoft_ = soft;
            }
            return true;
        }
        releaseShadowMap();
        glGenTextures(1, &shadowMap_);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With compare mode on, sampling returns the result of testing a depth against the stored
        // one, not the depth itself. Linear filtering then blends neighbouring results, which
        // softens the shadow's edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so colour drawing and reading are switched off; desktop
        // GL 3.3 would otherwise call the framebuffer incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            releaseShadowMap();
            return false;
        }
        shadowMapSize_ = size;
        shadowSoft_ = soft;
        return true;
    }

    // The light's view of everything drawn: an orthographic box around the drawn meshes' bounds.
    Mat4 lightViewProjection(const RenderFrame& frame) {
        // Starts inside out, so the first corner sets both ends. If no mesh was there, lo stays
        // above hi, and the check after the loops returns the identity.
        Vec3 lo(1e30f), hi(-1e30f);
        for (const auto* list : {&frame.opaque, &frame.transparent})
            for (const DrawBatch& b : *list) {
                // Fetching the mesh uploads it when needed, since its bounds come from the GPU
                // copy. Transparent batches are included too: they cast no shadow but can receive
                // one, so they must lie inside the light's box.
                const GpuMesh* m = mesh(b.mesh);
                if (!m) continue;
                for (const Mat4& model : b.models)
                    for (int c = 0; c < 8; ++c) {
                        // The three bits of c choose the corner: c = 5 is binary 101 and takes the
                        // largest x, the smallest y and the largest z. All eight are needed
                        // because a rotation can make any of them the outermost.
                        const Vec3 local{c & 1 ? m->boundsMax.x : m->boundsMin.x,
                                         c & 2 ? m->boundsMax.y : m->boundsMin.y,
                                         c & 4 ? m->boundsMax.z : m->boundsMin.z};
                        const Vec3 w = Vec3(model * Vec4(local, 1.0f));
                        lo = glm::min(lo, w);
                        hi = glm::max(hi, w);
                    }
            }
        if (lo.x > hi.x) return Mat4(1.0f);
        const Vec3 center = (lo + hi) * 0.5f;
        // Half the box's diagonal. A box of 6 by 8 by 0 has a diagonal of 10 and a radius of 5, so
        // the eye sits 10 back and the box lies between 5 and 15 in front of it. The lower limit
        // keeps the eye apart from the centre for a scene of no size.
        const float radius = std::max(glm::length(hi - lo) * 0.5f, 1e-3f);
        Vec3 dir = glm::length(frame.sunDirection) > 1e-6f ? glm::normalize(frame.sunDirection) : Vec3(0, -1, 0);
        // An up vector parallel to the view direction gives no sideways axis, so a sun that is
        // nearly overhead uses z instead of y.
        const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        const Mat4 view = glm::lookAtLH(center - dir * radius * 2.0f, center, up);
        // The world box is measured again along the light's axes and the projection fitted to
        // that, which wastes fewer texels than a box around the whole sphere.
        Vec3 vlo(1e30f), vhi(-1e30f);
        for (int c = 0; c < 8; ++c) {
            const Vec3 corner{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
            const Vec3 v = Vec3(view * Vec4(corner, 1.0f));
            vlo = glm::min(vlo, v);
            vhi = glm::max(vhi, v);
        }
        // Reads shadowMapSize_, so ensureShadowMap() must have run. A scene 64 units across on a
        // 2048 map gives 64 / 2048 = 0.03125 units a texel, which drawMeshes() turns into its
        // offset off the surface.
        lightTexelWorld_ = std::max(vhi.x - vlo.x, vhi.y - vlo.y) / static_cast<float>(std::max(shadowMapSize_, 1));
        // The small margin keeps near and far apart when the scene is flat along the light, where
        // the projection would divide by zero.
        return glm::orthoLH_NO(vlo.x, vhi.x, vlo.y, vhi.y, vlo.z - 0.01f, vhi.z + 0.01f) * view;
    }

    // Fills the shadow map from the opaque batches and returns the matrix the mesh shader needs to
    // look things up in it. The map is sized first, since the fitted view derives its texel size
    // from it.
    Mat4 drawShadowMap(const RenderFrame& frame) {
        const int size = std::clamp(frame.shadowMapSize, 16, std::max(16, maxTextureSize_));
        if (!ensureShadowMap(size, frame.shadows == ShadowType::Soft)) return Mat4(1.0f);
        const Mat4 lightVP = lightViewProjection(frame);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glViewport(0, 0, size, size);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // Cleared before the program is fetched, so a depth program that does not build leaves an
        // empty map that shadows nothing.
        glClear(GL_DEPTH_BUFFER_BIT);
        GlProgram* shadow = use(shadow_, kShadowVertex, kShadowFragment);
        if (!shadow) return Mat4(1.0f);
        setMat4(shadow->uniform("uLightViewProjection"), lightVP);
        std::size_t first = 0;
        for (const DrawBatch& b : frame.opaque) {
            const std::size_t count = b.models.size();
            const std::size_t at = first;
            // Moves on before the checks that skip a batch, since skipped instances still take up
            // room in the buffer. Batches of 3, 2 and 4 start at 0, 3 and 5 whether or not the
            // middle one is drawn.
            first += count;
            if (!b.castShadows || count == 0) continue;
            const MaterialDesc* material = assets_->material(b.material);
            // The batch and its material must both allow casting; a material that is not found
            // does not prevent it.
            if (material && !material->castShadows) continue;
            const GpuMesh* m = mesh(b.mesh);
            if (!m) continue;
            glBindVertexArray(m->shadowVertexArray);
            pointInstances(instanceBuffer_, at * sizeof(Instance), false);
            glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(count));
            ++drawCalls_;
            triangles_ += static_cast<std::size_t>(m->indexCount / 3) * count;
        }
        glBindVertexArray(0);
        return lightVP;
    }

    // With `facing` (one entry a batch) faces turned away are culled, mirrored instances (a negative
    // scale turns their winding round) with the other winding, and a batch mixing both not at all.
    void drawMeshes(const RenderFrame& frame, const std::vector<DrawBatch>& batches, std::size_t firstInstance,
                    bool shadows, const Mat4& lightVP, const std::vector<Facing>* facing = nullptr) {
        // With no batches nothing is fetched from use(), so a mesh program is not built for an
        // empty list.
        if (batches.empty()) return;
        // Without shadows, the program with none of their code: a software rasteriser compiles every
        // branch of a shader into each of its variants, taken or not.
        GlProgram* program = use(shadows ? mesh_ : meshPlain_, meshVertex_[shadows].c_str(), meshFragment_[shadows].c_str());
        if (!program) return;
        GlProgram& shader = *program;
        // Matrices apply from right to left: view first, then projection.
        setMat4(shader.uniform("uViewProjection"), frame.projection * frame.view);
        setMat4(shader.uniform("uLightViewProjection"), lightVP);
        // The frame gives the direction the light travels; shading needs the way back to the sun,
        // so it is negated. A direction of no length cannot be normalised and becomes straight up.
        const Vec3 toSun = glm::length(frame.sunDirection) > 1e-6f ? -glm::normalize(frame.sunDirection) : Vec3(0, 1, 0);
        glUniform3fv(shader.uniform("uToSun"), 1, glm::value_ptr(toSun));
        // Without a sun its colour is black, so the shader's sun term adds nothing and ambient
        // light remains.
        const Vec3 sun = frame.hasSun ? rgb(frame.sunColor) * frame.sunIntensity : Vec3(0);
        glUniform3fv(shader.uniform("uSunColor"), 1, glm::value_ptr(sun));
        const Vec3 ambient = rgb(frame.ambient);
        glUniform3fv(shader.uniform("uAmbient"), 1, glm::value_ptr(ambient));
        glUniform1i(shader.uniform("uFog"), frame.fog ? 1 : 0);
        const Vec3 fogColor = rgb(frame.fogColor);
        glUniform3fv(shader.uniform("uFogColor"), 1, glm::value_ptr(fogColor));
        glUniform2f(shader.uniform("uFogRange"), frame.fogStart, frame.fogEnd);
        glUniform3fv(shader.uniform("uCameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
        glUniform1i(shader.uniform("uShadowType"), shadows ? static_cast<int>(frame.shadows) : 0);
        glUniform1f(shader.uniform("uShadowStrength"), std::clamp(frame.shadowStrength, 0.0f, 1.0f));
        // The step from one texel to the next in texture coordinates: a map of 2048 gives 1 /
        // 2048.
        glUniform1f(shader.uniform("uShadowTexel"), shadowMapSize_ > 0 ? 1.0f / static_cast<float>(shadowMapSize_) : 0.0f);
        // Soft shadows look up texels further away, so they step further off the surface.
        const float offsetTexels = frame.shadows == ShadowType::Soft ? 3.0f : 1.5f;
        // Given in world units: at 0.03125 units a texel, hard shadows step 1.5 texels or about
        // 0.047, soft ones 3 texels or about 0.094. Too small a step lets surfaces shadow
        // themselves in stripes.
        glUniform1f(shader.uniform("uShadowNormalOffset"), shadows ? lightTexelWorld_ * offsetTexels : 0.0f);
        glUniform1i(shader.uniform("uTexture"), 0);
        glUniform1i(shader.uniform("uShadowMap"), 1);
        // Always a depth texture with compare mode on the shadow sampler, even when the shader does not
        // read it (type 0): some drivers check the sampler's texture on every draw.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        // Back to unit 0 before the loop, because texture() binds on the active unit and would
        // otherwise replace the shadow map.
        glActiveTexture(GL_TEXTURE0);

        std::size_t first = firstInstance;
        const MaterialDesc fallback;
        for (std::size_t index = 0; index < batches.size(); ++index) {
            const DrawBatch& b = batches[index];
            const std::size_t count = b.models.size();
            const std::size_t at = first;
            // Counts the batch before it can be skipped, for the same reason as in
            // drawShadowMap().
            first += count;
            const GpuMesh* m = count ? mesh(b.mesh) : nullptr;
            if (!m) continue;
            if (facing && index < facing->size()) {
                const Facing f = (*facing)[index];
                if (f == Facing::Mixed) glDisable(GL_CULL_FACE);
                else glEnable(GL_CULL_FACE);
                // As-built faces seen from outside are clockwise on screen, so clockwise is the
                // front; mirroring reverses that. A mixed batch is one draw call with one winding,
                // which is why it is drawn with culling off.
                glFrontFace(f == Facing::Mirrored ? GL_CCW : GL_CW);
            }
            const MaterialDesc* found = assets_->material(b.material);
            // A batch whose material is not found is still drawn, with a default-constructed
            // material.
            const MaterialDesc& material = found ? *found : fallback;
            glUniform4f(shader.uniform("uBaseColor"), material.baseColor.r, material.baseColor.g,
                        material.baseColor.b, material.baseColor.a);
            glUniform1i(shader.uniform("uUnlit"), material.unlit ? 1 : 0);
            glUniform1i(shader.uniform("uReceiveShadows"), material.receiveShadows ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, texture(material.texture));
            glBindVertexArray(m->vertexArray);
            // Has to follow the binding of the mesh's vertex array, which is where the pointers
            // are stored.
            pointInstances(instanceBuffer_, at * sizeof(Instance), true);
            glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(count));
            ++drawCalls_;
            // Three indices a triangle, times the instances: 36 indices and 10 instances count as
            // 120.
            triangles_ += static_cast<std::size_t>(m->indexCount / 3) * count;
        }
        glBindVertexArray(0);
    }

    void drawBillboards(const RenderFrame& frame) {
        if (frame.billboards.empty()) return;
        // The rows of the view's rotation are the camera's axes in world space. glm indexes column
        // first, so taking [0][0], [1][0] and [2][0] reads the first row, the camera's right.
        const Vec3 right(frame.view[0][0], frame.view[1][0], frame.view[2][0]);
        const Vec3 up(frame.view[0][1], frame.view[1][1], frame.view[2][1]);
        billboardVertices_.clear();
        for (const Billboard& b : frame.billboards) {
            const float a = b.rotation * math::kDegToRad;
            // Turns both axes by the billboard's angle and cuts them to half its size, so the
            // corners lie around the centre. At 90 degrees r points along up and u along minus
            // right, a quarter turn counter-clockwise on screen.
            const Vec3 r = (right * std::cos(a) + up * std::sin(a)) * (b.size * 0.5f);
            const Vec3 u = (up * std::cos(a) - right * std::sin(a)) * (b.size * 0.5f);
            const BillboardVertex corners[4] = {{b.center - r - u, b.color, {0, 0}},
                                                {b.center + r - u, b.color, {1, 0}},
                                                {b.center + r + u, b.color, {1, 1}},
                                                {b.center - r + u, b.color, {0, 1}}};
            // Two triangles written out as six vertices, with no index buffer; the draw below
            // counts on six for each billboard.
            for (int i : {0, 1, 2, 0, 2, 3}) billboardVertices_.push_back(corners[i]);
        }
        glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardVertices_.size() * sizeof(BillboardVertex)),
                     billboardVertices_.data(), GL_STREAM_DRAW);
        GlProgram* billboard = use(billboard_, kBillboardVertex, kBillboardFragment);
        if (!billboard) return;
        setMat4(billboard->uniform("uViewProjection"), frame.projection * frame.view);
        glUniform1i(billboard->uniform("uTexture"), 0);
        glBindVertexArray(billboardVertexArray_);
        // One call per run of billboards with the same texture.
        for (std::size_t i = 0; i < frame.billboards.size();) {
            const TextureHandle t = frame.billboards[i].texture;
            // Only neighbours are joined, so the frame's order, which blending depends on, is
            // kept. Textures A, A, B, A make three calls, the first of them covering vertices 0 to
            // 11.
            std::size_t end = i;
            while (end < frame.billboards.size() && frame.billboards[end].texture == t) ++end;
            // Tells the shader when a billboard has no texture; the bind below still puts a
            // texture on the unit.
            glUniform1i(billboard->uniform("uDot"), t ? 0 : 1);
            glBindTexture(GL_TEXTURE_2D, texture(t));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(i * 6), static_cast<GLsizei>((end - i) * 6));
            ++drawCalls_;
            triangles_ += (end - i) * 2;
            i = end;
        }
        glBindVertexArray(0);
    }

    void drawUi(const RenderFrame& frame, int width, int height) {
        const UiDrawList& list = frame.ui;
        if (list.empty() || list.vertices.empty()) return;
        // The UI is laid out in its own pixel size, or the frame's when none is given, and
        // stretched to the output. A UI of 1920 by 1080 on an output of 960 by 540 has a scale of
        // 0.5 both ways.
        const float uiWidth = static_cast<float>(frame.uiWidth > 0 ? frame.uiWidth : std::max(frame.width, 1));
        const float uiHeight = static_cast<float>(frame.uiHeight > 0 ? frame.uiHeight : std::max(frame.height, 1));
        const float sx = static_cast<float>(width) / uiWidth;
        const float sy = static_cast<float>(height) / uiHeight;
        // The commands rely on their order and blending alone, so the state is set here instead of
        // being taken over from the scene passes.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(uiVertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                     list.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                     list.indices.data(), GL_STREAM_DRAW);
        const GLint units[kUiTextureSlots] = {0, 1, 2, 3};
        static_assert(kUiTextureSlots == 4, "the UI shader samples up to four textures");
        // Clipping is per vertex (the shader discards outside a quad's clip), so no scissor.
        glDisable(GL_SCISSOR_TEST);
        LazyProgram* current = nullptr;
        GlProgram* program = nullptr;
        for (const UiDrawCommand& c : list.commands) {
            // Skips a command whose range runs past the index list, which would make the GPU read
            // outside the buffer.
            if (c.indexCount == 0 || c.indexOffset + c.indexCount > list.indices.size()) continue;
            // The program that reads as many textures as the command's highest slot in use.
            int used = 0;
            for (int i = 0; i < kUiTextureSlots; ++i)
                if (c.textures[i]) used = i + 1;
            LazyProgram& lazy = ui_[static_cast<std::size_t>(used)];
            if (&lazy != current) {
                current = &lazy;
                // The source is generated just for a first build. For a program already built,
                // uiSource_ may hold another count's text, which does no harm because use() then
                // ignores it.
                if (!lazy.program.built() && !lazy.failed) uiSource_ = uiFragment(used);
                program = use(lazy, kUiVertex, uiSource_.c_str());
                if (program) {
                    // Uniforms stay with their program, so they are set when the program changes
                    // and not for each command. They are set again each frame, as the sizes may
                    // have changed.
                    glUniform2f(program->uniform("uScreen"), uiWidth, uiHeight);
                    glUniform2f(program->uniform("uTargetScale"), sx, sy);
                    // The smaller of the two scales, so one value serves when the UI is stretched
                    // unevenly.
                    glUniform1f(program->uniform("uPixelScale"), std::min(sx, sy));
                    glUniform1iv(program->uniform("uTextures[0]"), kUiTextureSlots, units);
                }
            }
            // The program for this count did not build; commands needing another count are still
            // drawn.
            if (!program) continue;
            // Uploads first: an upload binds on the active unit.
            GLuint ids[kUiTextureSlots];
            for (int i = 0; i < kUiTextureSlots; ++i) ids[i] = c.textures[i] ? texture(c.textures[i]) : whiteTexture_;
            // Every slot the program declares, used or not: a slot left holding the shadow map (a depth
            // texture in compare mode) behind a plain sampler makes WebGL refuse the draw.
            for (int i = 0; i < kUiTextureSlots; ++i) {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
                glBindTexture(GL_TEXTURE_2D, ids[i]);
            }
            // The offset is in bytes: a command starting at index 12 begins 48 bytes into the
            // buffer.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(c.indexOffset) * sizeof(std::uint32_t)));
            ++drawCalls_;
            triangles_ += c.indexCount / 3;
        }
        // The loop ends on the last slot's unit; the other passes and texture() uploads expect
        // unit 0.
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    ShaderDialect dialect_ = ShaderDialect::Desktop330;
    LazyProgram meshPlain_, mesh_, shadow_, billboard_;  // the meshes' program without shadows, with them
    std::array<std::string, 2> meshVertex_, meshFragment_;  // by shadows or not
    std::array<LazyProgram, kUiTextureSlots + 1> ui_;  // by the number of textures read
    std::string uiSource_;  // the UI fragment stage being built
    // Points at the caller's assets during drawFrame() and is not owned.
    const RenderAssets* assets_ = nullptr;
    std::vector<GpuMesh> meshes_;      // by mesh handle id
    std::vector<GpuTexture> textures_;  // by texture handle id
    std::vector<Instance> instances_;
    // Where the transparent instances begin in the shared buffer.
    std::size_t opaqueInstances_ = 0;
    std::vector<Facing> opaqueFacing_;  // by opaque batch
    std::vector<BillboardVertex> billboardVertices_;
    GLuint instanceBuffer_ = 0, billboardBuffer_ = 0, billboardVertexArray_ = 0;
    GLuint uiVertexBuffer_ = 0, uiIndexBuffer_ = 0, uiVertexArray_ = 0;
    GLuint whiteTexture_ = 0;
    GLuint shadowMap_ = 0, shadowFramebuffer_ = 0;
    int shadowMapSize_ = 0;
    float lightTexelWorld_ = 0.0f;  // one shadow-map texel in world units
    bool shadowSoft_ = false;
    GlRenderTarget scene_, multisampled_, output_;
    bool offscreen_ = false;
    bool sceneHeld_ = false;  // the scene target holds the last frame drawn into the current target
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace gl

// Needs a current context; an exception from GlRenderer passes through to the caller. Use create()
// to get null and a message instead.
GlRenderBackend::GlRenderBackend() : impl_(std::make_unique<gl::GlRenderer>()) {}

std::unique_ptr<GlRenderBackend> GlRenderBackend::create(std::string* error) {
    try {
        return std::make_unique<GlRenderBackend>();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

// Defined here, where GlRenderer is a complete type, as deleting it through the unique_ptr
// requires.
GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::drawFrame(const RenderFrame& frame, const RenderAssets& assets) { impl_->drawFrame(frame, assets); }
void GlRenderBackend::drawFrameArea(const RenderFrame& frame, const RenderAssets& assets, const SceneArea& area) {
    // The area is passed as a wish: drawFrame() redraws the whole scene when the old one cannot be
    // reused or shadows are on.
    impl_->drawFrame(frame, assets, &area);
}
bool GlRenderBackend::readPixels(PixelImage& out) { return impl_->readPixels(out); }
bool GlRenderBackend::beginOffscreen(int width, int height) { return impl_->beginOffscreen(width, height); }
void GlRenderBackend::endOffscreen() { impl_->endOffscreen(); }
int GlRenderBackend::maxTextureSize() const { return impl_->maxTextureSize_; }
int GlRenderBackend::lastDrawCalls() const { return impl_->drawCalls_; }
std::size_t GlRenderBackend::lastTriangles() const { return impl_->triangles_; }
std::string GlRenderBackend::describe() const { return impl_->description_; }
bool GlRenderBackend::isSoftware() const { return impl_->software_; }
int GlRenderBackend::maxSamples() const { return impl_->maxSamples_; }
bool GlRenderBackend::isGles() const { return impl_->gles_; }
int GlRenderBackend::lastSamples() const { return impl_->lastSamples_; }
// The size after the render scale, which can differ from the output's.
int GlRenderBackend::lastSceneWidth() const { return impl_->sceneTarget().width(); }
int GlRenderBackend::lastSceneHeight() const { return impl_->sceneTarget().height(); }
std::size_t GlRenderBackend::residentMeshes() const { return impl_->residentMeshes(); }
std::size_t GlRenderBackend::residentTextures() const { return impl_->residentTextures(); }
int GlRenderBackend::shadowMapSize() const { return impl_->shadowMapSize(); }
GlRenderBackend::ObjectNames GlRenderBackend::objectNames() const { return impl_->objectNames(); }

}  // namespace engine
