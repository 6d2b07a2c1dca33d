/*
 * Keeps a list of emitters and, when a frame is built, hands its billboards to each one whose
 * effect is playing.
 */
#include "engine/fx/ParticleRenderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleRenderer::add(World& world, ParticleEmitter* emitter) {
    // Registers on the first add only; the flag stays set when the list empties, so a later add
    // does not register twice.
    if (!registered_) {
        world.subsystem<RenderAssets>().addContributor(this);
        registered_ = true;
    }
    if (std::find(emitters_.begin(), emitters_.end(), emitter) == emitters_.end()) emitters_.push_back(emitter);
}

void ParticleRenderer::remove(ParticleEmitter* emitter) {
    // An emitter that is not listed leaves the list unchanged.
    emitters_.erase(std::remove(emitters_.begin(), emitters_.end(), emitter), emitters_.end());
}

void ParticleRenderer::contribute(World&, RenderFrame& frame) {
    for (ParticleEmitter* e : emitters_) {
        const ParticleEffect* fx = e->effect();
        if (!fx || !fx->isPlaying()) continue;
        e->emit(e->transform().position(), fx->elapsed(), e->seed_, frame.billboards);
    }
}

}  // namespace engine
