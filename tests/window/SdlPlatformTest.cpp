// The desktop platform on a real X display of its own (Xvfb, x11 driver forced): the window, its events
// turned into the world's input and app life cycle, and the stand-in frame read back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/PixelImage.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/XvfbDisplay.h"

using engine::KeyCode;
using engine::Vec2;

namespace {

// Records each pause notification in call order, so a test can compare the whole sequence, repeats
// included, instead of only the final state.
class PauseLog : public engine::Behaviour<PauseLog> {
public:
    // Not owned. It must point at a live vector before the first notification, since
    // onApplicationPause dereferences it without a null check. Open sets it right after adding the
    // component, before any event is pumped.
    std::vector<bool>* seen = nullptr;
    void onApplicationPause(bool paused) override { seen->push_back(paused); }
};

// Each test calls Open itself, after SetUp has chosen the display, so it can pass its own window
// settings. Tests then either Feed hand-built SDL events one frame at a time, or call handleEvent
// several times before a single step to see how events combine within a frame.
class SdlPlatformTest : public ::testing::Test {
protected:
    // SDL reads both variables when its video part starts, so they have to be set before Open
    // creates the platform. The final 1 overwrites values inherited from the shell, which would
    // otherwise send the window to another display or driver.
    void SetUp() override {
        ::setenv("DISPLAY", display.name().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    void Open(engine::WindowSettings settings = {}) {
        platform = std::make_unique<engine::SdlPlatform>(settings, data.str());
        engine::WorldConfig config;
        config.platform = platform.get();
        world = std::make_unique<engine::World>(config);
        world->createObject("PauseLog").addComponent<PauseLog>().seen = &pauses;
        // Takes in whatever is already queued once the window exists, so those events come before
        // the ones a test feeds.
        platform->pumpEvents(*world);
    }
    // The world was given a raw pointer to the platform, so it goes first. Resetting it here also
    // means the log component is gone before pauses, which is declared last and would otherwise be
    // destroyed ahead of the world.
    void TearDown() override {
        world.reset();
        platform.reset();
    }
    engine::Input& input() { return world->subsystem<engine::Input>(); }
    // Hands one event to the platform as SDL's queue would, then runs a frame so the input applies.
    void Feed(SDL_Event e) {
        platform->handleEvent(e, *world);
        // The step comes after each event because the Down and Up queries describe a single frame.
        // A press and a release fed separately therefore land in different frames and can be
        // checked one by one.
        world->step(1.0f / 60);
    }
    SDL_Event WindowEvent(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = platform->window().id();
        e.window.event = kind;
        return e;
    }
    // The zeroed event leaves button.which at 0, which is not SDL_TOUCH_MOUSEID, so it counts as a
    // real mouse unless a test changes it.
    SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = platform->window().id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y downwards, unlike the
    // mouse's window points. Tests multiply by the point size before calling Expected.
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Window point to the engine's screen space (pixels, origin bottom-left).
    Vec2 Expected(float x, float y) {
        const Vec2 px = platform->screenSize();
        // Points and pixels differ on a scaled display, hence the ratio. With 518x922 for both,
        // the point (100, 200) becomes (100, 722), because y is measured from the bottom.
        const float sx = px.x / static_cast<float>(platform->window().pointWidth());
        const float sy = px.y / static_cast<float>(platform->window().pointHeight());
        return {x * sx, px.y - y * sy};
    }

    testsupport::XvfbDisplay display;
    testsupport::ScratchDir data{"sdl-platform-test"};
    std::unique_ptr<engine::SdlPlatform> platform;
    std::unique_ptr<engine::World> world;
    std::vector<bool> pauses;
};

}  // namespace

TEST_F(SdlPlatformTest, OpensAPortraitWindowFittedToTheDesktopOnTheX11Driver) {
    Open();
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    EXPECT_FALSE(platform->isHeadless());
    // 90 % of the 1024-point desktop height, in the 1080x1920 shape.
    EXPECT_EQ(platform->window().pointHeight(), 922);
    // 90 % of 1024 is 921.6, giving 922, and 9/16 of that height is about 518.
    EXPECT_EQ(platform->window().pointWidth(), 518);
    EXPECT_EQ(world->subsystem<engine::UiSystem>().screenSize(), platform->screenSize());
    EXPECT_EQ(world->dataDir(), data.str());
}

TEST_F(SdlPlatformTest, MouseButtonsBecomeThePointerInScreenSpace) {
    Open();
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    EXPECT_TRUE(input().getMouseButtonDown(0));
    EXPECT_EQ(input().mousePosition(), Expected(100, 200));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 50;
    Feed(move);
    EXPECT_TRUE(input().getMouseButton(0));
    EXPECT_EQ(input().mousePosition(), Expected(300, 50));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 300, 50));
    EXPECT_TRUE(input().getMouseButtonUp(0));
    EXPECT_FALSE(input().getMouseButton(0));
    // The press position stays where the button went down, although the pointer moved to (300, 50)
    // before the release.
    EXPECT_EQ(input().pressPosition(), Expected(100, 200));
}

