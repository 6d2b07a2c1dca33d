/*
 * Switches a stove's cooking sound and smoke on and off together, the sound first so that a stove
 * without a smoke effect still sizzles.
 */
#include "game/restaurant/Stove.h"

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "game/services/SoundController.h"

void Stove::PlaySmoke(bool status) {
    if (status) SoundController::StartLoop(*this, "sizzle", sizzle_);
    else SoundController::StopLoop(*this, sizzle_);
    engine::ParticleEffect* smoke = smokePs.get();
    if (!smoke) {
        if (status)
            engine::Log::once(engine::LogLevel::Warning,
                              "Stove '" + sceneObject().name() + "': no smoke effect; cooking without smoke");
        return;
    }
    if (status) {
        // An effect that reports playing while its object is inactive is started again; one
        // already playing in an active hierarchy keeps running undisturbed.
        if (!smoke->isPlaying() || !smoke->sceneObject().activeInHierarchy()) smoke->play();
    } else if (smoke->isPlaying()) {
        smoke->stop();
    }
}

void Stove::onDisable() { SoundController::StopLoop(*this, sizzle_); }

void Stove::remapRefs(const engine::CloneMap& map) {
    map.remap(cookPos);
    map.remap(foodPos);
    map.remap(smokePs);
}
