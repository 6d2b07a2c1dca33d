#pragma once
// A dining table: its chairs in seat order. The customer manager registers them when the table opens.
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/restaurant/Chair.h"

class CustomerTable : public engine::Behaviour<CustomerTable> {
public:
    std::vector<engine::Ref<Chair>> chairs;

    void remapRefs(const engine::CloneMap& map) override { map.remapAll(chairs); }
};