TEST_F(SdlPlatformTest, MouseEventsMadeUpFromTouchesAreDropped) {
    Open();
    SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    e.button.which = SDL_TOUCH_MOUSEID;
    Feed(e);
    EXPECT_FALSE(input().getMouseButtonDown(0));
}

TEST_F(SdlPlatformTest, TheFirstFingerIsThePointerAndASecondOneIsIgnored) {
    Open();
    const float w = static_cast<float>(platform->window().pointWidth());
    const float h = static_cast<float>(platform->window().pointHeight());
    Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    EXPECT_TRUE(input().getMouseButtonDown(0));
    EXPECT_EQ(input().mousePosition(), Expected(0.25f * w, 0.5f * h));
    // The second finger both lands and lifts while the first is held. Neither event may move the
    // pointer or release the button.
    Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    Feed(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    EXPECT_TRUE(input().getMouseButton(0));
    EXPECT_EQ(input().mousePosition(), Expected(0.25f * w, 0.5f * h));
    Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.75f));
    EXPECT_EQ(input().mousePosition(), Expected(0.5f * w, 0.75f * h));
    Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.75f));
    EXPECT_TRUE(input().getMouseButtonUp(0));
}

TEST_F(SdlPlatformTest, KeysTextAndEditingKeysReachTheInput) {
    Open();
    // The keypad's 5 and Enter are expected to arrive as the same codes as the main keys.
    const std::vector<std::pair<SDL_Keycode, KeyCode>> keys{
        {SDLK_b, KeyCode::B},           {SDLK_z, KeyCode::Z},          {SDLK_0, KeyCode::Alpha0},
        {SDLK_KP_5, KeyCode::Alpha5},   {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_F12, KeyCode::F12},       {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_SPACE, KeyCode::Space},
    };
    for (const auto& [sym, key] : keys) {
        SCOPED_TRACE(engine::keyCodeName(key));
        Feed(Key(SDL_KEYDOWN, sym));
        EXPECT_TRUE(input().getKeyDown(key));
        Feed(Key(SDL_KEYUP, sym));
        EXPECT_TRUE(input().getKeyUp(key));
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "42", sizeof text.text.text);
    // All four events go in before one step, so the frame's input string has to keep their order:
    // the text, a \b for the press, another for the repeat, then \n for Return.
    platform->handleEvent(text, *world);
    platform->handleEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE), *world);
    platform->handleEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true), *world);  // held: repeats delete on
    platform->handleEvent(Key(SDL_KEYDOWN, SDLK_RETURN), *world);
    world->step(1.0f / 60);
    EXPECT_EQ(input().inputString(), "42\b\b\n");
    EXPECT_TRUE(input().getKeyDown(KeyCode::Backspace));
}

