// Cook time by dish and chef level, and how the cooking progress runs frame by frame.
#include "tests/game/restaurant/chefs/KitchenWorld.h"

#include <cmath>

using namespace cheftest;

TEST(ChefCookTime, DependsOnTheLevelDifferenceAndTheTuning) {
    const struct {
        int chefLevel;
        int dishLevel;
        float adjust;
        float base;
        float expected;
    } cases[] = {
        {1, 2, 1.0f, 10, 16.0f},   {2, 2, 1.0f, 10, 10.0f},   {4, 2, 1.0f, 10, 3.6f},
        {1, 2, 0.5f, 10, 8.0f},    {2, 2, 0.5f, 10, 5.0f},    {4, 2, 0.5f, 10, 1.8f},
        {1, 3, 1.0f, 10, 25.6f},   {5, 1, 1.0f, 10, 1.296f},  {3, 4, 2.0f, 4, 12.8f},
        {1, 5, 1.0f, 1, 6.5536f},  {5, 5, 1.0f, 12, 12.0f},
    };
    engine::World world;
    engine::SceneObject& t = world.createTemplate("Dish");
    Food& dish = t.addComponent<Food>();
    dish.index = 2;
    SettingsData settings;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "chef " << c.chefLevel << " dish " << c.dishLevel << " x" << c.adjust);
        dish.chefLevelRequired = c.dishLevel;
        settings.cookTimeAdust = c.adjust;
        settings.foodCookTime = {99, c.base, 99};
        EXPECT_NEAR(Chef::CookTimeFor(c.chefLevel, dish, settings), c.expected, c.expected * 1e-5f);
    }
}

TEST(ChefCookTime, AMissingTuningEntryFallsBackWithOneLogLine) {
    engine::World world;
    engine::Log::setEcho(false);
    engine::Log::clearRecent();
    engine::SceneObject& t = world.createTemplate("Stew");
    Food& dish = t.addComponent<Food>();
    dish.index = 3;
    dish.cookTime = 7;
    SettingsData settings;
    settings.cookTimeAdust = 1;
    settings.foodCookTime = {};
    EXPECT_FLOAT_EQ(Chef::CookTimeFor(1, dish, settings), 7.0f);  // the dish's authored time
    EXPECT_TRUE(engine::Log::contains("foodCookTime"));
    engine::Log::setEcho(true);
}

namespace {

// Frames from the chef's first frame at the stove until it sets off with the dish, with the fill amount
// seen on the frame before it set off.
struct CookRun {
    int frames = 0;
    float lastFill = 0;
    float fillWhenOff = -1;
};

CookRun cookOnce(KitchenWorld& k, Chef& chef, const std::function<void(int)>& everyFrame = {}) {
    CookRun run;
    EXPECT_TRUE(k.stepUntilState(chef, State::Cooking));
    while (chef.currentChefState == State::Cooking && run.frames < 100000) {
        run.lastFill = chef.foodTimerImage->fillAmount();
        if (everyFrame) everyFrame(run.frames);
        k.step();
        ++run.frames;
    }
    run.fillWhenOff = chef.foodTimerImage->fillAmount();
    return run;
}

}  // namespace

TEST(ChefCookTime, AChefCooksForItsComputedTimeThenSetsOffOnTheNextFrame) {
    // Times that are whole numbers of 1/64 s frames: the progress climbs in exact steps.
    const struct {
        int chefLevel;
        std::size_t dish;  // dish levels 1, 2, 3
        float base;
        float adjust;
        int frames;  // T x 64 frames of progress + the frame that hands the dish over
    } cases[] = {
        {1, 0, 1.0f, 1.0f, 64 + 1},
        {2, 1, 2.0f, 1.0f, 128 + 1},
        {2, 1, 2.0f, 0.5f, 64 + 1},
        {1, 1, 2.5f, 1.0f, 256 + 1},  // 2.5 x 1.6 = 4 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "chef " << c.chefLevel << " dish " << c.dish);
        Options o;
        o.cookTimes = {1, 1, 1};
        o.cookTimes[c.dish] = c.base;
        o.cookTimeAdust = c.adjust;
        KitchenWorld k(o);
        k.buy({c.chefLevel});
        k.step();
        Chef& chef = k.chef(0);
        k.place(k.dishes[c.dish]);
        const CookRun run = cookOnce(k, chef);
        EXPECT_NEAR(run.frames, c.frames, 1);
        EXPECT_FLOAT_EQ(run.lastFill, 1.0f);   // full on the last frame at the stove...
        EXPECT_FLOAT_EQ(run.fillWhenOff, 0.0f);  // ...and empty again once it set off
        EXPECT_EQ(chef.currentChefState, State::Delivering);
        EXPECT_FALSE(chef.startCookTimer);
    }
}

TEST(ChefCookTime, ATuningChangeChangesTheRateOfADishInProgress) {
    KitchenWorld k(Options{.cookTimes = {2, 2, 2}});
    k.buy({1});
    k.step();
    Chef& chef = k.chef(0);
    k.place(k.dishes[0]);
    // Half-way (64 of 128 frames) the cook times are halved: the remaining half takes 32 frames.
    const CookRun run = cookOnce(k, chef, [&](int frame) {
        if (frame == 64) k.data->Settings.cookTimeAdust = 0.5f;
    });
    EXPECT_NEAR(run.frames, 64 + 32 + 1, 1);
}

TEST(ChefCookTime, TheDishGrowsOverTheTimeItStartedWith) {
    KitchenWorld k(Options{.cookTimes = {2, 2, 2}});
    k.buy({1});
    k.step();
    Chef& chef = k.chef(0);
    auto order = k.place(k.dishes[0]);
    ASSERT_TRUE(k.stepUntilState(chef, State::Cooking));
    engine::SceneObject* dish = order->foodInstance.get();
    ASSERT_NE(dish, nullptr);
    EXPECT_NE(dish, &k.dishes[0]->sceneObject());  // a clone, not the menu's template
    const engine::Vec3 at = dish->transform().position();
    const engine::Vec3 spot = k.stoves[0]->foodPos->position();
    EXPECT_NEAR(glm::length(at - spot), 0.0f, 1e-4f);
    k.seconds(1);
    const float half = dish->transform().localScale().x;
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.95f);
    k.data->Settings.cookTimeAdust = 0.25f;  // speeds the progress, not the growth
    ASSERT_TRUE(k.stepUntilState(chef, State::Delivering));
    EXPECT_LT(dish->transform().localScale().x, 0.999f);
    k.seconds(1.2f);
    EXPECT_NEAR(dish->transform().localScale().x, 1.0f, 1e-4f);
}
