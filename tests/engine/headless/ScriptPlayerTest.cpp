/*
 * Runs short scripts through a ScriptPlayer against a small world and checks what game code saw in
 * each frame. The fixture builds a canvas with a button, a toggle and a locked button, and play
 * parses a script and steps the player at a fixed frame time. A Recorder component writes down the
 * input at every update, and button clicks and handled acts note their frame numbers too. Tests
 * turn script seconds into frame numbers with frameAt and look the frame up with seen, which
 * relies on one update per step and on frames counted from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/headless/ScriptActs.h"
#include "engine/headless/ScriptPlayer.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Twenty frames per real second, so 0.5 s is frame 10. Script times in these tests are multiples
// of this step and each falls on a whole frame.
constexpr float kDt = 0.05f;

// What game code saw of the input in each frame.
struct FrameInput {
    std::uint64_t frame;
    // down and up mark the frame of the change, held is the state. One frame can have both down
    // and up when a new gesture replaces another.
    bool down, held, up;
    Vec2 position;
    bool keyDown, keyHeld, keyUp;
};

class Recorder : public Behaviour<Recorder> {
public:
    std::vector<FrameInput> frames;
    // The frame count at the moment of the callback, and whether it was a pause or a resume.
    std::vector<std::pair<std::uint64_t, bool>> pauses;
    void update() override {
        const Input& in = World::current().subsystem<Input>();
        frames.push_back({Time::frameCount(), in.getMouseButtonDown(0), in.getMouseButton(0),
                          in.getMouseButtonUp(0), in.mousePosition(), in.getKeyDown(KeyCode::R),
                          in.getKey(KeyCode::R), in.getKeyUp(KeyCode::R)});
    }
    void onApplicationPause(bool paused) override { pauses.emplace_back(World::current().time().frameCount, paused); }
};

class ScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Half the reference size: script points are halved and flipped to the bottom-left origin.
        world.subsystem<UiSystem>().setScreenSize({540, 960});
        recorder = &world.createObject("Recorder").addComponent<Recorder>();
        SceneObject& canvas = world.createObject("Canvas");
        canvas.addComponent<Canvas>();
        // "Shop" covers the top-left quarter of the reference screen (top-left 0..540 x 0..960).
        SceneObject& shop = world.createObject("Shop", &canvas.transform());
        shop.addComponent<RectTransform>().anchorAt({0, 1}, {540, 960});
        shop.addComponent<Image>();
        shopButton = &shop.addComponent<Button>();
        shopButton->onClick.add([this] { shopClicks.push_back(Time::frameCount()); });
        SceneObject& sound = world.createObject("Sound", &canvas.transform());
        // Bottom-right corner, away from the top-right point (1000, 100) that several tests tap to
        // hit no widget.
        sound.addComponent<RectTransform>().anchorAt({1, 0}, {100, 100});
        sound.addComponent<Image>();
        soundToggle = &sound.addComponent<Toggle>();
        SceneObject& locked = world.createObject("Locked", &canvas.transform());
        // Shifted 200 units to the left so that it does not cover "Sound".
        locked.addComponent<RectTransform>().anchorAt({1, 0}, {100, 100}, {-200, 0});
        locked.addComponent<Image>();
        // Active and findable by name but not clickable, which gives a different error from a name
        // that does not exist.
        locked.addComponent<Button>().setInteractable(false);
    }

    ScriptPlayer play(const std::string& text, double seconds) {
        const ParseResult<Script> parsed = Script::parse(text);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. A
        // script that fails to parse marks the test as failed and an empty one is played in its
        // place.
        EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error().text());
        ScriptPlayer player{parsed.ok() ? parsed.value() : Script()};
        // Rounded because 0.05f is slightly more than 0.05: 1.0 / kDt gives 19.9999997, and
        // cutting that off would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kDt));
        // The frame that fires the quit is still stepped in full, then the loop ends.
        for (int i = 0; i < frames && !player.quitRequested(); ++i) player.step(world, kDt);
        return player;
    }
    // Frame number of the frame that ends at `seconds`.
    static std::uint64_t frameAt(double seconds) { return static_cast<std::uint64_t>(std::lround(seconds / kDt)); }
    // The first step is frame 1 and sits at index 0. A frame beyond the run makes at() throw
    // instead of reading past the end.
    const FrameInput& seen(std::uint64_t frame) const { return recorder->frames.at(frame - 1); }

    World world;
    Recorder* recorder = nullptr;
    Button* shopButton = nullptr;
    Toggle* soundToggle = nullptr;
    std::vector<std::uint64_t> shopClicks;
};

TEST_F(ScriptPlayerTest, TapPressesThisFrameAndReleasesTheNext) {
    const ScriptPlayer p = play("at 0.5 tap 1000 100\n", 1.0);
    EXPECT_FALSE(p.failed());
    EXPECT_TRUE(p.finished());
    const std::uint64_t f = frameAt(0.5);
    EXPECT_FALSE(seen(f - 1).down);
    EXPECT_TRUE(seen(f).down);
    EXPECT_TRUE(seen(f).held);
    // Halved to (500, 50) and flipped: 960 - 50 = 910.
    EXPECT_EQ(seen(f).position, Vec2(500, 910));
    EXPECT_TRUE(seen(f + 1).up);
    EXPECT_FALSE(seen(f + 1).held);
    EXPECT_FALSE(seen(f + 2).up);
    EXPECT_TRUE(shopClicks.empty());  // the tap was outside the button
}

TEST_F(ScriptPlayerTest, TapOnAButtonClicksItThroughThePointer) {
    const ScriptPlayer p = play("at 0.2 tap 100 100\n", 0.5);
    // The press lands in frame 4 and the click comes with the release in frame 5.
    EXPECT_EQ(shopClicks, (std::vector<std::uint64_t>{frameAt(0.25)}));
    EXPECT_FALSE(p.failed());
}

TEST_F(ScriptPlayerTest, DragMovesAlongTheLineByRealTime) {
    const ScriptPlayer p = play("at 0.5 drag 0 0 1080 1920 0.5\n", 1.5);
    const std::uint64_t start = frameAt(0.5);
    const std::uint64_t end = frameAt(1.0);
    EXPECT_TRUE(seen(start).down);
    EXPECT_EQ(seen(start).position, Vec2(0, 960));
    // The frames strictly between press and release, 11 to 19, must hold the button without a new
    // edge.
    for (std::uint64_t f = start + 1; f < end; ++f) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(seen(f).held);
        EXPECT_FALSE(seen(f).down || seen(f).up);
        // The share of the drag that is done. In frame 15 it is 5 * 0.05 / 0.5 = 0.5, which puts
        // the pointer at (270, 480).
        const float t = static_cast<float>(f - start) * kDt / 0.5f;
        EXPECT_NEAR(seen(f).position.x, 540 * t, 1e-2f);
        EXPECT_NEAR(seen(f).position.y, 960 - 960 * t, 1e-2f);
    }
    EXPECT_TRUE(seen(end).up);
    EXPECT_EQ(seen(end).position, Vec2(540, 0));
    EXPECT_FALSE(seen(end + 1).held);
    EXPECT_TRUE(p.finished());
}

TEST_F(ScriptPlayerTest, ZeroLengthDragReleasesOnTheNextFrame) {
    play("at 0.1 drag 0 0 1080 0 0\n", 0.5);
    EXPECT_TRUE(seen(frameAt(0.1)).down);
    EXPECT_TRUE(seen(frameAt(0.15)).up);
    // The pointer still jumps to the end point before the release, even though the drag takes no
    // time.
    EXPECT_EQ(seen(frameAt(0.15)).position, Vec2(540, 960));
}

TEST_F(ScriptPlayerTest, NewGestureReleasesTheOneUnderWay) {
    // The drag would last until 5.1 s, so the tap at 0.3 s arrives in the middle of it.
    play("at 0.1 drag 0 0 1080 1920 5\nat 0.3 tap 540 960\n", 0.6);
    const FrameInput& f = seen(frameAt(0.3));
    // Frame 6 holds the release of the drag and the press of the tap together, at the position of
    // the tap.
    EXPECT_TRUE(f.up);
    EXPECT_TRUE(f.down);
    EXPECT_TRUE(f.held);
    EXPECT_EQ(f.position, Vec2(270, 480));
    EXPECT_TRUE(seen(frameAt(0.35)).up);
    EXPECT_FALSE(seen(frameAt(0.4)).held);
}

TEST_F(ScriptPlayerTest, PressClicksByNameAndReportsMissingOrLockedWidgets) {
    const ScriptPlayer p = play(
        "at 0.2 press Shop\n"
        "at 0.3 press Sound\n"
        "at 0.4 press Missing\n"
        "at 0.5 press Locked\n",
        1.0);
    // A press by name clicks in its own frame 4, whereas a tap needs one more frame for the
    // release.
    EXPECT_EQ(shopClicks, (std::vector<std::uint64_t>{frameAt(0.2)}));
    EXPECT_FALSE(soundToggle->isOn());
    ASSERT_TRUE(p.failed());
    // An error does not stop the script: the line after the missing widget still runs and reports
    // its own.
    ASSERT_EQ(p.errors().size(), 2u);
    EXPECT_EQ(p.errors()[0], "script line 3: press Missing: no active button or toggle named 'Missing'");
    EXPECT_EQ(p.errors()[1], "script line 4: press Locked: 'Locked' is not interactable");
}

TEST_F(ScriptPlayerTest, TryPressSkipsLockedAndHiddenWidgets) {
    const ScriptPlayer p = play(
        "at 0.2 try-press Locked\n"
        "at 0.3 try-press Shop\n"
        "at 0.4 try-press Locked\n"
        "at 0.5 try-press Missing\n",
        1.0);
    EXPECT_EQ(shopClicks, (std::vector<std::uint64_t>{frameAt(0.3)}));
    // Locked twice and Missing once. These are counted in the world's stats instead of becoming
    // errors.
    EXPECT_EQ(world.stats().get("scriptPressesSkipped"), 3);
    EXPECT_FALSE(p.failed());
}

TEST_F(ScriptPlayerTest, PressOfAnInactiveButtonFails) {
    shopButton->sceneObject().setActive(false);
    const ScriptPlayer p = play("at 0.1 press Shop\n", 0.3);
    EXPECT_TRUE(p.failed());
    EXPECT_TRUE(shopClicks.empty());
}

// The handler stands for the game: it knows "open" and refuses "close" while nothing is open.
class ScriptActTest : public ScriptPlayerTest {
protected:
    void SetUp() override {
        // The base fixture comes first, because the handler reads the recorder it creates.
        ScriptPlayerTest::SetUp();
        world.subsystem<ScriptActs>().setHandler([this](const std::string& name, const std::vector<std::string>& args) {
            // Noted before the name is looked at, so refused acts are in the list too.
            calls.push_back({Time::frameCount(), name, args, recorder->frames.size()});
            if (name == "open") {
                ++opened;
                return ScriptActs::Outcome{true, {}};
            }
            if (name == "close" && opened > 0) {
                --opened;
                return ScriptActs::Outcome{true, {}};
            }
            // The text becomes the end of the script error, after the line number, the verb and
            // the name.
            return ScriptActs::Outcome{false, name == "close" ? "nothing is open" : "no action named '" + name + "'"};
        });
    }
    struct Call {
        std::uint64_t frame;
        std::string name;
        std::vector<std::string> args;
        std::size_t updatesBefore;  // Update calls of the frames before, so the act ran before this frame's
    };
    std::vector<Call> calls;
    int opened = 0;
};

TEST_F(ScriptActTest, ActRunsAtTheStartOfItsFrameAndARefusalFailsTheScript) {
    // Open and close in frame 4 bring the count to 1 and back to 0, so the close in frame 8 is
    // refused, and "fly" in frame 10 is a name the handler does not know.
    const ScriptPlayer p = play(
        "at 0.2 act open door 3\n"
        "at 0.2 act close\n"
        "at 0.4 act close\n"
        "at 0.5 act fly\n",
        1.0);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].frame, frameAt(0.2));
    EXPECT_EQ(calls[0].name, "open");
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"door", "3"}));
    // Three updates have run when frame 4 calls the act: the frame count has moved on already but
    // this frame's update is still to come.
    EXPECT_EQ(calls[0].updatesBefore, frameAt(0.2) - 1);
    EXPECT_EQ(calls[1].frame, frameAt(0.2));  // in script order within the frame
    EXPECT_EQ(calls[2].frame, frameAt(0.4));
    EXPECT_EQ(opened, 0);
    ASSERT_TRUE(p.failed());
    EXPECT_EQ(p.errors(), (std::vector<std::string>{"script line 3: act close: nothing is open",
                                                    "script line 4: act fly: no action named 'fly'"}));
}

TEST_F(ScriptActTest, TryActCountsRefusalsWithoutFailing) {
    const ScriptPlayer p = play(
        "at 0.1 try-act close\n"
        "at 0.2 try-act open\n"
        "at 0.3 try-act close\n"
        "at 0.4 try-act close\n",
        0.6);
    EXPECT_EQ(calls.size(), 4u);
    // The first close finds nothing open and the last one comes after the open was used up. The
    // two in between succeed.
    EXPECT_EQ(world.stats().get("scriptActsSkipped"), 2);
    EXPECT_FALSE(p.failed());
}

TEST_F(ScriptPlayerTest, ActWithoutAGameHandlerFailsClearly) {
    const ScriptPlayer p = play("at 0.1 act open\n", 0.3);
    ASSERT_TRUE(p.failed());
    EXPECT_EQ(p.errors(), (std::vector<std::string>{"script line 1: act open: no actions in this world"}));
}

TEST_F(ScriptPlayerTest, KeyGoesDownAndUpOnTheNextFrame) {
    const ScriptPlayer p = play("at 0.25 key R\n", 0.5);
    const std::uint64_t f = frameAt(0.25);
    EXPECT_FALSE(seen(f - 1).keyHeld);
    EXPECT_TRUE(seen(f).keyDown);
    EXPECT_TRUE(seen(f).keyHeld);
    EXPECT_TRUE(seen(f + 1).keyUp);
    EXPECT_FALSE(seen(f + 1).keyHeld);
    EXPECT_TRUE(p.finished());
}

TEST_F(ScriptPlayerTest, PauseAndResumeReachTheComponentsBeforeTheirFrame) {
    play("at 0.5 pause\nat 1 resume\n", 1.5);
    // Pause and resume arrive before the frame count moves on, so components see 9 and 19 for the
    // frames 10 and 20. An act, by contrast, sees the number of its own frame.
    const std::vector<std::pair<std::uint64_t, bool>> expected = {{frameAt(0.5) - 1, true},
                                                                  {frameAt(1.0) - 1, false}};
    EXPECT_EQ(recorder->pauses, expected);
}

TEST_F(ScriptPlayerTest, QuitStopsTheScript) {
    const ScriptPlayer p = play("at 0.1 tap 1000 100\nat 0.5 quit\nat 0.5 key R\nat 0.8 tap 1000 100\n", 2.0);
    EXPECT_TRUE(p.quitRequested());
    // The tap and the quit. The key shares the quit's time but stands after it in the text, so it
    // does not fire, and the script counts as unfinished with two actions left.
    EXPECT_EQ(p.firedCount(), 2u);
    EXPECT_FALSE(p.finished());
    EXPECT_EQ(world.time().frameCount, frameAt(0.5));  // the driver stops after the quit frame
    for (const FrameInput& f : recorder->frames) EXPECT_FALSE(f.keyDown);
}

TEST_F(ScriptPlayerTest, TimesAreRealSecondsWhateverTheTimeScale) {
    world.time().timeScale = 3;
    play("at 0.5 tap 1000 100\n", 1.0);
    EXPECT_TRUE(seen(frameAt(0.5)).down);
    // At scale 3 scaled time passes 0.5 s in frame 4, so a player that followed it would have
    // tapped long before frame 10.
    EXPECT_FALSE(seen(frameAt(0.5) - 1).down);
}

TEST(ScriptPlayerPointTest, ReferencePointsMapToTheScreen) {
    EXPECT_EQ(ScriptPlayer::toScreen({540, 960}, {1080, 1920}), Vec2(540, 960));
    EXPECT_EQ(ScriptPlayer::toScreen({0, 0}, {1080, 1920}), Vec2(0, 1920));
    // x is 1080 * 720 / 1080 = 720. y is 480 * 1280 / 1920 = 320 from the top, so 1280 - 320 = 960
    // from the bottom.
    EXPECT_EQ(ScriptPlayer::toScreen({1080, 480}, {720, 1280}), Vec2(720, 960));
}

}  // namespace

// Steps the player by hand, because play gives it back after the last frame, when the lists of the
// earlier frames are gone.
TEST_F(ScriptPlayerTest, ShotsAreListedAfterTheStepOfTheirFrameOnly) {
    const ParseResult<Script> parsed = Script::parse("at 0.5 shot a.png\nat 0.5 shot b.png\nat 1 shot c.png\n");
    ASSERT_TRUE(parsed.ok());
    ScriptPlayer player{parsed.value()};
    std::vector<std::pair<std::uint64_t, std::string>> seenShots;
    for (int i = 0; i < static_cast<int>(std::lround(1.5 / kDt)); ++i) {
        player.step(world, kDt);
        // Read after every step, so a shot that stayed in the list for a second frame would show
        // up twice in seenShots.
        for (const std::string& s : player.shotsDue()) seenShots.emplace_back(world.time().frameCount, s);
    }
    const std::vector<std::pair<std::uint64_t, std::string>> expected{
        {frameAt(0.5), "a.png"}, {frameAt(0.5), "b.png"}, {frameAt(1.0), "c.png"}};
    EXPECT_EQ(seenShots, expected);
    EXPECT_FALSE(player.failed());
    EXPECT_TRUE(player.finished());
}
