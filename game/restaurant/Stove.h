#pragma once
// A stove: where its chef stands to cook, where the dish grows, and the smoke shown while a dish cooks.
// The trigger collider a chef recognises sits on the stove's own object.
#include "engine/audio/SoundService.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class ParticleEffect;
}

class Stove : public engine::Behaviour<Stove> {
public:
    engine::Ref<engine::Transform> cookPos;
    engine::Ref<engine::Transform> foodPos;
    engine::Ref<engine::ParticleEffect> smokePs;

    engine::Ref<engine::Transform> GetCookPos() const { return cookPos; }
    engine::Ref<engine::Transform> GetFoodPos() const { return foodPos; }
    // true starts the smoke (and the stove's sizzle), false stops it; stopping smoke that is not playing
    // changes nothing.
    void PlaySmoke(bool status);

    void remapRefs(const engine::CloneMap& map) override;
    void onDisable() override;

private:
    engine::LoopId sizzle_;
};
