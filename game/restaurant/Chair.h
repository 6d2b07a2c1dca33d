#pragma once
// A seat: the component on a chair's trigger object. Customers recognise their chair by touching this
// object, so `sitPos` must share its x and z.
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Chair : public engine::Behaviour<Chair> {
public:
    // Where a customer walks to and sits, and where a waiter walks to when serving.
    engine::Ref<engine::Transform> sitPos;
    // Where the served dish is put on the table.
    engine::Ref<engine::Transform> foodPos;

    void remapRefs(const engine::CloneMap& map) override {
        map.remap(sitPos);
        map.remap(foodPos);
    }
};
