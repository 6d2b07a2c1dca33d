/*
 * Checks how Input turns queued events into state that holds for a whole frame. Events wait in a
 * queue until World::step applies them; the down and up flags then last for that one frame, while
 * held stays until a release. The tests therefore queue, step and read, in that order. The same
 * rule is checked for mouse buttons, a finger, keys and typed text, and once through the static
 * getters that game code calls during an update. The last tests cover the conversion between keys
 * and their names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// The tests count steps, so the length of one doesn't enter into the expected values.
constexpr float kDt = 1.0f / 60;

// The three flags of one button, compared as a whole so that a single check also catches a flag
// that should have stayed false.
struct PointerState {
    bool down, held, up;
    friend bool operator==(const PointerState&, const PointerState&) = default;
};
// Lets gtest print the flags by name when a comparison fails. It is found by argument lookup, so
// it must stay in the same namespace as PointerState.
std::ostream& operator<<(std::ostream& os, const PointerState& s) {
    return os << "{down " << s.down << ", held " << s.held << ", up " << s.up << "}";
}
PointerState pointer(const Input& in, int button = 0) {
    return {in.getMouseButtonDown(button), in.getMouseButton(button), in.getMouseButtonUp(button)};
}

TEST(InputTest, QueuedEventsShowOnlyFromTheNextFrame) {
    World world;
    Input& in = world.subsystem<Input>();
    in.queuePointerDown({10, 20});
    // Queueing alone changes nothing; code that runs later in the current frame still sees the old
    // state.
    EXPECT_EQ(pointer(in), (PointerState{false, false, false}));
    EXPECT_EQ(in.queuedEventCount(), 1u);
    world.step(kDt);
    EXPECT_EQ(pointer(in), (PointerState{true, true, false}));
    EXPECT_EQ(in.mousePosition(), Vec2(10, 20));
    EXPECT_EQ(in.queuedEventCount(), 0u);
}

TEST(InputTest, PressHoldReleaseAcrossFrames) {
    World world;
    Input& in = world.subsystem<Input>();
    in.queuePointerDown({10, 20});
    world.step(kDt);
    EXPECT_EQ(pointer(in), (PointerState{true, true, false}));
    world.step(kDt);
    EXPECT_EQ(pointer(in), (PointerState{false, true, false}));
    in.queuePointerMove({30, 40});
    world.step(kDt);
    EXPECT_EQ(pointer(in), (PointerState{false, true, false}));
    // The delta is the way since the previous frame: (30, 40) - (10, 20).
    EXPECT_EQ(in.mouseDelta(), Vec2(20, 20));
    in.queuePointerUp({35, 45});
    world.step(kDt);
    EXPECT_EQ(pointer(in), (PointerState{false, false, true}));
    EXPECT_EQ(in.mousePosition(), Vec2(35, 45));
    // The press position keeps the point where the button went down, whatever moves and release
    // follow, so a drag's start can still be read in the frame of the release.
    EXPECT_EQ(in.pressPosition(), Vec2(10, 20));
    world.step(kDt);
    EXPECT_EQ(pointer(in), (PointerState{false, false, false}));
    EXPECT_EQ(in.mousePosition(), Vec2(35, 45));  // the pointer stays where it was released
    EXPECT_EQ(in.mouseDelta(), Vec2(0, 0));
}

// heldBefore presses the button in an earlier frame; events are then queued together and applied
// in one step.
struct SameFrameCase {
    std::string label;
    std::vector<std::string> events;  // "down", "up"
    bool heldBefore;
    PointerState expected;
};

TEST(InputTest, SeveralEventsInOneFrameAreAllVisible) {
    // Down and up are set if such a change happened at all in the frame, while held is the state
    // after the last event. So down, up, down gives all three flags, and the number of presses in
    // the frame can't be read from them. Events that change nothing, such as a press while held,
    // set no flag.
    const std::vector<SameFrameCase> cases = {
        {"press and release", {"down", "up"}, false, {true, false, true}},
        {"release and press again", {"up", "down"}, true, {true, true, true}},
        {"tap then press", {"down", "up", "down"}, false, {true, true, true}},
        {"second press while held is ignored", {"down"}, true, {false, true, false}},
        {"release while not held is ignored", {"up"}, false, {false, false, false}},
    };
    for (const SameFrameCase& c : cases) {
        SCOPED_TRACE(c.label);
        World world;
        Input& in = world.subsystem<Input>();
        if (c.heldBefore) {
            in.queuePointerDown({1, 1});
            // This step uses up the first press, so its down flag can't leak into the case under
            // test.
            world.step(kDt);
        }
        for (const std::string& e : c.events) {
            if (e == "down") in.queuePointerDown({5, 5});
            else in.queuePointerUp({5, 5});
        }
        world.step(kDt);
        EXPECT_EQ(pointer(in), c.expected);
        // With nothing queued, the flags for changes must clear while held carries on.
        world.step(kDt);
        EXPECT_FALSE(in.getMouseButtonDown(0));
        EXPECT_FALSE(in.getMouseButtonUp(0));
        EXPECT_EQ(in.getMouseButton(0), c.expected.held);
    }
}

TEST(InputTest, OtherMouseButtonsAreSeparateAndBadOnesReadFalse) {
    World world;
    Input& in = world.subsystem<Input>();
    in.queuePointerDown({1, 1}, 1);
    // Button 7 doesn't exist. Its event must be dropped without touching other buttons, and
    // reading 7 or -1 gives false instead of reaching outside the stored buttons.
    in.queuePointerDown({1, 1}, 7);
    world.step(kDt);
    EXPECT_EQ(pointer(in, 1), (PointerState{true, true, false}));
    EXPECT_EQ(pointer(in, 0), (PointerState{false, false, false}));
    EXPECT_EQ(pointer(in, 7), (PointerState{false, false, false}));
    EXPECT_EQ(pointer(in, -1), (PointerState{false, false, false}));
}

TEST(InputTest, MouseReportsNoTouches) {
    World world;
    Input& in = world.subsystem<Input>();
    in.queuePointerDown({1, 1});
    world.step(kDt);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, FingerGoesThroughTouchPhases) {
    World world;
    Input& in = world.subsystem<Input>();
    // Needed for touches to be reported; the same press without it gives a count of 0, as the test
    // above shows.
    in.setTouchScreen(true);
    struct Frame {
        std::string label;
        std::vector<std::pair<char, Vec2>> events;  // 'd' down, 'm' move, 'u' up
        int count;
        TouchPhase phase;
        Vec2 delta;
    };
    // The rows are one continuous sequence in one world, so their order matters. Phase and delta
    // compare the pointer with its place at the end of the previous frame: going to (150, 90) and
    // back to (110, 90) nets zero and counts as Stationary, and the lift moves from 110 to 120,
    // hence {10, 0}. A tap within one frame is still reported once, as Ended, and its delta is
    // zero although the previous touch was elsewhere.
    const std::vector<Frame> frames = {
        {"press", {{'d', {100, 100}}}, 1, TouchPhase::Began, {0, 0}},
        {"still", {}, 1, TouchPhase::Stationary, {0, 0}},
        {"move", {{'m', {110, 90}}}, 1, TouchPhase::Moved, {10, -10}},
        {"move back to the same point", {{'m', {150, 90}}, {'m', {110, 90}}}, 1, TouchPhase::Stationary, {0, 0}},
        {"lift", {{'u', {120, 90}}}, 1, TouchPhase::Ended, {10, 0}},
        {"gone", {}, 0, TouchPhase::Began, {0, 0}},
        {"tap in one frame", {{'d', {5, 5}}, {'u', {5, 5}}}, 1, TouchPhase::Ended, {0, 0}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.label);
        for (const auto& [kind, p] : f.events) {
            if (kind == 'd') in.queuePointerDown(p);
            if (kind == 'm') in.queuePointerMove(p);
            if (kind == 'u') in.queuePointerUp(p);
        }
        world.step(kDt);
        ASSERT_EQ(in.touchCount(), f.count);
        // Without a touch there is nothing to compare, so the phase and delta in the "gone" row
        // are only fillers.
        if (f.count == 0) continue;
        const Touch t = in.getTouch(0);
        EXPECT_EQ(t.phase, f.phase);
        EXPECT_EQ(t.deltaPosition, f.delta);
        EXPECT_EQ(t.position, in.mousePosition());
        // An index past the last touch yields an empty touch at the origin.
        EXPECT_EQ(in.getTouch(1).position, Vec2(0, 0));
    }
}

TEST(InputTest, KeysHaveTheSameFrameRules) {
    World world;
    Input& in = world.subsystem<Input>();
    in.queueKey(KeyCode::R, true);
    in.queueKey(KeyCode::R, false);
    in.queueKey(KeyCode::Space, true);
    world.step(kDt);
    // R went down and up within one frame: both changes show, but it isn't held.
    EXPECT_TRUE(in.getKeyDown(KeyCode::R));
    EXPECT_TRUE(in.getKeyUp(KeyCode::R));
    EXPECT_FALSE(in.getKey(KeyCode::R));
    EXPECT_TRUE(in.getKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.getKey(KeyCode::Space));
    EXPECT_TRUE(in.anyKeyDown());
    EXPECT_FALSE(in.getKey(KeyCode::F));
    world.step(kDt);
    EXPECT_FALSE(in.getKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.getKey(KeyCode::Space));
    EXPECT_TRUE(in.anyKey());
    EXPECT_FALSE(in.anyKeyDown());
    in.queueKey(KeyCode::Space, false);
    // None is not a key. Its press must be ignored, or anyKey would stay true after Space is
    // released.
    in.queueKey(KeyCode::None, true);
    world.step(kDt);
    EXPECT_TRUE(in.getKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.anyKey());
    EXPECT_FALSE(in.getKey(KeyCode::None));
}

TEST(InputTest, TypedTextLastsOneFrame) {
    World world;
    Input& in = world.subsystem<Input>();
    // The pieces are joined in the order queued, and the backspace stays in the text as a
    // character for the reader to handle. The A key event between them adds no letter: keys and
    // text are separate channels.
    in.queueText("ab");
    in.queueKey(KeyCode::A, true);
    in.queueText("\bc");
    world.step(kDt);
    EXPECT_EQ(in.inputString(), "ab\bc");
    world.step(kDt);
    EXPECT_EQ(in.inputString(), "");
}

// Reads the static facade from game code during Update.
class Reader : public Behaviour<Reader> {
public:
    std::vector<std::string> seen;
    void update() override {
        // Writes what was seen as one line per frame, for example "down held W 3,4", so that the
        // test can compare whole frames as text.
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "down ";
        if (Input::GetMouseButton(0)) s += "held ";
        if (Input::GetMouseButtonUp(0)) s += "up ";
        if (Input::GetKeyDown(KeyCode::W)) s += "W ";
        const Vec2 p = Input::MousePosition();
        s += std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        seen.push_back(s);
    }
};

TEST(InputTest, StaticFacadeReadsTheCurrentWorld) {
    World world;
    Reader& r = world.createObject("Reader").addComponent<Reader>();
    Input& in = world.subsystem<Input>();
    in.queuePointerDown({3, 4});
    in.queueKey(KeyCode::W, true);
    world.step(kDt);
    world.step(kDt);
    in.queuePointerUp({5, 6});
    world.step(kDt);
    // W is still held in the later frames but is missing from their text, since only its down flag
    // is written.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"down held W 3,4", "held 3,4", "up 5,6"}));
}

TEST(KeyCodeTest, EveryNameParsesBackToItsKey) {
    // Starts at 1, leaving value 0 out of the round trip. The loop runs up to kKeyCodeCount, so a
    // key added within that range is checked without a change here.
    for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        SCOPED_TRACE(std::string(keyCodeName(key)));
        EXPECT_EQ(keyCodeFromName(keyCodeName(key)), key);
    }
}

TEST(KeyCodeTest, AliasesCaseAndUnknownNames) {
    // Case is ignored and a bare digit means the Alpha key. A name must match as a whole: "RR" and
    // "55" begin like valid names but give nothing, and so does "None", so a name never parses to
    // the empty key.
    const std::vector<std::pair<std::string, std::optional<KeyCode>>> cases = {
        {"r", KeyCode::R},          {"f12", KeyCode::F12},      {"5", KeyCode::Alpha5},
        {"Enter", KeyCode::Return}, {"esc", KeyCode::Escape},   {"LEFT", KeyCode::LeftArrow},
        {"space", KeyCode::Space},  {"None", std::nullopt},     {"F13", std::nullopt},
        {"", std::nullopt},         {"RR", std::nullopt},       {"55", std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(keyCodeFromName(name), expected);
    }
}

}  // namespace
