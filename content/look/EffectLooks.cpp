/*
 * Turns the styles of data/effects.json into particle emitters. DressEffect by style name fetches
 * the parsed looks through EffectLooks::Of, whose first use has Read check the styles one after
 * another, so a bad entry fails the load even if its effect is never shown. The other DressEffect
 * copies one checked look onto a new emitter and asks spriteTexture for its picture. That picture
 * is painted in code by sprite from a small function of position, then shared by name through the
 * world's RenderAssets. The checks rely on ContentFile::fail not returning, since the code after
 * them uses the value just checked.
 */
#include "content/look/EffectLooks.h"

#include <cmath>

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/look/LookData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/RenderAssets.h"

namespace content {

namespace {

using engine::Vec2;

// A sprite texture drawn by a coverage function over [-1, 1]^2, 4x4 supersampled for soft edges.
engine::TextureData sprite(const std::function<engine::Vec4(Vec2)>& paint) {
    // The paint function gives straight (not premultiplied) colour and alpha, and the bytes
    // written are straight too. Row 0 of the texture holds p.y near -1, so the shapes' +y lies
    // towards the last row.
    constexpr int kSize = 64;
    engine::TextureData t;
    t.width = t.height = kSize;
    t.rgba.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            engine::Vec4 sum(0);
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at the centres of a 4x4 grid inside the pixel. For x = 0 and sx
                    // = 0 this is 0.125 / 64 * 2 - 1 = -0.996, for x = 63 and sx = 3 it is +0.996,
                    // so the sprite is sampled evenly about its centre.
                    const Vec2 p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4) / kSize * 2 - 1,
                                 (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) / kSize * 2 - 1);
                    const engine::Vec4 c = paint(p);
                    // Colour is weighted by alpha before summing, so that clear samples, which may
                    // carry black, do not darken the edge. With 8 of 16 samples on the coin's rim
                    // (red 0.85) and 8 clear, the mean is red 0.425 at alpha 0.5, and the division
                    // below gives back 0.85.
                    sum += engine::Vec4(engine::Vec3(c) * c.a, c.a);
                }
            sum /= 16.0f;
            // A pixel with no covered sample has alpha 0; it becomes black and clear instead of
            // dividing by zero.
            const engine::Vec3 rgb = sum.a > 0 ? engine::Vec3(sum) / sum.a : engine::Vec3(0);
            std::uint8_t* out = &t.rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb[c], 0.0f, 1.0f) * 255));
            out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255));
        }
    return t;
}

// The angle is measured from +y, so one point of the star lies there. At a point t = 1 and the
// outline is at 0.42 + 0.53 = 0.95; halfway between two points, 36 degrees on, t = 0 and it falls
// to 0.42. Squaring t bends the sides inwards.
bool insideStar(Vec2 p) {
    // A five-pointed star: inside when the polar radius is under the star's outline at that angle.
    const float a = std::atan2(p.y, p.x) - engine::math::kPi * 0.5f;
    const float sector = engine::math::kPi * 2.0f / 5.0f;
    float f = std::fmod(a, sector);
    // fmod keeps the sign of its dividend and the angle runs from -270 to 90 degrees, so negative
    // remainders are moved up into [0, sector). For example -30 becomes 42 degrees.
    if (f < 0) f += sector;
    const float t = std::abs(f / sector - 0.5f) * 2.0f;  // 1 at a point, 0 between two
    return glm::length(p) < 0.42f + 0.53f * t * t;
}

// Textures are looked up and stored under "sprite/<kind>", so effects of one kind share a texture
// and the painting runs only when the lookup finds nothing. A new kind needs a branch here and its
// name in the check of ReadParticleLook.
engine::TextureHandle spriteTexture(engine::World& world, const std::string& kind) {
    auto& assets = world.subsystem<engine::RenderAssets>();
    const std::string name = "sprite/" + kind;
    if (engine::TextureHandle h = assets.findTexture(name)) return h;
    engine::TextureData t;
    if (kind == "star") {
        t = sprite([](Vec2 p) { return insideStar(p) ? engine::Vec4(1, 1, 1, 1) : engine::Vec4(1, 1, 1, 0); });
    } else if (kind == "coin") {
        // A gold coin with a darker rim and a bright notch, readable at a few pixels.
        t = sprite([](Vec2 p) {
            const float r = glm::length(p);
            // Tested from the outside in, the first match winning: beyond 0.95 is clear, 0.78 to
            // 0.95 is rim, then the notch, then the face. The point (0, 0.4) passes both radius
            // tests and lands in the notch.
            if (r > 0.95f) return engine::Vec4(0, 0, 0, 0);
            if (r > 0.78f) return engine::Vec4(0.85f, 0.55f, 0.05f, 1);
            if (std::abs(p.x) < 0.14f && std::abs(p.y) < 0.5f) return engine::Vec4(1.0f, 0.93f, 0.55f, 1);
            return engine::Vec4(1.0f, 0.78f, 0.12f, 1);
        });
    } else if (kind == "bill") {
        t = sprite([](Vec2 p) {
            // The note is 1.9 wide and 1.0 high in a square texture, so the bands above and below
            // it stay clear and the particle's quad can remain square.
            if (std::abs(p.x) > 0.95f || std::abs(p.y) > 0.5f) return engine::Vec4(0, 0, 0, 0);
            if (glm::length(p) < 0.3f) return engine::Vec4(0.75f, 0.95f, 0.7f, 1);
            if (std::abs(p.x) > 0.82f || std::abs(p.y) > 0.38f) return engine::Vec4(0.2f, 0.55f, 0.25f, 1);
            return engine::Vec4(0.35f, 0.75f, 0.35f, 1);
        });
    } else {
        return {};  // the renderer's own soft dot
    }
    return assets.addTexture(std::move(t), name);
}

