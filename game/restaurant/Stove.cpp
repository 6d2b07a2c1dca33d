#include "game/restaurant/Stove.h"

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"

void Stove::PlaySmoke(bool status) {
    engine::ParticleEffect* smoke = smokePs.get();
    if (!smoke) {
        if (status)
            engine::Log::once(engine::LogLevel::Warning,
                              "Stove '" + sceneObject().name() + "': no smoke effect; cooking without smoke");
        return;
    }
    if (status) {
        if (!smoke->isPlaying() || !smoke->sceneObject().activeInHierarchy()) smoke->play();
    } else if (smoke->isPlaying()) {
        smoke->stop();
    }
}

void Stove::remapRefs(const engine::CloneMap& map) {
    map.remap(cookPos);
    map.remap(foodPos);
    map.remap(smokePs);
}
