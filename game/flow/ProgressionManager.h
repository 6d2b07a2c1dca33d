#pragma once
// Placeholder for level progression; holds nothing but its instance.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ProgressionManager : public engine::Behaviour<ProgressionManager> {
public:
    // The placeholder of the running scene; reads as none once it is destroyed.
    static inline engine::Ref<ProgressionManager> instance;

    void awake() override;
    void onDestroy() override;
};
