#include "content/look/EffectLooks.h"

#include <cmath>

#include "content/common/ContentFile.h"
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
    constexpr int kSize = 64;
    engine::TextureData t;
    t.width = t.height = kSize;
    t.rgba.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            engine::Vec4 sum(0);
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const Vec2 p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4) / kSize * 2 - 1,
                                 (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) / kSize * 2 - 1);
                    const engine::Vec4 c = paint(p);
                    sum += engine::Vec4(engine::Vec3(c) * c.a, c.a);
                }
            sum /= 16.0f;
            const engine::Vec3 rgb = sum.a > 0 ? engine::Vec3(sum) / sum.a : engine::Vec3(0);
            std::uint8_t* out = &t.rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb[c], 0.0f, 1.0f) * 255));
            out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255));
        }
    return t;
}

bool insideStar(Vec2 p) {
    // A five-pointed star: inside when the polar radius is under the star's outline at that angle.
    const float a = std::atan2(p.y, p.x) - engine::math::kPi * 0.5f;
    const float sector = engine::math::kPi * 2.0f / 5.0f;
    float f = std::fmod(a, sector);
    if (f < 0) f += sector;
    const float t = std::abs(f / sector - 0.5f) * 2.0f;  // 1 at a point, 0 between two
    return glm::length(p) < 0.42f + 0.53f * t * t;
}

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
            if (r > 0.95f) return engine::Vec4(0, 0, 0, 0);
            if (r > 0.78f) return engine::Vec4(0.85f, 0.55f, 0.05f, 1);
            if (std::abs(p.x) < 0.14f && std::abs(p.y) < 0.5f) return engine::Vec4(1.0f, 0.93f, 0.55f, 1);
            return engine::Vec4(1.0f, 0.78f, 0.12f, 1);
        });
    } else if (kind == "bill") {
        t = sprite([](Vec2 p) {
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

}  // namespace

void DressEffect(engine::World& world, engine::SceneObject& effect, const std::string& style) {
    static const ContentFile file = ContentFile::Load("data/effects.json");
    DressEffect(world, effect, style, file);
}

void DressEffect(engine::World& world, engine::SceneObject& effect, const std::string& style, const ContentFile& file) {
    const std::string path = "effects." + style;
    const ContentFile e(file.name() + " " + path, file.at(path));
    auto& emitter = effect.addComponent<engine::ParticleEmitter>();
    auto range = [&](const char* key) {
        const nlohmann::json& v = e.at(key);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) e.fail(key, "must be [start, end]");
        return Vec2(e.toFloat(v[0], std::string(key) + "[0]"), e.toFloat(v[1], std::string(key) + "[1]"));
    };
    auto colour = [&](std::size_t i) {
        const nlohmann::json& v = e.at("colors");
        engine::Color c;
        if (!v.is_array() || v.size() != 2 || !v[i].is_string() || !ParseHexColor(v[i].get<std::string>(), c))
            e.fail("colors", "must be two colours \"#rrggbbaa\"");
        return c;
    };
    if (e.root().contains("count")) emitter.count = e.integer("count");
    if (e.root().contains("rate")) emitter.rate = e.number("rate");
    if (emitter.count < 0 || emitter.count > 200) e.fail("count", "must be 0 to 200");
    if (emitter.rate < 0 || emitter.rate > 100) e.fail("rate", "must be 0 to 100");
    emitter.lifetime = e.number("lifetime");
    if (!(emitter.lifetime > 0)) e.fail("lifetime", "must be above 0");
    const Vec2 speed = range("speed");
    emitter.speedMin = speed.x;
    emitter.speedMax = speed.y;
    emitter.direction = e.vec3("direction");
    emitter.spreadDegrees = e.number("spread");
    emitter.gravity = e.vec3("gravity");
    emitter.drag = e.number("drag");
    const Vec2 size = range("size");
    emitter.startSize = size.x;
    emitter.endSize = size.y;
    emitter.startColor = colour(0);
    emitter.endColor = colour(1);
    emitter.spinDegrees = e.number("spin");
    emitter.spawnRadius = e.number("radius");
    const std::string kind = e.text("sprite");
    if (kind != "dot" && kind != "star" && kind != "coin" && kind != "bill") e.fail("sprite", "must be dot, star, coin or bill");
    emitter.texture = spriteTexture(world, kind);
}

}  // namespace content
