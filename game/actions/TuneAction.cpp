/*
 * Checks a tuning request against the kind of its field and leaves the writing to the game state.
 * Query finds the kind first, because it decides whether a level is required or forbidden. Apply
 * parses the words again and returns Tune's own result, so it needs arguments that Query has
 * accepted.
 */
#include "game/actions/TuneAction.h"

#include <optional>
#include <string>

#include "game/data/GameState.h"

ActionQuery TuneAction::Query(const GameState& state, const engine::World&, const ActionArgs& args) const {
    if (args.size() < 2 || args.size() > 3) return ActionQuery::No(ActionRefusal::BadArguments, "takes FIELD VALUE [LEVEL]");
    const std::string& field = args[0];
    const GameState::TuneField kind = GameState::KindOf(field);
    if (kind == GameState::TuneField::None)
        return ActionQuery::No(ActionRefusal::BadArguments, "no tuning value named '" + field + "'");
    if (!ActionWords::ParseNumber(args[1]))
        return ActionQuery::No(ActionRefusal::BadArguments, "'" + args[1] + "' is not a finite number");
    if (kind == GameState::TuneField::Single && args.size() == 3)
        return ActionQuery::No(ActionRefusal::BadArguments, field + " is a single value; it takes no level");
    if (kind == GameState::TuneField::PerLevel && args.size() == 2)
        return ActionQuery::No(ActionRefusal::BadArguments, field + " needs a level");
    if (!state.Record) return ActionQuery::No(ActionRefusal::NotReady, "no game record");
    if (kind == GameState::TuneField::PerLevel) {
        const std::optional<int> level = ActionWords::ParseInt(args[2]);
        const std::size_t size = state.LevelsOf(field);
        // Levels count from 1: in a list of 5, levels 1 and 5 pass while 0 and 6 are refused. The
        // test against 1 comes before the cast, which would turn a negative level into a huge
        // size.
        if (!level || *level < 1 || static_cast<std::size_t>(*level) > size)
            return ActionQuery::No(ActionRefusal::BadArguments,
                                   "level '" + args[2] + "' is outside 1 to " + std::to_string(size) + " of " + field);
    }
    return ActionQuery::Yes();
}

bool TuneAction::Apply(GameState& state, engine::World&, const ActionArgs& args, const ActionQuery&) {
    // A single value has no level and passes 0, which cannot be mistaken for a list entry since
    // those start at 1.
    const int level = args.size() == 3 ? ActionWords::ParseInt(args[2]).value_or(0) : 0;
    return state.Tune(args[0], *ActionWords::ParseNumber(args[1]), level);
}
