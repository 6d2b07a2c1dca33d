// The amount a paying customer's coin burst shows: written as the money counter writes money, rising and
// fading over the burst, readable on its plate over any floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/look/FloatingAmount.h"
#include "content/restaurant/EffectTemplates.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldLabel.h"
#include "tests/support/Contrast.h"

namespace {

using engine::Color;

using contrast::Contrast;
using contrast::Over;

engine::SceneObject* Child(engine::SceneObject& o, const std::string& name) {
    for (engine::Transform* c : o.transform().children())
        if (c->sceneObject().name() == name) return &c->sceneObject();
    return nullptr;
}

}  // namespace

TEST(FloatingAmount, TheCaptionIsThePaidAmountAsTheMoneyCounterWritesIt) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"16", "+16"},     {"0", "+0"},         {"999", "+999"},   {"1500", "+1.50K"},
        {"1000000", "+1.00M"}, {"2147483647", "+2.15B"}, {"-5", "-5"},
        // Not a whole number the game wrote: shown as it is rather than as a made-up amount.
        {"", ""},          {"16 coins", "16 coins"}, {"1.5", "1.5"}, {"99999999999", "99999999999"},
    };
    for (const auto& [paid, shown] : cases) EXPECT_EQ(content::FloatingAmount::Caption(paid), shown) << paid;
}

class PaidBurst : public ::testing::Test {
protected:
    void SetUp() override {
        content::RegisterEffectTemplates(world);
        burst = &world.instantiate(*world.resources().loadTemplate("Effects/MoneyDollarbillBlast"));
        amount = Child(*burst, "Amount");
        ASSERT_NE(amount, nullptr);
        label = amount->getComponent<engine::WorldLabel>();
        ASSERT_NE(label, nullptr);
    }
    engine::World world;
    engine::SceneObject* burst = nullptr;
    engine::SceneObject* amount = nullptr;
    engine::WorldLabel* label = nullptr;
};

TEST_F(PaidBurst, TheAmountRisesAndFadesOverTheBurstAndIsGoneWithIt) {
    // What a paying customer does: take the burst from its pool, place it, write the amount.
    burst->setActive(true);
    burst->transform().setPosition({3, 2, -4});
    amount->getComponent<engine::Text>()->setText("16");
    const float duration = burst->getComponent<engine::ParticleEffect>()->duration;
    std::vector<float> heights, opacities;
    for (float t = 0; t < duration + 0.2f; t += 0.05f) {
        world.step(0.05f);
        if (!amount->activeInHierarchy()) break;
        EXPECT_EQ(label->text, "+16");
        heights.push_back(amount->transform().position().y - 2);
        opacities.push_back(label->color.a);
        EXPECT_FLOAT_EQ(amount->transform().position().x, 3);
    }
    ASSERT_GE(heights.size(), 10u);
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end())) << "it only rises";
    EXPECT_GT(heights.back(), 0.8f);
    EXPECT_NEAR(opacities.front(), 1.0f, 1e-3f);
    EXPECT_TRUE(std::is_sorted(opacities.rbegin(), opacities.rend())) << "it only fades";
    EXPECT_LT(opacities.back(), 0.2f);
    EXPECT_FALSE(burst->activeSelf()) << "the burst switched itself off and took the amount with it";

    // Played again from its pool, it starts over at the burst with the new amount.
    burst->setActive(true);
    amount->getComponent<engine::Text>()->setText("1500");
    world.step(0.02f);
    EXPECT_EQ(label->text, "+1.50K");
    EXPECT_LT(amount->transform().position().y - 2, 0.1f);
    EXPECT_NEAR(label->color.a, 1.0f, 1e-3f);
}

TEST_F(PaidBurst, TheAmountReadsOnItsPlateOverAnyFloor) {
    const auto* floating = amount->getComponent<content::FloatingAmount>();
    ASSERT_NE(floating, nullptr);
    ASSERT_GT(floating->backplate.a, 0.0f);
    for (Color under : {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, Color{0.9f, 0.7f, 0.4f, 1}})
        EXPECT_GE(Contrast(floating->color, Over(floating->backplate, under)), 4.5f);
    EXPECT_GE(label->pixelSize, 32.0f) << "large enough to read at phone size";
}
