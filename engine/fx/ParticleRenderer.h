#pragma once
// Adds the sprites of every playing particle emitter to the frames drawn (a frame contributor). It lists
// the enabled emitters of its world; the frame is only built when something draws it.
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/RenderAssets.h"

namespace engine {

class ParticleEmitter;

class ParticleRenderer : public Subsystem, public FrameContributor {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Services;

    void add(World& world, ParticleEmitter* emitter);
    void remove(ParticleEmitter* emitter);
    std::size_t emitterCount() const { return emitters_.size(); }
    void contribute(World& world, RenderFrame& frame) override;

private:
    std::vector<ParticleEmitter*> emitters_;
    bool registered_ = false;
};

}  // namespace engine
