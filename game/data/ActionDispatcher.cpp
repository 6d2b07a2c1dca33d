/*
 * Runs player actions by name against the game state of one world and tells listeners about each
 * one done. The constructor fills the table from the catalogue, Of ties the dispatcher to its
 * world, and Query and Execute answer NotReady until that has happened. Script acts take the same
 * path through Execute as any other caller.
 */
#include "game/data/ActionDispatcher.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/headless/ScriptActs.h"
#include "game/data/GameSession.h"

namespace {

// A static inside a function is made on the first call, so SetCatalogue works during static
// initialisation, whatever order the files are initialised in.
ActionDispatcher::Catalogue& CatalogueSlot() {
    static ActionDispatcher::Catalogue catalogue = nullptr;
    return catalogue;
}

ActionQuery Unknown(const std::string& name) {
    return ActionQuery::No(ActionRefusal::UnknownAction, "no action named '" + name + "'");
}

}  // namespace

const char* ActionRefusalName(ActionRefusal reason) {
    switch (reason) {
    case ActionRefusal::None: return "none";
    case ActionRefusal::NotAffordable: return "not-affordable";
    case ActionRefusal::Maxed: return "maxed";
    case ActionRefusal::NothingLeft: return "nothing-left";
    case ActionRefusal::MergeUnderWay: return "merge-under-way";
    case ActionRefusal::WrongState: return "wrong-state";
    case ActionRefusal::NotReady: return "not-ready";
    case ActionRefusal::BadArguments: return "bad-arguments";
    case ActionRefusal::UnknownAction: return "unknown-action";
    }
    return "?";
}

// The slot is read once, so a catalogue set later does not reach this dispatcher. With no
// catalogue it starts empty.
ActionDispatcher::ActionDispatcher() {
    if (const Catalogue catalogue = CatalogueSlot())
        for (auto& action : catalogue()) Register(std::move(action));
}

void ActionDispatcher::SetCatalogue(Catalogue catalogue) { CatalogueSlot() = catalogue; }

ActionDispatcher& ActionDispatcher::Of(engine::World& world) {
    ActionDispatcher& actions = world.subsystem<ActionDispatcher>();
    actions.world_ = &world;
    return actions;
}

ActionDispatcher& ActionDispatcher::Current() { return Of(engine::World::current()); }

void ActionDispatcher::Install(engine::World& world) {
    ActionDispatcher& actions = Of(world);
    // The handler keeps a reference to the dispatcher, which therefore has to live as long as the
    // handler can be called.
    world.subsystem<engine::ScriptActs>().setHandler(
        [&actions](const std::string& name, const std::vector<std::string>& args) {
            const ActionQuery r = actions.Execute(name, args);
            engine::ScriptActs::Outcome out;
            out.done = r.ok();
            // An unknown name foo, for instance, gives "no action named 'foo' (unknown-action)".
            if (!out.done) out.why = r.text + " (" + ActionRefusalName(r.reason) + ")";
            return out;
        });
}

// The action must not be null. Registering a name again destroys the earlier action, so a pointer
// got from Find for it is no longer valid.
void ActionDispatcher::Register(std::unique_ptr<PlayerAction> action) {
    std::string name = action->Name();
    actions_[std::move(name)] = std::move(action);
}

const PlayerAction* ActionDispatcher::Find(const std::string& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ActionDispatcher::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, action] : actions_) out.push_back(name);
    return out;
}

ActionQuery ActionDispatcher::Query(const std::string& name, const ActionArgs& args) const {
    const PlayerAction* action = Find(name);
    if (!action) return Unknown(name);
    if (!world_) return ActionQuery::No(ActionRefusal::NotReady, "the dispatcher has no world");
    return action->Query(GameSession::Of(*world_).State, *world_, args);
}

ActionQuery ActionDispatcher::Execute(const std::string& name, const ActionArgs& args) {
    const auto it = actions_.find(name);
    if (it == actions_.end()) return Unknown(name);
    if (!world_) return ActionQuery::No(ActionRefusal::NotReady, "the dispatcher has no world");
    engine::World& world = *world_;
    GameState& state = GameSession::Of(world).State;
    PlayerAction& action = *it->second;
    // The same answer goes to Apply and back to the caller, so both work from one quoted cost.
    ActionQuery answer = action.Query(state, world, args);
    if (!answer.ok()) return answer;
    // Apply can still refuse after Query said yes; the caller then gets the quoted cost with
    // NotReady, and neither the counter nor the listeners hear of it.
    if (!action.Apply(state, world, args, answer))
        return ActionQuery::No(ActionRefusal::NotReady, "the game refused it", answer.cost);
    ++executed_;
    const ExecutedAction done{name, args, world.time().frameCount};
    // A copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    // Listeners run after Apply and so see the changed state. One removed during this round is
    // still called from the copy, so what it captures must outlast the round.
    for (const auto& [id, listener] : listeners) listener(done);
    return answer;
}

int ActionDispatcher::AddListener(Listener listener) {
    // Ids count up and are not reused, so removing an old id cannot hit a newer listener.
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void ActionDispatcher::RemoveListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
}
