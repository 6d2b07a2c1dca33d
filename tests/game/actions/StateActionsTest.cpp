// The actions that change only the record (tuning values, the two switches, the add-money button), on a
// record and a world without any scene: each query's answer and each execute's effect as a table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/GameSession.h"
#include "tests/game/actions/RecordFields.h"

namespace {

using actiontest::Fields;

// One row of the table. The same arguments go to Query and then to Execute, and both must give the
// same expected reason, so a row cannot describe a query that says yes and an execute that
// refuses.
struct StateCase {
    std::string label;
    std::string action;
    ActionArgs args;
    ActionRefusal expected;
    std::function<void(GameData&)> change;  // what a done action changes, applied to the record before
};

TEST(StateActions, QueryAndExecuteOfEachAsATable) {
    // For rows that must leave the record as it was: the refused ones, and "sound on when on",
    // which is done and counted although nothing changes.
    const auto keeps = [](GameData&) {};
    const std::vector<StateCase> cases{
        {"tune a setting", "tune", {"cEcoAdjust", "0.25"}, ActionRefusal::None, [](GameData& d) { d.Settings.cEcoAdjust = 0.25f; }},
        {"tune a base price: the price follows", "tune", {"chefCostBASE", "50"}, ActionRefusal::None,
         [](GameData& d) {
             // The price is worked out again from the new base and the amount already bought: with
             // currChefAmount at 2 it must be 150, not the bare 50.
             d.chefCostBASE = 50;
             d.chefCost = 2 * 50 + 50;  // two chefs bought
         }},
        {"tune the merge base: level and growth", "tune", {"mergeCostBASE", "100"}, ActionRefusal::None,
         [](GameData& d) {
             // The 0.5 is the mEcoAdjust each case sets below, so the expected price is 100 + 50 =
             // 150.
             d.mergeCostBASE = 100;
             d.mergeCost = 1 * 100 + 0.5f * 100;
         }},
        {"tune a dish", "tune", {"sellPrice", "7.5", "2"}, ActionRefusal::None, [](GameData& d) { d.Settings.sellPrice[1] = 7.5f; }},
        {"tune the player speed", "tune", {"PlayerSpeed", "5"}, ActionRefusal::None, [](GameData& d) { d.Player.PlayerSpeed = 5; }},
        {"tune a dish past the list", "tune", {"sellPrice", "7.5", "6"}, ActionRefusal::BadArguments, keeps},
        {"tune a dish at level 0", "tune", {"sellPrice", "7.5", "0"}, ActionRefusal::BadArguments, keeps},
        {"tune a dish without a level", "tune", {"sellPrice", "7.5"}, ActionRefusal::BadArguments, keeps},
        {"tune a setting with a level", "tune", {"cEcoAdjust", "1", "2"}, ActionRefusal::BadArguments, keeps},
        {"tune an unknown field", "tune", {"goldRush", "1"}, ActionRefusal::BadArguments, keeps},
        {"tune to nan", "tune", {"cEcoAdjust", "nan"}, ActionRefusal::BadArguments, keeps},
        {"tune to a word", "tune", {"cEcoAdjust", "lots"}, ActionRefusal::BadArguments, keeps},
        {"tune without a value", "tune", {"cEcoAdjust"}, ActionRefusal::BadArguments, keeps},
        {"sound flipped", "toggle-sound", {}, ActionRefusal::None, [](GameData& d) { d.Settings.Sounds = false; }},
        {"sound off", "toggle-sound", {"off"}, ActionRefusal::None, [](GameData& d) { d.Settings.Sounds = false; }},
        {"sound on when on", "toggle-sound", {"on"}, ActionRefusal::None, keeps},
        {"sound maybe", "toggle-sound", {"maybe"}, ActionRefusal::BadArguments, keeps},
        {"vibration flipped", "toggle-vibration", {}, ActionRefusal::None, [](GameData& d) { d.Settings.Vibration = false; }},
        {"vibration on twice", "toggle-vibration", {"on", "on"}, ActionRefusal::BadArguments, keeps},
        {"add money", "add-money", {}, ActionRefusal::None, [](GameData& d) { d.Player.Money += 100000; }},
        {"add money twice over", "add-money", {"2"}, ActionRefusal::BadArguments, keeps},
    };
    // Each case has a world of its own, so no change leaks into the next row and the executed
    // count can be compared with exactly 1 or 0.
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.label);
        engine::World world;
        GameState& state = GameSession::Of(world).State;
        // The record must be in place before the first query; without one these actions answer
        // NotReady, as the last test shows.
        state.Record = std::make_shared<GameData>();
        state.Record->currChefAmount = 2;
        state.Record->Settings.mEcoAdjust = 0.5f;
        // A balance other than zero shows that add-money adds: 70 becomes 100070, where an action
        // that set the balance would leave 100000.
        state.Record->Player.Money = 70;
        // A copy, taken before any action runs. The row's change goes to the copy alone, and the
        // record must match it at the end.
        GameData expected = *state.Record;
        c.change(expected);
        ActionDispatcher& actions = ActionDispatcher::Of(world);

        // The query comes first and the record is compared only after the execute, so a query that
        // wrote to the record would show too: a sound switch flipped by both would end up on,
        // where the row expects off.
        const ActionQuery q = actions.Query(c.action, c.args);
        EXPECT_EQ(q.reason, c.expected) << q.text;
        // A refusal must carry a text and a yes must carry none; callers may rely on either sign.
        EXPECT_EQ(q.ok(), q.text.empty()) << q.text;
        EXPECT_EQ(q.cost, 0.0f);
        const ActionQuery r = actions.Execute(c.action, c.args);
        EXPECT_EQ(r.reason, c.expected) << r.text;
        EXPECT_EQ(Fields(*state.Record), Fields(expected));
        EXPECT_EQ(actions.ExecutedCount(), r.ok() ? 1u : 0u);
    }
}

// The arguments are ones the table above accepts, so the missing record is the only reason left to
// refuse.
TEST(StateActions, WithoutARecordTheyAreNotReady) {
    engine::World world;
    ActionDispatcher& actions = ActionDispatcher::Of(world);
    for (const auto& [name, args] : std::vector<std::pair<std::string, ActionArgs>>{
             {"tune", {"cEcoAdjust", "1"}}, {"toggle-sound", {}}, {"toggle-vibration", {}}, {"add-money", {}}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(actions.Execute(name, args).reason, ActionRefusal::NotReady);
    }
}

}  // namespace
