/*
 * Draws the icon scene at several times its final size and averages it down to the picture the
 * caller asked for. Draw loads the game content, fills a render frame with a badge, a burger and a
 * hat, then has the backend draw that frame off-screen and read it back. Downsample turns the
 * large picture into the final one. The scene is rebuilt on each call and nothing is kept between
 * calls. The caller's GL context must stay current throughout, and content errors come back as
 * false with a message rather than as exceptions.
 */
#include "IconPicture.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/GameContent.h"
#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/look/LookData.h"
#include "content/look/ModelLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace icon {

namespace {

// Each icon pixel is the average of kSupersample x kSupersample drawn pixels.
constexpr int kSupersample = 4;
// The camera looks down on the table at this angle (degrees), orthographic, so the badge stays round.
constexpr float kPitch = 22.0f;
// Half the height of the picture in metres: the badge fills the square but for a thin margin.
constexpr float kHalfView = 0.84f;

engine::Color Shade(engine::Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// Throws when the name is missing, so call it inside Draw's try block, which turns the exception
// into the error text.
engine::Color PaletteColor(const content::Palette& palette, const std::string& name) {
    const auto it = palette.find(name);
    if (it == palette.end())
        throw content::ContentError({"content/data/looks.json", "field 'palette." + name + "'", "is missing"});
    return it->second;
}

// One mesh drawn once: models and tints each get a single entry and must stay the same length.
engine::DrawBatch Batch(engine::MeshHandle mesh, engine::MaterialHandle material, const engine::Mat4& model) {
    engine::DrawBatch b;
    b.mesh = mesh;
    b.material = material;
    b.castShadows = false;
    b.models.push_back(model);
    b.tints.push_back(engine::Vec4(1));
    return b;
}

}  // namespace

bool Draw(engine::GlRenderBackend& backend, int size, engine::PixelImage& out, std::string* error) {
    // A 48 pixel icon is drawn at 192 x 192, a 1024 pixel one at 4096 x 4096.
    const int drawn = size * kSupersample;
    // The batches in the frame refer to meshes and materials here by handle, so both objects must
    // live until drawFrame has returned.
    engine::RenderAssets assets;
    engine::RenderFrame frame;
    const engine::ParseResult<std::shared_ptr<content::LoadedContent>> loaded = content::LoadGameContent();
    if (!loaded) {
        if (error) *error = loaded.error().text();
        return false;
    }
    try {
        const content::Palette palette = content::LookDataOf(**loaded).paletteFor("");
        const content::ContentFile& models = content::ModelsContent::Of(**loaded).file;
        auto model = [&](const std::string& name) {
            engine::MeshBuilder builder;
            content::ModelLibrary::Build(models, name, palette, builder);
            return assets.addMesh(builder.build(), name);
        };
        engine::MaterialDesc lit;
        const engine::MaterialHandle litMaterial = assets.addMaterial(lit);
        engine::MaterialDesc flat;
        flat.unlit = true;
        const engine::MaterialHandle flatMaterial = assets.addMaterial(flat);

        // The camera: down the +z axis, tipped down by kPitch.
        const float pitch = glm::radians(kPitch);
        // For 22 degrees this is about (0, -0.375, 0.927). It has length 1, so multiplying it by a
        // number moves that many metres along the view.
        const engine::Vec3 forward(0, -std::sin(pitch), std::cos(pitch));
        const engine::Vec3 target(0, 0.5f, 0);
        frame.width = frame.height = drawn;
        frame.hasCamera = true;
        // About (0, 2.75, -5.56). With an orthographic camera the distance does not change the
        // size of things; it only has to keep the scene between the near and far planes, 0.1 and
        // 20.
        frame.cameraPosition = target - forward * 6.0f;
        frame.view = glm::lookAtLH(frame.cameraPosition, target, engine::Vec3(0, 1, 0));
        frame.projection = glm::orthoLH_NO(-kHalfView, kHalfView, -kHalfView, kHalfView, 0.1f, 20.0f);
        // Alpha 0 marks the pixels nothing was drawn on; Downsample relies on it to tell
        // background from picture.
        frame.clearColor = engine::Color(0, 0, 0, 0);
        frame.hasSun = true;
        frame.sunDirection = glm::normalize(engine::Vec3(0.45f, -1.0f, 0.55f));
        frame.sunIntensity = 0.75f;
        frame.ambient = engine::Color(0.5f, 0.5f, 0.5f, 1);
        frame.shadows = engine::ShadowType::None;

        // The badge: two flat discs facing the camera behind the dishes, a darker rim around the face.
        const engine::Color face = PaletteColor(palette, "cloth");
        engine::MeshBuilder badge;
        // Turns by 22 - 90 = -68 degrees about x, which takes +y to (0, 0.375, -0.927), exactly
        // -forward. A disc whose axis is y therefore faces the camera.
        const engine::Mat4 facing = glm::rotate(engine::Mat4(1.0f), pitch - glm::half_pi<float>(), engine::Vec3(1, 0, 0));
        // 0.82 against a half view of 0.84 leaves a margin of 0.02 m, a little over half a pixel
        // at 48 pixels.
        badge.cylinder(facing, 0.82f, 0.02f, Shade(face, 0.72f), 64);
        // The shift towards the camera puts the face in front of the rim disc; at the same depth
        // the two would fight for the same pixels.
        badge.cylinder(glm::translate(engine::Mat4(1.0f), -forward * 0.02f) * facing, 0.75f, 0.02f, face, 64);
        // Two metres past the target along the view line keeps the badge centred in the picture,
        // and behind the dishes by depth.
        const engine::Mat4 behind = glm::translate(engine::Mat4(1.0f), target + forward * 2.0f);
        frame.opaque.push_back(Batch(assets.addMesh(badge.build(), "badge"), flatMaterial, behind));

        // The plate with its burger, and the tall hat of the top chef level floating over it, a little
        // tilted, as if just lifted off.
        const engine::Vec3 dishAt(0, -0.02f, 0);
        // Scaling applies to the model first and the move second, so dishAt stays in metres and is
        // not multiplied by 1.75.
        frame.opaque.push_back(Batch(model("Burger"), litMaterial,
                                     glm::scale(glm::translate(engine::Mat4(1.0f), dishAt), engine::Vec3(1.75f))));
        // Turned so its badge star faces the camera.
        engine::Mat4 hat = glm::translate(engine::Mat4(1.0f), engine::Vec3(0.02f, 0.68f, 0));
        // Each step is multiplied on the right, so a point is scaled first, then turned about y,
        // then tilted, then moved. Tilting last keeps the lean sideways in the picture whatever
        // the turn is.
        hat = glm::rotate(hat, glm::radians(-10.0f), engine::Vec3(0, 0, 1));
        hat = glm::rotate(hat, glm::radians(180.0f + 15.0f), engine::Vec3(0, 1, 0));
        hat = glm::scale(hat, engine::Vec3(0.86f));
        frame.opaque.push_back(Batch(model("ChefHat5"), litMaterial, hat));
    } catch (const content::ContentError& e) {
        if (error) *error = e.what();
        return false;
    }

    if (!backend.beginOffscreen(drawn, drawn)) {
        if (error) *error = "the GL renderer refuses a " + std::to_string(drawn) + "x" + std::to_string(drawn) + " target";
        return false;
    }
    backend.drawFrame(frame, assets);
    engine::PixelImage big;
    // The result is kept so that endOffscreen runs whether or not the read worked. The caller's
    // picture is assigned only after both.
    const bool read = backend.readPixels(big);
    backend.endOffscreen();
    if (!read) {
        if (error) *error = "cannot read the picture back from GL";
        return false;
    }
    out = Downsample(big, kSupersample);
    return true;
}

// Works block by block: each output pixel covers factor x factor input pixels. factor must be at
// least 1; columns and rows left over by the division are dropped, though Draw passes exact
// multiples.
engine::PixelImage Downsample(const engine::PixelImage& big, int factor) {
    engine::PixelImage small;
    small.width = big.width / factor;
    small.height = big.height / factor;
    small.rgba.assign(static_cast<std::size_t>(small.width) * small.height * 4, 0);
    const double samples = static_cast<double>(factor) * factor;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            double rgb[3] = {0, 0, 0};
            double alpha = 0;
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const std::uint8_t* p = big.pixel(x * factor + sx, y * factor + sy);
                    const double a = p[3] / 255.0;
                    // With factor 4, four opaque samples of red 200 and twelve clear ones give a
                    // sum of 800 and an alpha of 4: red stays 200 and the alpha becomes 4 / 16 *
                    // 255, rounded to 64. A plain average would darken the red to 50.
                    for (int c = 0; c < 3; ++c) rgb[c] += p[c] * a;
                    alpha += a;
                }
            }
            std::uint8_t* o = &small.rgba[(static_cast<std::size_t>(y) * small.width + x) * 4];
            // A block with no coverage has no colour to divide out, so it becomes transparent
            // black.
            for (int c = 0; c < 3; ++c)
                o[c] = alpha > 0 ? static_cast<std::uint8_t>(std::lround(std::clamp(rgb[c] / alpha, 0.0, 255.0))) : 0;
            o[3] = static_cast<std::uint8_t>(std::lround(alpha / samples * 255.0));
        }
    }
    return small;
}

}  // namespace icon
