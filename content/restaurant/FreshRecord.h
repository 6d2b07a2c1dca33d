#pragma once
// Makes sure a game record is live before anything in the restaurant reads it: when none is held yet,
// a fresh one is made with the authored camera values. It wakes first because the scene builder
// creates it first. 0.1 s after the scene opens it seeds the economy of a never-seeded record from the
// authored values, as the tuning panel will.
#include "engine/core/Component.h"

namespace content {

class FreshRecord : public engine::Behaviour<FreshRecord> {
public:
    void awake() override;
    void start() override;
    void DelayStart();
    static void describe(engine::TypeBuilder<FreshRecord>& t) { t.method("DelayStart", &FreshRecord::DelayStart); }
};

}  // namespace content
