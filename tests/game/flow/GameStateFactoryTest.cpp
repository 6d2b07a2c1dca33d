/*
 * Checks how state values are turned into state objects and into text. Two tables drive the
 * per-value checks, while a probe class shows that a class declared in this file is found through
 * its registration object alone. The probe's object counter is shared by the whole process, so the
 * test using it compares against a reading taken once the factory's map exists. Two more factory
 * tests go on through the adapter or the controller to the asset and a recording listener.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/flow/GameStateAdapter.h"
#include "game/flow/GameStateFinalMomentum.h"
#include "game/flow/gamestates/GameState.h"
#include "game/flow/gamestates/GameStateFactory.h"
#include "game/flow/gamestates/GameStateLevelComplete.h"
#include "game/flow/gamestates/GameStateLevelFail.h"
#include "game/flow/gamestates/GameStateMainMenu.h"
#include "game/flow/gamestates/GameStatePause.h"
#include "game/flow/gamestates/GameStatePlaying.h"
#include "game/flow/gamestates/GameStateRegistration.h"
#include "game/flow/gamestates/GameStateSettings.h"
#include "tests/game/flow/StateRecorder.h"

namespace vg = VornGames::GameStatesFactory;
using vg::GameStateFactory;

namespace {

// A state class declared only here, far from the factory, for a value outside the enumeration: the
// factory must find it like the game's own classes. It counts its objects.
constexpr auto kProbeState = static_cast<GameStates>(200);
// Goes up with each construction and never down, so the difference between two readings is the
// number of probes made in between.
int probeObjects = 0;

class ProbeState : public vg::GameState {
public:
    ProbeState() { ++probeObjects; }
    GameStates MyState() const override { return kProbeState; }
    void ChangeGameState() override { HandToController(MyState()); }
};

// Nothing refers to this object by name; constructing it is what ties ProbeState to value 200.
// Without it the probe lookup below would get null.
const vg::GameStateRegistration<ProbeState> probeRegistration;

// A type_info cannot be copied into a table; type_index wraps it in a value that can be stored and
// compared.
struct ClassCase {
    GameStates state;
    std::type_index type;
};

// A new state needs a row here and one in kNames, since the loops below check only what is listed.
const std::vector<ClassCase> kClasses{
    {GameStates::MAIN_MENU, typeid(vg::GameStateMainMenu)},
    {GameStates::PLAYING, typeid(vg::GameStatePlaying)},
    {GameStates::PAUSE, typeid(vg::GameStatePause)},
    {GameStates::SETTINGS, typeid(vg::GameStateSettings)},
    {GameStates::LEVEL_COMPLETE, typeid(vg::GameStateLevelComplete)},
    {GameStates::LEVEL_FAIL, typeid(vg::GameStateLevelFail)},
    {GameStates::FINAL_MOMENTUM, typeid(GameStateFinalMomentum)},
};

struct NameCase {
    GameStates state;
    int value;
    std::string name;
};

// The last two rows have no named value: 7 is the first number after FINAL_MOMENTUM and 255 the
// largest that fits in one byte. Their text is the decimal number, so 7 becomes "7".
const std::vector<NameCase> kNames{
    {GameStates::MAIN_MENU, 0, "MAIN_MENU"},
    {GameStates::PLAYING, 1, "PLAYING"},
    {GameStates::PAUSE, 2, "PAUSE"},
    {GameStates::SETTINGS, 3, "SETTINGS"},
    {GameStates::LEVEL_COMPLETE, 4, "LEVEL_COMPLETE"},
    {GameStates::LEVEL_FAIL, 5, "LEVEL_FAIL"},
    {GameStates::FINAL_MOMENTUM, 6, "FINAL_MOMENTUM"},
    {static_cast<GameStates>(7), 7, "7"},
    {static_cast<GameStates>(255), 255, "255"},
};

}  // namespace

TEST(GameStateFactoryTest, EveryStateValueHasItsOwnClass) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(ToString(c.state));
        const std::unique_ptr<vg::GameState> state = GameStateFactory::GetGameState(c.state);
        // Stops the test on null, because the next line dereferences the pointer.
        ASSERT_NE(state, nullptr);
        // typeid on the dereferenced object gives its dynamic type, as GameState has virtual
        // methods; on the pointer it would only name the base.
        EXPECT_EQ(std::type_index(typeid(*state)), c.type);
        EXPECT_EQ(state->MyState(), c.state);
    }
}

TEST(GameStateFactoryTest, EveryLookupMakesAFreshObject) {
    const auto first = GameStateFactory::GetGameState(GameStates::FINAL_MOMENTUM);
    const auto second = GameStateFactory::GetGameState(GameStates::FINAL_MOMENTUM);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both objects are still alive here, so different addresses prove two allocations. Had the
    // first been released, the second could have reused its address.
    EXPECT_NE(first.get(), second.get());
}

TEST(GameStateFactoryTest, ValuesWithoutAClassYieldNothing) {
    EXPECT_EQ(GameStateFactory::GetGameState(static_cast<GameStates>(7)), nullptr);
    EXPECT_EQ(GameStateFactory::GetGameState(static_cast<GameStates>(255)), nullptr);
}

TEST(GameStateFactoryTest, ClassesDeclaredAnywhereAreFoundAndTheMapIsBuiltOnce) {
    // The object is dropped at once; the call is made so that the map exists whichever tests ran
    // before.
    GameStateFactory::GetGameState(GameStates::PLAYING);
    EXPECT_TRUE(GameStateFactory::IsInitialized());
    // Building the map made one object of the probe class to learn its state.
    const int afterBuild = probeObjects;
    // A lower bound is enough, because the checks below look only at growth from this reading.
    EXPECT_GE(afterBuild, 1);

    // Three rounds over seven classes make 21 lookups; a rebuild during one of them would
    // construct another probe and raise the counter.
    for (int round = 0; round < 3; ++round)
        for (const ClassCase& c : kClasses) GameStateFactory::GetGameState(c.state);
    EXPECT_EQ(probeObjects, afterBuild) << "later lookups rebuilt the map";

    const auto probe = GameStateFactory::GetGameState(kProbeState);
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(dynamic_cast<ProbeState*>(probe.get()), nullptr);
    // The probe lookup itself constructs one object, which accounts for the extra count.
    EXPECT_EQ(probeObjects, afterBuild + 1);
}

TEST(GameStateFactoryTest, TheSeventhStateIsServedLikeThePackagesOwn) {
    flowtest::StateScene scene;
    scene.addRecorder("A");
    // The recorder subscribes on its first frame, so this step has to precede the requests.
    scene.step();
    GameStateAdapter adapter;
    adapter.ChangeGameState(GameStates::LEVEL_FAIL);
    scene.calls.clear();

    adapter.ChangeGameState(GameStates::FINAL_MOMENTUM);

    EXPECT_EQ(scene.asset->CurrentGameState, GameStates::FINAL_MOMENTUM);
    EXPECT_EQ(scene.asset->PrevGameState, GameStates::LEVEL_FAIL);
    EXPECT_TRUE(adapter.CheckGameState(GameStates::FINAL_MOMENTUM));
    const flowtest::CallList expected{"A general FINAL_MOMENTUM", "A FinalMomentum"};
    EXPECT_EQ(scene.calls, expected);
}

TEST(GameStateFactoryTest, AValueOutsideTheEnumerationIsRecordedButHasNoStateEvent) {
    // Only a class registered by hand can produce such a value; the controller still records it and
    // sends the general notification, but no per-state event matches.
    flowtest::StateScene scene;
    scene.addRecorder("A");
    scene.step();
    GameStateAdapter adapter;
    adapter.ChangeGameState(GameStates::PLAYING);
    scene.calls.clear();

    // Goes straight to the controller, because a request through the factory finds no class for 9
    // and would end there.
    scene.controller->InvokeOnGameStateChange(static_cast<GameStates>(9));

    EXPECT_EQ(scene.asset->CurrentGameState, static_cast<GameStates>(9));
    EXPECT_EQ(scene.asset->PrevGameState, GameStates::PLAYING);
    const flowtest::CallList expected{"A general 9"};
    EXPECT_EQ(scene.calls, expected);
}

TEST(GameStateNamesTest, EnumerationValuesAndNames) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.state), c.value);
        EXPECT_EQ(vg::ToString(c.state), c.name);
        std::ostringstream out;
        // The stream must agree with ToString: for 7 both give the digit, not the character with
        // code 7.
        out << c.state;
        EXPECT_EQ(out.str(), c.name);
    }
    static_assert(sizeof(GameStates) == 1, "stored in one byte");
}
