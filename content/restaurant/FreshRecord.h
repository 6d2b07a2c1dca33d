#pragma once
// Makes sure a game record is live before anything in the restaurant reads it: when none is held yet,
// a fresh one is made with the authored camera values. It wakes first because the scene builder
// creates it first.
#include "engine/core/Component.h"

namespace content {

class FreshRecord : public engine::Behaviour<FreshRecord> {
public:
    void awake() override;
};

}  // namespace content
