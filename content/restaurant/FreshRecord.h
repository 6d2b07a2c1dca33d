#pragma once
// What a first game record looks like in this restaurant: the authored camera values (data/cameras.json)
// and, for unattended runs that ask for it, a fully expanded restaurant. The save controller calls
// Make() when there is no usable save file. The economy of a new record is seeded by the tuning panel.
#include <memory>

class GameData;

namespace content {

class FreshRecord {
public:
    FreshRecord() = delete;

    // A first record with the authored camera values.
    static std::shared_ptr<GameData> Make();
    // Turns a first record into one that has bought everything (the runner's --full-record).
    static void Expand(GameData& record);
};

}  // namespace content
