#pragma once
// Placeholder for the platform's tracking-permission prompt; this build asks nothing.
#include "engine/core/Component.h"

class AttPermissionRequest : public engine::Behaviour<AttPermissionRequest> {
public:
    void start() override {}
};
