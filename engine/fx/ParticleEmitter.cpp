#include "engine/fx/ParticleEmitter.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/CosmeticRandom.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleRenderer.h"

namespace engine {

namespace {

// A sprite's own numbers from the play's seed and its index: the same sprite gets the same spread on
// every frame, with no state kept between frames.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

struct Dice {
    std::uint64_t state;
    float next() {
        state = mix(state);
        return static_cast<float>(state >> 40) / static_cast<float>(1ULL << 24);
    }
};

Vec4 toVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// A direction within `spread` degrees of `axis`.
Vec3 inCone(const Vec3& axis, float spread, Dice& d) {
    const Vec3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(0, 1, 0);
    const float cosMax = std::cos(std::min(spread, 180.0f) * math::kDegToRad);
    const float z = 1.0f - d.next() * (1.0f - cosMax);
    const float phi = d.next() * 2.0f * math::kPi;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vec3 helper = std::abs(a.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 u = glm::normalize(glm::cross(a, helper));
    const Vec3 v = glm::cross(a, u);
    return a * z + u * (r * std::cos(phi)) + v * (r * std::sin(phi));
}

}  // namespace

void ParticleEmitter::emit(const Vec3& origin, float elapsed, std::uint64_t seed, std::vector<Billboard>& out) const {
    if (lifetime <= 0) return;
    int first = 0, last = count;
    if (rate > 0) {
        // The stream's sprites still alive: born in the last `lifetime` seconds.
        last = static_cast<int>(std::floor(elapsed * rate)) + 1;
        first = std::max(0, static_cast<int>(std::floor((elapsed - lifetime) * rate)));
    }
    for (int i = first; i < last; ++i) {
        const float born = rate > 0 ? static_cast<float>(i) / rate : 0.0f;
        const float age = elapsed - born;
        if (age < 0 || age >= lifetime) continue;
        Dice d{mix(seed ^ (static_cast<std::uint64_t>(i) * 0x2545f4914f6cdd1dULL))};
        const Vec3 dir = inCone(direction, spreadDegrees, d);
        const float speed = speedMin + (speedMax - speedMin) * d.next();
        const Vec3 start = origin + inCone(Vec3(0, 1, 0), 180, d) * (spawnRadius * d.next());
        // Velocity under drag and gravity, integrated in closed form.
        const float k = std::max(drag, 1e-3f);
        const float travel = (1.0f - std::exp(-k * age)) / k;
        const Vec3 position = start + dir * speed * travel + gravity * (0.5f * age * age);
        const float t = age / lifetime;
        Billboard b;
        b.center = position;
        b.size = startSize + (endSize - startSize) * t;
        b.rotation = (d.next() * 2.0f - 1.0f) * spinDegrees * age + d.next() * 360.0f;
        b.color = glm::mix(toVec4(startColor), toVec4(endColor), t);
        b.texture = texture;
        out.push_back(b);
    }
}

ParticleEffect* ParticleEmitter::effect() const { return sceneObject().getComponent<ParticleEffect>(); }

void ParticleEmitter::onEnable() {
    listed_ = true;
    sceneObject().scene().world().subsystem<ParticleRenderer>().add(sceneObject().scene().world(), this);
}

void ParticleEmitter::onDisable() {
    if (!listed_) return;
    listed_ = false;
    if (auto* r = sceneObject().scene().world().findSubsystem<ParticleRenderer>()) r->remove(this);
}

void ParticleEmitter::onDestroy() { onDisable(); }

void ParticleEmitter::lateUpdate() {
    // A new play gets a new seed, so two puffs never look the same.
    const ParticleEffect* fx = effect();
    if (fx && fx->isPlaying() && fx->playCount() != seenPlays_)
        seed_ = sceneObject().scene().world().subsystem<CosmeticRandom>().random().next();
    if (fx) seenPlays_ = fx->playCount();
}

}  // namespace engine
