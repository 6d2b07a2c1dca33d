#pragma once
// The boot scene's only job for now: open the restaurant on its first frame. Online configuration will
// sit in front of this later.
#include "engine/core/Component.h"

namespace content {

class BootLoader : public engine::Behaviour<BootLoader> {
public:
    int sceneToOpen = 1;
    void start() override;
};

}  // namespace content
