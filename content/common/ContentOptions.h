#pragma once
// How a run is set up, as every builder of the content reads it: the options the programs pass when they
// register the game content (content/GameContent.h), and the scenes' build indexes.
#include <string>

#include "content/common/PlayerHabit.h"

namespace content {

// How a run is set up (the headless runner's options; the windowed game uses the defaults).
struct ContentOptions {
    bool checkInvariants = false;  // check the restaurant's invariants every frame
    bool autoOwner = false;        // a scripted owner buys upgrades as soon as they are affordable
    PlayerHabit habit;             // how the scripted owner buys
    bool fullRecord = false;       // start from a fully expanded restaurant instead of a fresh record
    bool targetCamera = false;     // the restaurant uses the target rig (follows a tagged target) instead of the free one
    int quality = -1;              // 0 to 3: this quality tier whatever the device and the preference; -1: not forced
    float autosaveSeconds = 60;    // real seconds between periodic saves while playing; 0: off
    std::string level;             // the level (a name in data/levels.json) the scene opens with; empty: the authored one
    bool release = false;          // the player's build (LevelManager::BuildTypes::RELEASE): no designer's controls
};

// The options of the content registered last.
const ContentOptions& CurrentContentOptions();
void SetCurrentContentOptions(ContentOptions options);

// Scene build indexes.
inline constexpr int kBootScene = 0;
inline constexpr int kRestaurantScene = 1;

}  // namespace content
