#pragma once
// How an effect looks: camera-facing sprites thrown out by the ParticleEffect on the same object while it
// plays. A burst throws `count` sprites at the start of every play; a stream (`rate` > 0) keeps throwing
// them while a looping effect plays (smoke over a stove). Each play draws a seed from the cosmetic random
// stream and every sprite's spread follows from it, so nothing is kept per sprite and nothing the game
// draws changes. The particle renderer adds the sprites to every frame drawn; headless, nothing is done.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderHandles.h"

namespace engine {

class ParticleEffect;

class ParticleEmitter : public Behaviour<ParticleEmitter> {
public:
    int count = 12;            // sprites of a burst
    float rate = 0;            // sprites per second of a stream; 0: a burst
    float lifetime = 0.6f;     // seconds a sprite lives
    float speedMin = 1.5f, speedMax = 3.0f;  // metres per second at birth
    Vec3 direction{0, 1, 0};   // the middle of the spread
    float spreadDegrees = 80;  // half-angle of the cone around `direction` (180: every way)
    Vec3 gravity{0, -3, 0};
    float drag = 1.5f;         // per second: how fast a sprite slows down
    float startSize = 0.35f, endSize = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float spinDegrees = 0;     // most spin per second, either way
    float spawnRadius = 0.1f;  // sprites start within this distance of the object
    TextureHandle texture;     // none: a soft round dot

    // The sprites of the effect `elapsed` seconds into a play with this seed, at `origin`.
    void emit(const Vec3& origin, float elapsed, std::uint64_t seed, std::vector<Billboard>& out) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    friend class ParticleRenderer;
    ParticleEffect* effect() const;
    std::uint64_t seed_ = 0;
    std::uint32_t seenPlays_ = 0;
    bool listed_ = false;
};

}  // namespace engine
