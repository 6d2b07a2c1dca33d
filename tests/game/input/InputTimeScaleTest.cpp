#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/game/input/InputTestScene.h"

using inputtest::InputScene;

namespace {

// Pointer events, by the frame (of 1/64 s real time) before which they are queued.
enum class Act {
    Press,
    Release,
    Tap,               // press and release inside one frame (a quick tap at a low frame rate)
    ReleaseThenPress,  // the finger lifts and comes down again inside one frame
};

struct TouchEvent {
    int frame;
    Act act;
};

struct Sample {
    int frame;
    float scale;
};

struct TapSequence {
    std::string label;
    std::vector<TouchEvent> events;
    std::vector<Sample> samples;  // the time scale after that frame
    float highest;                // the largest time scale seen over the whole run
};

// Frame 64 is one real second. At scale 1 a decay step of 0.5 s game time takes 32 frames, at scale 3
// eleven, at scale 2 sixteen. Samples sit a few frames off every change.
const std::vector<TapSequence> kSequences{
    {"single tap at normal speed still runs the decay",
     {{32, Act::Press}, {36, Act::Release}},
     {{35, 1}, {66, 1}, {70, 2}, {82, 2}, {86, 1}, {150, 1}},
     2},
    {"presses 0.2 s apart speed up; release decays to 2 then 1",
     {{32, Act::Press}, {36, Act::Release}, {45, Act::Press}, {48, Act::Release}},
     {{40, 1}, {46, 3}, {57, 3}, {61, 2}, {73, 2}, {77, 1}, {150, 1}},
     3},
    {"presses 0.28 s apart still count",
     {{32, Act::Press}, {36, Act::Release}, {50, Act::Press}, {53, Act::Release}},
     {{51, 3}, {62, 3}, {66, 2}, {78, 2}, {82, 1}},
     3},
    {"presses 0.31 s apart do not speed up",
     {{32, Act::Press}, {36, Act::Release}, {52, Act::Press}, {56, Act::Release}},
     {{53, 1}, {66, 1}, {72, 2}, {82, 2}, {90, 1}, {150, 1}},
     2},
    {"overlapping decays each set 2 and then 1 on their own schedule",
     {{32, Act::Press}, {36, Act::Release}, {64, Act::Press}, {70, Act::Release}},
     {{66, 1}, {70, 2}, {80, 2}, {86, 1}, {92, 2}, {100, 2}, {108, 1}, {150, 1}},
     2},
    {"the first press within 0.3 s of start is a double tap",
     {{10, Act::Press}, {12, Act::Release}},
     {{11, 3}, {21, 3}, {25, 2}, {37, 2}, {41, 1}},
     3},
    {"each double-tap press cancels the decays still running",
     {{32, Act::Press}, {36, Act::Release}, {45, Act::Press}, {48, Act::Release}, {58, Act::Press},
      {61, Act::Release}, {71, Act::Press}, {74, Act::Release}},
     {{46, 3}, {60, 3}, {70, 3}, {73, 3}, {80, 3}, {83, 3}, {87, 2}, {99, 2}, {103, 1}, {160, 1}},
     3},
    {"holding the second press keeps the speed-up until release",
     {{32, Act::Press}, {36, Act::Release}, {45, Act::Press}, {200, Act::Release}},
     {{100, 3}, {199, 3}, {209, 3}, {213, 2}, {225, 2}, {229, 1}},
     3},
    {"taps inside one frame are released too",
     {{32, Act::Tap}, {45, Act::Tap}},
     {{46, 3}, {54, 3}, {58, 2}, {70, 2}, {74, 1}, {200, 1}},
     3},
    {"a release and a new press inside one frame keep their order",
     {{32, Act::Press}, {45, Act::ReleaseThenPress}, {48, Act::Release}},
     {{46, 3}, {57, 3}, {61, 2}, {73, 2}, {77, 1}},
     3},
};

void Queue(InputScene& scene, Act act) {
    const engine::Vec2 at{300, 500};
    engine::Input& in = scene.pointer();
    switch (act) {
        case Act::Press: in.queuePointerDown(at); break;
        case Act::Release: in.queuePointerUp(at); break;
        case Act::Tap:
            in.queuePointerDown(at);
            in.queuePointerUp(at);
            break;
        case Act::ReleaseThenPress:
            in.queuePointerUp(at);
            in.queuePointerDown(at);
            break;
    }
}

}  // namespace

TEST(InputTimeScaleTest, TapSequencesGiveTheExpectedTimeScaleOverRealTime) {
    for (const TapSequence& seq : kSequences) {
        SCOPED_TRACE(seq.label);
        InputScene scene;
        std::map<int, float> expected;
        int last = 0;
        for (const Sample& s : seq.samples) {
            expected[s.frame] = s.scale;
            last = std::max(last, s.frame);
        }
        float highest = 0;
        for (int frame = 1; frame <= last; ++frame) {
            for (const TouchEvent& e : seq.events)
                if (e.frame == frame) Queue(scene, e.act);
            scene.step();
            highest = std::max(highest, scene.timeScale());
            if (auto it = expected.find(frame); it != expected.end()) {
                EXPECT_FLOAT_EQ(scene.timeScale(), it->second) << "after frame " << frame;
            }
        }
        EXPECT_FLOAT_EQ(highest, seq.highest);
        // Whatever the sequence, the game ends at normal speed.
        scene.steps(200);
        EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    }
}

TEST(InputTimeScaleTest, DoubleTapTimingUsesRealTimeNotGameTime) {
    InputScene scene;
    // Sped up and held, game time runs three times faster than real time.
    scene.steps(31);
    Queue(scene, Act::Press);
    scene.step();
    Queue(scene, Act::Release);
    scene.steps(3);
    Queue(scene, Act::Press);  // 0.0625 s later: a double tap
    scene.steps(10);
    ASSERT_FLOAT_EQ(scene.timeScale(), 3);
    Queue(scene, Act::Release);
    scene.step();
    // 0.28 s of real time after the last press is 0.84 s of game time at scale 3 and still a double tap.
    scene.steps(7);
    Queue(scene, Act::Press);
    scene.step();
    EXPECT_FLOAT_EQ(scene.timeScale(), 3);
    EXPECT_EQ(scene.hapticCount(engine::HapticType::SoftImpact), 2);  // one per speed-up
}

TEST(InputTimeScaleTest, TheSceneStartsAtNormalSpeedWhateverTheLastSceneLeft) {
    engine::World world;
    world.registerScene(1, "Restaurant", [](engine::World& w, engine::Scene&) {
        w.createObject("InputManager").addComponent<InputManager>();
    });
    world.loadSceneNow(1);
    world.step(inputtest::kFrame);
    // A speed-up whose decay dies with the scene.
    world.subsystem<engine::Input>().queuePointerDown({10, 10});
    world.step(inputtest::kFrame);
    ASSERT_FLOAT_EQ(world.time().timeScale, 3);
    world.subsystem<engine::Input>().queuePointerUp({10, 10});
    world.step(inputtest::kFrame);
    world.loadScene(1);
    world.step(inputtest::kFrame);
    EXPECT_FLOAT_EQ(world.time().timeScale, 1);
    for (int i = 0; i < 100; ++i) world.step(inputtest::kFrame);
    EXPECT_FLOAT_EQ(world.time().timeScale, 1);
}
