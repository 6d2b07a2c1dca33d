// The card that says why the add-chef button went: it shows in the button's place once three starter
// chefs wait for a stove and the chef manager hides the button, says how many wait and what to do, and
// goes as soon as the button is back (here after a merge of the waiting chefs).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/ui/AddChefNotice.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/ActionDispatcher.h"
#include "game/restaurant/ChefManager.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

class AddChefNoticeTest : public hudtest::RestaurantHudTest {
protected:
    engine::SceneObject& Card() {
        content::AddChefNotice* notice = world->findObjectOfType<content::AddChefNotice>(true);
        if (!notice || !notice->card) throw std::runtime_error("no add-chef notice");
        return *notice->card;
    }
    engine::SceneObject& AddButton() { return registry().addButton->sceneObject(); }
    engine::Rect ScreenRect(engine::SceneObject& o) {
        return engine::RectTransform::screenRectOf(o, world->subsystem<engine::UiSystem>().screenSize());
    }
    ActionDispatcher& Actions() { return ActionDispatcher::Of(*world); }
};

}  // namespace

TEST_F(AddChefNoticeTest, SaysWhyTheAddChefButtonWentInItsPlaceAndGoesWhenItIsBack) {
    SetGrowth(0);
    SetBalance(100000);
    Step();
    ASSERT_TRUE(AddButton().activeInHierarchy());
    const engine::Rect buttonPlace = ScreenRect(AddButton());
    EXPECT_FALSE(Card().activeInHierarchy()) << "nothing to explain while the button is there";

    // Chefs bought until the chef manager hides the button: the kitchen's one stove is taken, the rest wait.
    int bought = 0;
    while (AddButton().activeSelf() && bought < 10) {
        ASSERT_TRUE(Actions().Execute("buy-chef").ok());
        ++bought;
        Step();
    }
    ASSERT_FALSE(AddButton().activeSelf()) << "the button never hid";
    Step();
    ASSERT_TRUE(Card().activeInHierarchy());
    EXPECT_EQ(Label("AddChefNoticeText"), std::to_string(ChefManager::kMaxIdleStarterChefs) +
                                               " chefs wait for a stove: add a stove or merge them");
    const engine::Rect cardPlace = ScreenRect(Card());
    EXPECT_NEAR(cardPlace.x, buttonPlace.x, 0.5f);
    EXPECT_NEAR(cardPlace.y, buttonPlace.y, 0.5f);
    EXPECT_NEAR(cardPlace.width, buttonPlace.width, 0.5f);
    EXPECT_NEAR(cardPlace.height, buttonPlace.height, 0.5f);

    // A merge of three waiting chefs: the chef manager looks again, the button comes back, the card goes.
    Step(60);
    ASSERT_TRUE(Actions().Execute("merge").ok()) << Actions().Query("merge").text;
    for (int frame = 0; frame < 64 * 10 && !AddButton().activeSelf(); ++frame) Step();
    ASSERT_TRUE(AddButton().activeSelf());
    Step();
    EXPECT_FALSE(Card().activeInHierarchy());
}
