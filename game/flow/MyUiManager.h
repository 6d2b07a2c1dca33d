#pragma once
// Registry of the gameplay HUD widgets the simulation and the tutorial reach: the upgrade buttons, the
// bubble canvas and the tap-to-speed-up hint. No behaviour of its own.
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

class MyUiManager : public engine::Behaviour<MyUiManager> {
public:
    // The registry of the running scene (the last one created); reads as none once it is destroyed.
    static inline engine::Ref<MyUiManager> instance;

    engine::Ref<engine::SceneObject> BubbleCanvas;
    engine::Ref<engine::Button> mergerButton;
    engine::Ref<engine::Button> addButton;
    engine::Ref<engine::Button> kitchenButton;
    engine::Ref<engine::Button> restarauntButton;
    engine::Ref<engine::Button> incomeButton;
    engine::Ref<engine::SceneObject> taptospeedup;

    void awake() override;
    void remapRefs(const engine::CloneMap& map) override;
};
