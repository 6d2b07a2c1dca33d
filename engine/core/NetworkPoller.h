#pragma once
// Polls the platform's HTTP client at the start of every frame, so completions run on the main thread at
// a fixed point of the frame (before Start and Update). Whoever sends a request makes sure it exists:
// world.subsystem<NetworkPoller>().
#include "engine/core/Subsystem.h"

namespace engine {

class NetworkPoller : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Services;
    void beginFrame(World& world) override;
};

}  // namespace engine