// Reads one style, with `e` already narrowed to it, so the keys here are relative to the style.
ParticleLook ReadParticleLook(const ContentFile& e) {
    auto range = [&](const char* key) {
        const nlohmann::json& v = e.at(key);
        // The shape is checked before any element is converted. The order of the two numbers is
        // not checked: a size may run from large to small, which makes the particle shrink.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) e.fail(key, "must be [start, end]");
        return Vec2(e.toFloat(v[0], std::string(key) + "[0]"), e.toFloat(v[1], std::string(key) + "[1]"));
    };
    auto colour = [&](std::size_t i) {
        const nlohmann::json& v = e.at("colors");
        engine::Color c;
        // The size test comes first in the chain, so v[i] is never read past the end.
        // ParseHexColor also takes "#rrggbb", which gives alpha 1.
        if (!v.is_array() || v.size() != 2 || !v[i].is_string() || !ParseHexColor(v[i].get<std::string>(), c))
            e.fail("colors", "must be two colours \"#rrggbbaa\"");
        return c;
    };
    ParticleLook look;
    // A missing count or rate leaves the optional empty, which is not the same as 0: DressEffect
    // then keeps the emitter's own value.
    if (e.root().contains("count")) {
        look.count = e.integer("count");
        if (*look.count < 0 || *look.count > 200) e.fail("count", "must be 0 to 200");
    }
    if (e.root().contains("rate")) {
        look.rate = e.number("rate");
        if (*look.rate < 0 || *look.rate > 100) e.fail("rate", "must be 0 to 100");
    }
    look.lifetime = e.number("lifetime");
    // Written as a negated comparison, the test also turns down a NaN, which `lifetime <= 0` would
    // let through.
    if (!(look.lifetime > 0)) e.fail("lifetime", "must be above 0");
    look.speed = range("speed");
    look.direction = e.vec3("direction");
    look.spread = e.number("spread");
    look.gravity = e.vec3("gravity");
    look.drag = e.number("drag");
    look.size = range("size");
    look.startColor = colour(0);
    look.endColor = colour(1);
    look.spin = e.number("spin");
    look.radius = e.number("radius");
    look.sprite = e.text("sprite");
    if (look.sprite != "dot" && look.sprite != "star" && look.sprite != "coin" && look.sprite != "bill")
        e.fail("sprite", "must be dot, star, coin or bill");
    return look;
}

}  // namespace

EffectLooks EffectLooks::Read(const ContentFile& file) {
    const nlohmann::json& effects = file.at("effects");
    if (!effects.is_object()) file.fail("effects", "must map style names to their looks");
    EffectLooks out;
    for (const auto& [style, node] : effects.items())
        out.styles.emplace(style, ReadParticleLook(file.part("effects." + style)));
    return out;
}

// The lambda returns the looks by value and the caller gets a reference, so they live in `content`
// and the reference must not outlive it.
const EffectLooks& EffectLooks::Of(LoadedContent& content) {
    return content.once<EffectLooks>([](LoadedContent& c) { return Read(c.file("data/effects.json")); });
}

void DressEffect(engine::World& world, engine::SceneObject& effect, const std::string& style) {
    LoadedContent& content = LoadedContent::Of(world);
    const EffectLooks& looks = EffectLooks::Of(content);
    const auto it = looks.styles.find(style);
    // fail has to throw here, as `it` is the end iterator and is dereferenced just below.
    if (it == looks.styles.end()) content.file("data/effects.json").fail("effects." + style, "is missing");
    DressEffect(world, effect, it->second);
}

void DressEffect(engine::World& world, engine::SceneObject& effect, const ParticleLook& look) {
    auto& emitter = effect.addComponent<engine::ParticleEmitter>();
    // This asks whether a count was authored, not whether it is nonzero, so an authored 0 does
    // reach the emitter.
    if (look.count) emitter.count = *look.count;
    if (look.rate) emitter.rate = *look.rate;
    emitter.lifetime = look.lifetime;
    emitter.speedMin = look.speed.x;
    emitter.speedMax = look.speed.y;
    emitter.direction = look.direction;
    emitter.spreadDegrees = look.spread;
    emitter.gravity = look.gravity;
    emitter.drag = look.drag;
    emitter.startSize = look.size.x;
    emitter.endSize = look.size.y;
    emitter.startColor = look.startColor;
    emitter.endColor = look.endColor;
    emitter.spinDegrees = look.spin;
    emitter.spawnRadius = look.radius;
    // For "dot" the handle is empty, which leaves the drawing to the renderer's own dot.
    emitter.texture = spriteTexture(world, look.sprite);
}

}  // namespace content
