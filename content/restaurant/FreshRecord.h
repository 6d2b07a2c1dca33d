#pragma once
// What a first game record looks like in this restaurant: the authored camera values (data/cameras.json)
// and, for unattended runs that ask for it, a fully expanded restaurant. The save controller calls
// Make() when there is no usable save file.
//
// The component seeds the economy of a never-seeded record from the authored values 0.1 s after the
// scene opens, as the tuning panel will.
#include <memory>

#include "engine/core/Component.h"

struct GameData;

namespace content {

class FreshRecord : public engine::Behaviour<FreshRecord> {
public:
    // A first record with the authored camera values.
    static std::shared_ptr<GameData> Make();
    // Turns a first record into one that has bought everything (the runner's --full-record).
    static void Expand(GameData& record);

    void start() override;
    void DelayStart();
    static void describe(engine::TypeBuilder<FreshRecord>& t) { t.method("DelayStart", &FreshRecord::DelayStart); }
};

}  // namespace content