TEST_F(SdlPlatformTest, FocusLossAndMinimisingAreOnePauseAndComingBackResumes) {
    Open();
    Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Feed(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // still paused: no second pause
    EXPECT_TRUE(platform->minimized());
    // Restoring alone must not resume, as the focus is still lost; the resume comes with
    // FOCUS_GAINED. The next minimise happens with focus held, so it pauses by itself and its
    // restore resumes at once, giving true, false, true, false.
    Feed(WindowEvent(SDL_WINDOWEVENT_RESTORED));   // unfocused still
    Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Feed(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Feed(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(platform->paused());
}

TEST_F(SdlPlatformTest, EventsOfAnotherWindowAreIgnored) {
    Open();
    SDL_Event e = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    e.window.windowID = platform->window().id() + 100;
    Feed(e);
    EXPECT_TRUE(pauses.empty());
}

TEST_F(SdlPlatformTest, QuitAndCloseRequestTheAppsQuit) {
    // The same event is sent once as SDL_QUIT and once as a window close. Each kind gets a fresh
    // world, so the request left by the first cannot satisfy the second.
    for (const Uint32 kind : {Uint32(SDL_QUIT), Uint32(SDL_WINDOWEVENT)}) {
        Open();
        SDL_Event e = WindowEvent(SDL_WINDOWEVENT_CLOSE);
        e.type = kind;
        EXPECT_FALSE(world->quitRequested());
        platform->handleEvent(e, *world);
        EXPECT_TRUE(world->quitRequested());
        world.reset();
        platform.reset();
    }
}

TEST_F(SdlPlatformTest, EventsPushedOnSdlsQueueArePumpedIntoTheWorld) {
    Open();
    SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 50, 60);
    // SDL copies the event into its queue, so the local may be reused or go out of scope
    // afterwards.
    SDL_PushEvent(&e);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    platform->pumpEvents(*world);
    world->step(1.0f / 60);
    EXPECT_TRUE(input().getMouseButtonDown(0));
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(SdlPlatformTest, TheStandInFrameIsClearedToTheFramesColourAndReadsBack) {
    Open();
    engine::RenderFrame frame;
    frame.width = static_cast<int>(platform->screenSize().x);
    frame.height = static_cast<int>(platform->screenSize().y);
    frame.clearColor = {1.0f, 0.5f, 0.0f, 1.0f};
    platform->renderer().drawFrame(frame, world->subsystem<engine::RenderAssets>());
    engine::PixelImage image;
    ASSERT_TRUE(platform->renderer().readPixels(image));
    ASSERT_EQ(image.width, frame.width);
    ASSERT_EQ(image.height, frame.height);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {frame.width - 1, frame.height - 1}, {10, 300}}) {
        const std::uint8_t* p = image.pixel(x, y);
        EXPECT_EQ(p[0], 255);
        // 0.5 of 255 is 127.5, so the tolerance accepts rounding either way.
        EXPECT_NEAR(p[1], 128, 1);
        EXPECT_EQ(p[2], 0);
    }
    EXPECT_GE(platform->renderer().maxTextureSize(), 1024);
    platform->present();
}

TEST_F(SdlPlatformTest, AnAskedSizeAndPositionAreKept) {
    engine::WindowSettings settings;
    // 300x500 is not the 9:16 shape of the fitted window, so this also shows that an asked size is
    // not reshaped.
    settings.placement = {40, 30, 300, 500};
    Open(settings);
    EXPECT_EQ(platform->window().pointWidth(), 300);
    EXPECT_EQ(platform->window().pointHeight(), 500);
    const engine::WindowPlacement p = platform->window().placement();
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 30);
}

TEST_F(SdlPlatformTest, TheWheelScrollsInLinesAndAFlippedWheelIsTurnedBack) {
    Open();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // Only preciseY is set and the whole-number y stays 0, so the expected 2 must come from the
    // precise field.
    e.wheel.preciseY = 2;
    Feed(e);
    EXPECT_FLOAT_EQ(input().scrollDelta(), 2);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Feed(e);
    // The same amount now counts the other way. The result is -2 and not 0, so the previous
    // frame's scroll was not carried over.
    EXPECT_FLOAT_EQ(input().scrollDelta(), -2);
}
