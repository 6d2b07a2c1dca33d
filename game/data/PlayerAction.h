#pragma once
// One kind of change a player can make to the game (buy a chef, start play, change a tuning value...).
//
// Query tells whether it can be done now, what it costs and, when not, why (a reason for code, a line
// for people); it reads the game state and the world and changes nothing. Apply does it, paying and
// changing the game as one step; it is only ever called right after a query that said yes, with that
// answer (ActionDispatcher::Execute), so it does not ask again what the query found. Both work on the
// game state and the world's systems they are handed, never on a widget: a button, a page or a label shows
// the state and dispatches. Arguments are words, as a script writes them (`act tune cEcoAdjust 0.12`).
#include <string>
#include <vector>

class GameState;

namespace engine {
class World;
}

using ActionArgs = std::vector<std::string>;

enum class ActionRefusal {
    None = 0,
    NotAffordable,   // the balance does not cover the price
    Maxed,           // the upgrade is at its maximum level
    NothingLeft,     // nothing to add: every stove or table open, no three chefs of a level to merge
    MergeUnderWay,   // a merge is still running
    WrongState,      // not in the game state the action belongs to (start play outside the main menu)
    NotReady,        // a part of the scene it needs is not there (no record, no restaurant loaded)
    BadArguments,    // missing, unknown or malformed arguments
    UnknownAction,   // no action of that name
};

// "not-affordable", "maxed", ... (the word a script error and a log line use).
const char* ActionRefusalName(ActionRefusal reason);

struct ActionQuery {
    ActionRefusal reason = ActionRefusal::None;
    float cost = 0;    // money the action takes when done; 0 for free actions
    std::string text;  // why not, for people; empty when it can be done

    bool ok() const { return reason == ActionRefusal::None; }
    static ActionQuery Yes(float cost = 0) { return {ActionRefusal::None, cost, {}}; }
    static ActionQuery No(ActionRefusal reason, std::string text, float cost = 0) {
        return {reason, cost, std::move(text)};
    }
};

class PlayerAction {
public:
    virtual ~PlayerAction() = default;
    // The name scripts and records use ("buy-chef").
    virtual const char* Name() const = 0;
    // The arguments it takes, for help texts ("FIELD VALUE [LEVEL]"); empty when none.
    virtual const char* Usage() const { return ""; }
    virtual ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const = 0;
    // Does it, after `answer` (the query's yes); false only when the game refused it after all (logged;
    // nothing was charged).
    virtual bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) = 0;
};
