#pragma once
// The one way a player's change reaches the game. Every player action (PlayerAction) is registered here
// by name; buttons, the tutorial, the scripted owner, the tuning panel and the script verb
// `act NAME [ARGS]` all go through Execute, so whatever listens sees every change a player made.
//
//   ActionDispatcher& actions = ActionDispatcher::Of(world);   // or ActionDispatcher::Current()
//   ActionQuery q = actions.Query("upgrade-kitchen");          // can it be done, its price, why not
//   ActionQuery r = actions.Execute("tune", {"cEcoAdjust", "0.12"});
//   int id = actions.AddListener([](const ExecutedAction& a) { ... a.name, a.args, a.frame ... });
//   actions.RemoveListener(id);
//
// Execute asks the action once and applies it with that answer only when it says yes, on the world's
// game state (GameSession); a refused action changes nothing and tells nobody. After each action that was
// done, every listener is called (in the order they were added) with its name, its arguments as words
// and the world's frame number; a listener added or removed during that call takes effect from the next
// action. The dispatcher is a world subsystem, so it and its listeners outlive scene loads (a retry, a
// reset); the actions find the scene's parts when they run.
//
// The dispatcher sits below everything that dispatches (it knows actions only by name); the actions
// themselves live above the systems they act on (game/actions) and hand their catalogue over before
// main runs (SetCatalogue), so every new dispatcher starts with all of them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "game/data/PlayerAction.h"

namespace engine {
class World;
}

struct ExecutedAction {
    std::string name;
    ActionArgs args;
    std::uint64_t frame = 0;  // engine::TimeState::frameCount when it was done
};

class ActionDispatcher : public engine::Subsystem {
public:
    static constexpr engine::SubsystemPhase kPhase = engine::SubsystemPhase::Services;
    using Listener = std::function<void(const ExecutedAction&)>;
    using Catalogue = std::vector<std::unique_ptr<PlayerAction>> (*)();

    // Registers every action of the catalogue.
    ActionDispatcher();

    // The dispatcher of a world (made on first use) and of the current world.
    static ActionDispatcher& Of(engine::World& world);
    static ActionDispatcher& Current();
    // Makes the dispatcher and hands the script verb `act` to it.
    static void Install(engine::World& world);
    // The actions every dispatcher made from now on starts with (one of each player action).
    static void SetCatalogue(Catalogue catalogue);

    ActionQuery Query(const std::string& name, const ActionArgs& args = {}) const;
    ActionQuery Execute(const std::string& name, const ActionArgs& args = {});

    int AddListener(Listener listener);
    void RemoveListener(int id);

    // Replaces or adds an action under its name.
    void Register(std::unique_ptr<PlayerAction> action);
    const PlayerAction* Find(const std::string& name) const;
    // Names in alphabetical order.
    std::vector<std::string> Names() const;
    // Actions done since the world started (a counter for run summaries and tests).
    std::uint64_t ExecutedCount() const { return executed_; }

private:
    engine::World* world_ = nullptr;  // set by Of
    std::map<std::string, std::unique_ptr<PlayerAction>, std::less<>> actions_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    std::uint64_t executed_ = 0;
};
