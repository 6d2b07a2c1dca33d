// Chefs without a stove are seen waiting: the first eight stand side by side on the mat, the rest are a
// count on the badge and have no figure at all; a chef that gets a stove takes its figure (made again if
// it had been dropped) back onto itself; the chefs themselves never move for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/look/ChefWaitingSpot.h"
#include "content/look/FigurePose.h"
#include "content/restaurant/FreshRecord.h"
#include "engine/anim/Animator.h"
#include "engine/ui/WorldLabel.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/SaveLoadController.h"
#include "game/data/saveload/DataManager.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/ChefManager.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

using content::ChefWaitingSpot;

class ChefWaitingSpotTest : public hudtest::RestaurantHudTest {
protected:
    // A saved game with `chefs` chefs of level 1 and the kitchen's first stove only.
    void OpenWithChefs(int chefs) {
        std::shared_ptr<GameData> saved = content::FreshRecord::Make();
        saved->isInitialized = true;
        saved->currChefAmount = chefs - 1;
        saved->chefsListGlobal = {chefs, 0, 0, 0, 0};
        saved->Player.Money = 100000;
        VornGames::SaveLoadManager::DataManager().SaveData(*saved, SaveLoadController::kFileName);
        OpenWorld();
        Step(2);
    }
    ChefWaitingSpot& Spot() { return *world->findObjectOfType<ChefWaitingSpot>(); }
    std::vector<Chef*> Roster() {
        std::vector<Chef*> out;
        for (const auto& c : world->findObjectOfType<ChefManager>()->chefsList)
            if (c) out.push_back(c.get());
        return out;
    }
    static bool Waiting(const Chef& c) { return !c.assignedStove && c.currentChefState != Chef::ChefState::Merging; }
};

}  // namespace

TEST_F(ChefWaitingSpotTest, EightStandSideBySideAndTheRestAreACountWithoutFigures) {
    OpenWithChefs(14);
    const std::vector<Chef*> roster = Roster();
    ASSERT_GE(roster.size(), 14u);
    const int waiting = static_cast<int>(std::count_if(roster.begin(), roster.end(), [](Chef* c) { return Waiting(*c); }));
    ASSERT_GT(waiting, ChefWaitingSpot::kVisible) << "more chefs than stoves and the row";
    EXPECT_EQ(Spot().waiting(), waiting);
    EXPECT_EQ(Spot().drawn(), ChefWaitingSpot::kVisible);

    std::vector<float> xs;
    int seen = 0;
    for (Chef* chef : roster) {
        if (!Waiting(*chef)) {
            EXPECT_NE(ChefWaitingSpot::FigureOf(*chef), nullptr) << "the cook keeps its figure";
            continue;
        }
        engine::SceneObject* figure = ChefWaitingSpot::FigureOf(*chef);
        if (++seen <= ChefWaitingSpot::kVisible) {
            ASSERT_NE(figure, nullptr);
            EXPECT_TRUE(figure->activeInHierarchy());
            const engine::Vec3 at = figure->transform().position();
            EXPECT_NEAR(at.z, Spot().first.z, 1e-3f) << "on the mat's line";
            xs.push_back(at.x);
        } else {
            EXPECT_EQ(figure, nullptr) << "a chef beyond the row has no figure left";
        }
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i] - xs[i - 1], std::abs(Spot().step.x), 1e-3f) << "side by side, none on another";
    const engine::WorldLabel& badge = *Spot().badge;
    EXPECT_TRUE(badge.sceneObject().activeInHierarchy());
    EXPECT_EQ(badge.text, "+" + std::to_string(waiting - ChefWaitingSpot::kVisible));
}

TEST_F(ChefWaitingSpotTest, AChefThatGetsAStoveWalksOffWithItsFigureAndTheChefsNeverMoveForTheLook) {
    OpenWithChefs(10);
    std::vector<Chef*> roster = Roster();
    std::vector<engine::Vec3> roots;
    for (Chef* c : roster) roots.push_back(c->transform().position());
    // Two frames of the look: the chefs' own positions are the simulation's, untouched.
    Step(2);
    for (std::size_t i = 0; i < roster.size(); ++i)
        if (Waiting(*roster[i])) {
            EXPECT_EQ(roster[i]->transform().position(), roots[i]) << i;
        }

    // The ninth waiting chef (no figure) moves up when the first waiting one gets a stove.
    std::vector<Chef*> waiting;
    for (Chef* c : roster)
        if (Waiting(*c)) waiting.push_back(c);
    ASSERT_GE(waiting.size(), 9u);
    ASSERT_LE(waiting.size(), 10u);
    ASSERT_EQ(ChefWaitingSpot::FigureOf(*waiting[8]), nullptr);
    ASSERT_TRUE(ActionDispatcher::Of(*world).Execute("upgrade-kitchen").ok());
    Step(3);
    ASSERT_TRUE(waiting[0]->assignedStove) << "the first chef without a stove takes the new one";
    engine::SceneObject* back = ChefWaitingSpot::FigureOf(*waiting[0]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->transform().localPosition(), engine::Vec3(0, 0, 0)) << "its figure is on it again";
    engine::SceneObject* made = ChefWaitingSpot::FigureOf(*waiting[8]);
    ASSERT_NE(made, nullptr) << "the ninth is seen now: its figure was made again";
    EXPECT_TRUE(made->activeInHierarchy());
    EXPECT_EQ(Spot().drawn(), 8);
    EXPECT_EQ(Spot().badge->sceneObject().activeInHierarchy(), waiting.size() > 9) << "the count follows";
    // The made figure dresses as this chef's level models, not the template's.
    const auto* pose = made->getComponent<content::FigurePose>();
    ASSERT_NE(pose, nullptr);
    ASSERT_FALSE(pose->variants.empty());
    for (std::size_t i = 0; i < pose->variants.size(); ++i)
        EXPECT_EQ(&pose->variants[i].animator->sceneObject(), waiting[8]->chefs[i].get()) << i;
    EXPECT_EQ(pose->currentVariant(), 0);
}
