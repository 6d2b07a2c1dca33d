/*
 * Checks that each screen listener shows its panel in its own state and hides it in the others.
 * The scene holds four listeners with four panels, and a manager created after them requests
 * MAIN_MENU on the first frame. A fixed sequence of states then goes through the adapter, and the
 * names of the active panels are read back as one string. Two smaller tests cover a panel
 * destroyed while its listener lives on, and a copied screen that must switch its own panel.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelComplete.h"
#include "game/flow/LevelFail.h"
#include "game/flow/MainMenu.h"
#include "game/flow/Playing.h"
#include "tests/game/flow/StateRecorder.h"

using flowtest::StateScene;

namespace {

struct PanelCase {
    GameStates state;
    std::string visible;  // the one panel shown afterwards; empty: none
};

// Runs in this order, so every panel is hidden and shown again at least once.
const std::vector<PanelCase> kPanelSequence{
    {GameStates::PLAYING, "Playing"},
    {GameStates::PAUSE, ""},
    {GameStates::PLAYING, "Playing"},
    {GameStates::PLAYING, "Playing"},
    {GameStates::SETTINGS, ""},
    {GameStates::LEVEL_COMPLETE, "LevelComplete"},
    {GameStates::MAIN_MENU, "MainMenu"},
    {GameStates::FINAL_MOMENTUM, ""},
    {GameStates::LEVEL_FAIL, "LevelFail"},
    {GameStates::LEVEL_COMPLETE, "LevelComplete"},
    {GameStates::MAIN_MENU, "MainMenu"},
    {GameStates::LEVEL_FAIL, "LevelFail"},
};

// OnThePanel leaves Panel unset, so the listener switches the object it sits on and must still
// hear changes while that object is inactive. OnAHolder names the panel explicitly and keeps the
// listener's own object active.
enum class Layout { OnThePanel, OnAHolder };

struct PanelScene : StateScene {
    // The world owns the objects and these pointers only borrow them. The map sorts by name, which
    // fixes the order of the joined string below.
    std::map<std::string, engine::SceneObject*> panels;

    explicit PanelScene(Layout layout) {
        engine::SceneObject& holder = world.createObject("Screens");
        add<MainMenu>("MainMenu", layout, holder);
        add<Playing>("Playing", layout, holder);
        add<LevelComplete>("LevelComplete", layout, holder);
        add<LevelFail>("LevelFail", layout, holder);
        // Created last, so its first-frame MAIN_MENU request finds the panels subscribed.
        world.createObject("GameStateManager").addComponent<GameStateManager>();
    }
    template <class Listener>
    void add(const std::string& name, Layout layout, engine::SceneObject& holder) {
        engine::SceneObject& panel = world.createObject(name);
        panels[name] = &panel;
        if (layout == Layout::OnThePanel) {
            panel.addComponent<Listener>();
        } else {
            holder.addComponent<Listener>().Panel = panel;
        }
    }
    // Joins the names in alphabetical order, not in order of creation: with all four active the
    // result is "LevelComplete,LevelFail,MainMenu,Playing", with none it is empty.
    std::string visiblePanels() const {
        std::string out;
        for (const auto& [name, panel] : panels)
            if (panel->activeSelf()) out += (out.empty() ? "" : ",") + name;
        return out;
    }
};

}  // namespace

TEST(GameStatePanelTest, ExactlyThePanelOfTheCurrentStateIsShown) {
    for (Layout layout : {Layout::OnThePanel, Layout::OnAHolder}) {
        SCOPED_TRACE(layout == Layout::OnThePanel ? "listener on its panel" : "listener on a holder");
        PanelScene scene(layout);
        // No state has been requested before the first frame, so the panels are still active as
        // created.
        EXPECT_EQ(scene.visiblePanels(), "LevelComplete,LevelFail,MainMenu,Playing");
        scene.step();
        EXPECT_EQ(scene.visiblePanels(), "MainMenu") << "the manager opens the scene in MAIN_MENU";

        GameStateAdapter adapter;
        for (const PanelCase& c : kPanelSequence) {
            SCOPED_TRACE(ToString(c.state));
            adapter.ChangeGameState(c.state);
            // Read before the step, because the panels switch during the request itself and not on
            // the next frame.
            EXPECT_EQ(scene.visiblePanels(), c.visible);
            scene.step();
        }
    }
}

TEST(GameStatePanelTest, APanelWhoseObjectIsGoneIsLeftAlone) {
    StateScene scene;
    engine::SceneObject& holder = scene.world.createObject("Holder");
    engine::SceneObject& panel = scene.world.createObject("Panel");
    // Keeping the listener on a separate object lets it stay subscribed after the panel is
    // destroyed.
    holder.addComponent<Playing>().Panel = panel;
    scene.step();
    scene.world.destroy(panel);
    scene.step();

    GameStateAdapter adapter;
    // PAUSE takes the hiding path and PLAYING the showing path, so both run with the panel object
    // gone.
    adapter.ChangeGameState(GameStates::PAUSE);
    adapter.ChangeGameState(GameStates::PLAYING);
    EXPECT_TRUE(holder.activeSelf()) << "the holder is not the panel";
}

TEST(GameStatePanelTest, ACopiedScreenSwitchesItsOwnPanel) {
    StateScene scene;
    engine::SceneObject& screenTemplate = scene.world.createTemplate("Screen");
    // Parenting the panel under the screen makes it part of what instantiate copies.
    engine::SceneObject& templatePanel = scene.world.createTemplate("Panel", &screenTemplate.transform());
    screenTemplate.addComponent<LevelFail>().Panel = templatePanel;

    engine::SceneObject& copy = scene.world.instantiate(screenTemplate);
    scene.step();
    engine::SceneObject* copyPanel = copy.findChild("Panel");
    ASSERT_NE(copyPanel, nullptr);

    GameStateAdapter adapter;
    adapter.ChangeGameState(GameStates::PLAYING);
    // If the copied listener still referred to the template's panel, this request would hide that
    // one and leave the copy's panel active.
    EXPECT_FALSE(copyPanel->activeSelf());
    EXPECT_TRUE(templatePanel.activeSelf()) << "the template's panel is not the copy's";
    adapter.ChangeGameState(GameStates::LEVEL_FAIL);
    EXPECT_TRUE(copyPanel->activeSelf());
}
