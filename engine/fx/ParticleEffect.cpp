/*
 * Keeps the play clock of an effect: play() or enabling starts it at zero, update() advances it,
 * and a one-shot reaching its duration ends through finish(), as stop() does.
 */
#include "engine/fx/ParticleEffect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void ParticleEffect::play() {
    SceneObject& object = sceneObject();
    if (!object.activeSelf()) object.setActive(true);
    playing_ = true;
    elapsed_ = 0;
    ++plays_;
}

void ParticleEffect::stop() {
    if (!playing_) return;
    if (loop) {
        playing_ = false;
        elapsed_ = 0;
        return;
    }
    finish();
}

float ParticleEffect::normalizedTime() const {
    if (!playing_) return 0.0f;
    if (duration <= 0) return 1.0f;
    // elapsed_ itself keeps growing across loops; with duration 2 and elapsed_ 5 this gives 1 / 2
    // = 0.5.
    if (loop) return std::fmod(elapsed_, duration) / duration;
    return elapsed_ >= duration ? 1.0f : elapsed_ / duration;
}

void ParticleEffect::onEnable() {
    if (!playOnEnable) return;
    playing_ = true;
    elapsed_ = 0;
    ++plays_;
}

// Disabling drops a play instead of pausing it, so enabling again never resumes midway.
void ParticleEffect::onDisable() {
    playing_ = false;
    elapsed_ = 0;
}

void ParticleEffect::update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    if (!loop && elapsed_ >= duration) finish();
}

void ParticleEffect::finish() {
    playing_ = false;
    elapsed_ = 0;
    // Deactivating is what hands a pooled effect back to its pool.
    sceneObject().setActive(false);
}

}  // namespace engine
