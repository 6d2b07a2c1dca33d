// The HUD's speed-up button gives the double tap's speed-up: the same time scales at the same moments
// after it (3, then 2 once half a second of game time has passed, then 1 after another half second), and
// it is lit exactly while the game runs faster.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLook.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

class SpeedUpButtonTest : public hudtest::RestaurantHudTest {
protected:
    // The time scale frame by frame from now on, and whether the button is lit.
    struct Sample {
        float scale;
        bool lit;
    };
    // Frame by frame after the trigger's release: the time scale as the frame left it, and the button.
    std::vector<Sample> Follow(int frames) {
        std::vector<Sample> out;
        const engine::UiLook& look = *world->find("SpeedUpButton")->getComponent<engine::UiLook>();
        for (int i = 0; i < frames; ++i) {
            Step();
            out.push_back({engine::Time::timeScale(), look.lit});
        }
        return out;
    }
    // A finger's press and, a frame later, its release (queued for the frame Follow steps first).
    void Tap(engine::Vec2 at) {
        auto& input = world->subsystem<engine::Input>();
        input.queuePointerDown(at);
        Step();
        input.queuePointerUp(at);
    }
    static int FirstFrameAt(const std::vector<Sample>& curve, float scale) {
        for (std::size_t i = 0; i < curve.size(); ++i)
            if (curve[i].scale == scale) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace

TEST_F(SpeedUpButtonTest, ItsPressGivesTheDoubleTapsCurve) {
    // A double tap on the floor: the second press speeds up, its release starts the slow-down.
    Step(30);
    const engine::Vec2 floor = world->subsystem<engine::UiSystem>().screenSize() * 0.5f;
    Tap(floor);
    Step();
    Tap(floor);
    const std::vector<Sample> doubleTap = Follow(60);

    // The scale back at 1, a finger's tap on the button.
    Step(60);
    ASSERT_EQ(engine::Time::timeScale(), 1.0f);
    const engine::Vec2 screen = world->subsystem<engine::UiSystem>().screenSize();
    Tap(engine::RectTransform::screenRectOf(*world->find("SpeedUpButton"), screen).center());
    const std::vector<Sample> button = Follow(60);

    // Sampled at real times after the release (frames of 1/64 s): 3 for half a second of game time
    // (about 0.17 s), 2 for the next half second (0.25 s), then 1.
    struct At {
        int frame;
        float scale;
    };
    for (const At at : {At{0, 3}, At{5, 3}, At{9, 3}, At{13, 2}, At{20, 2}, At{25, 2}, At{29, 1}, At{45, 1}}) {
        SCOPED_TRACE(at.frame);
        EXPECT_EQ(button[static_cast<std::size_t>(at.frame)].scale, at.scale);
        EXPECT_EQ(doubleTap[static_cast<std::size_t>(at.frame)].scale, at.scale);
    }
    // The steps land on the same frame, or one apart (a button's click is routed after the frame's
    // Update, where the touch input sees the release).
    for (const float scale : {2.0f, 1.0f}) {
        SCOPED_TRACE(scale);
        ASSERT_GE(FirstFrameAt(button, scale), 0);
        EXPECT_LE(std::abs(FirstFrameAt(button, scale) - FirstFrameAt(doubleTap, scale)), 1);
    }
    for (std::size_t i = 0; i < button.size(); ++i) {
        EXPECT_EQ(button[i].lit, button[i].scale > 1) << "lit exactly while faster, frame " << i;
        EXPECT_EQ(doubleTap[i].lit, doubleTap[i].scale > 1) << "the double tap lights it too, frame " << i;
    }
}
