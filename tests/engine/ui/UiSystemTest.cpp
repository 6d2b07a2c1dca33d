/*
 * These tests cover how UiSystem finds widgets and passes input on to them. The fixture builds
 * canvases, boxes and buttons in a World, and each test then takes one of two routes. Direct calls
 * such as raycast, pointerClick and press act at once, while queued input and queued presses wait
 * for the next world.step(). Tests on the second route therefore queue, step and check, in that
 * order. Results are seen through listeners, click counters, and the names of what was hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SoundService.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

class UiSystemTest : public ::testing::Test {
protected:
    UiSystem& ui() { return world.subsystem<UiSystem>(); }

    SceneObject& canvas(const std::string& name, int sortOrder = 0) {
        SceneObject& o = world.createObject(name);
        o.addComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // A box in reference units from the bottom-left corner (the screen is the 1080x1920 reference).
    SceneObject& box(SceneObject& parent, const std::string& name, Rect r) {
        // Nested boxes add up: the rect counts from the parent's bottom-left corner, which is the
        // screen's only for a direct child of a canvas.
        SceneObject& o = world.createObject(name, &parent.transform());
        o.addComponent<RectTransform>().anchorAt({0, 0}, r.size(), r.min());
        return o;
    }
    Image& image(SceneObject& parent, const std::string& name, Rect r) {
        return box(parent, name, r).addComponent<Image>();
    }
    // The listener keeps the pointer, so the counter has to live as long as the button can be
    // clicked.
    Button& button(SceneObject& parent, const std::string& name, Rect r, int* clicks) {
        SceneObject& o = box(parent, name, r);
        o.addComponent<Image>();
        Button& b = o.addComponent<Button>();
        b.onClick.add([clicks] { ++*clicks; });
        return b;
    }
    // Names what lies under the point, topmost first.
    std::vector<std::string> hitNames(Vec2 p) {
        std::vector<std::string> names;
        for (Graphic* g : ui().raycast(p)) names.push_back(g->sceneObject().name());
        return names;
    }

    World world;
};

using Names = std::vector<std::string>;

TEST_F(UiSystemTest, LaterSiblingsAndChildrenAreOnTop) {
    SceneObject& c = canvas("Canvas");
    Image& back = image(c, "Back", {0, 0, 500, 500});
    image(back.sceneObject(), "Child", {0, 0, 100, 100});
    image(c, "Front", {50, 50, 200, 200});
    // All three rects contain (60, 60). The child beats its parent but loses to the parent's later
    // sibling, because a whole subtree is drawn before the next sibling starts.
    EXPECT_EQ(hitNames({60, 60}), (Names{"Front", "Child", "Back"}));
    EXPECT_EQ(hitNames({300, 300}), (Names{"Back"}));
    EXPECT_EQ(hitNames({600, 600}), Names{});
    // Edges count as inside.
    EXPECT_EQ(hitNames({500, 500}), (Names{"Back"}));
}

TEST_F(UiSystemTest, CanvasSortOrderBeatsCreationOrder) {
    SceneObject& high = canvas("High", 5);
    SceneObject& low = canvas("Low", 0);
    SceneObject& lowToo = canvas("LowToo", 0);
    image(high, "HighImage", {0, 0, 100, 100});
    image(low, "LowImage", {0, 0, 100, 100});
    image(lowToo, "LowTooImage", {0, 0, 100, 100});
    // With equal sort orders the canvas created later is on top, so LowToo is hit before Low. The
    // higher order wins although High was created first.
    EXPECT_EQ(hitNames({10, 10}), (Names{"HighImage", "LowTooImage", "LowImage"}));
    high.getComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(hitNames({10, 10}), (Names{"LowTooImage", "LowImage", "HighImage"}));
    // canvases() runs from bottom to top, the reverse of the hit order, so the canvas with order
    // -1 comes first.
    std::vector<Canvas*> order = ui().canvases();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.front()->sceneObject().name(), "High");
}

// Stacks graphics in the same place and switches each off by another means: the object, the
// component, the target flag, or a canvas above it. Only the one left alone may be hit.
TEST_F(UiSystemTest, HiddenDisabledAndNonTargetGraphicsAreNotHit) {
    SceneObject& c = canvas("Canvas");
    Image& bottom = image(c, "Bottom", {0, 0, 100, 100});
    Image& inactive = image(c, "Inactive", {0, 0, 100, 100});
    Image& disabled = image(c, "Disabled", {0, 0, 100, 100});
    Image& noTarget = image(c, "NoTarget", {0, 0, 100, 100});
    SceneObject& group = box(c, "Group", {0, 0, 100, 100});
    group.addComponent<Canvas>().setEnabled(false);  // nested canvas switched off hides its subtree
    image(group, "InHiddenGroup", {0, 0, 100, 100});
    inactive.sceneObject().setActive(false);
    disabled.setEnabled(false);
    noTarget.raycastTarget = false;
    EXPECT_EQ(hitNames({50, 50}), (Names{"Bottom"}));

    group.getComponent<Canvas>()->setEnabled(true);
    // The group was added last, so once its canvas is on again its image lies over the bottom one.
    // The group itself has no graphic and is not listed.
    EXPECT_EQ(hitNames({50, 50}), (Names{"InHiddenGroup", "Bottom"}));
    bottom.sceneObject().setActive(false);
    // The nested canvas is still on, so its image must be hidden by the outer canvas alone: first
    // by the disabled component, then by the inactive object.
    c.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(hitNames({50, 50}), Names{});
    c.getComponent<Canvas>()->setEnabled(true);
    c.setActive(false);
    EXPECT_EQ(hitNames({50, 50}), Names{});
}

TEST_F(UiSystemTest, HitsFollowTheScreenSize) {
    SceneObject& c = canvas("Canvas");
    image(c, "Corner", {0, 0, 100, 100});
    // Half the reference size in both directions makes the 100 unit image 50 pixels wide, so 49
    // hits and 51 misses.
    ui().setScreenSize({540, 960});
    EXPECT_EQ(hitNames({49, 49}), (Names{"Corner"}));
    EXPECT_EQ(hitNames({51, 51}), Names{});
}

TEST_F(UiSystemTest, PointerClickGoesToTheTopmostSelectableOnly) {
    SceneObject& c = canvas("Canvas");
    int clicks = 0;
    Button& b = button(c, "Play", {0, 0, 200, 200}, &clicks);
    image(b.sceneObject(), "Label", {0, 0, 200, 50}).sceneObject().addComponent<Text>();
    image(c, "Blocker", {150, 150, 100, 100});

    EXPECT_TRUE(ui().isPointerOverInteractable({50, 100}));
    EXPECT_TRUE(ui().pointerClick({50, 100}));
    EXPECT_TRUE(ui().pointerClick({50, 20}));  // on the label: it belongs to the button
    EXPECT_EQ(clicks, 2);

    // The blocker covers the button's corner: the press stops there.
    EXPECT_TRUE(ui().isPointerOverUi({180, 180}));
    // The blocker is UI but has no control of its own or above it. It still takes the press
    // instead of letting it through to the button beneath.
    EXPECT_FALSE(ui().isPointerOverInteractable({180, 180}));
    EXPECT_FALSE(ui().pointerClick({180, 180}));
    EXPECT_EQ(clicks, 2);

    b.setInteractable(false);
    // A button that is switched off is still found at the point; only the click is refused. This
    // lets a caller tell a refused press from one on nothing.
    EXPECT_EQ(ui().selectableAt({50, 100}), &b);
    EXPECT_FALSE(ui().isPointerOverInteractable({50, 100}));
    EXPECT_FALSE(ui().pointerClick({50, 100}));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(ui().pointerClick({900, 900}));
}

TEST_F(UiSystemTest, ActiveWidgetsListsWhatIsShownInDrawOrder) {
    SceneObject& front = canvas("Front", 1);
    SceneObject& back = canvas("Back", 0);
    int clicks = 0;
    // Front is created first but has the higher sort order, so its widgets come last. The button's
    // object is listed twice, once for each widget component, in the order they were added.
    button(front, "Ok", {0, 0, 10, 10}, &clicks);
    image(back, "Bg", {0, 0, 10, 10});
    image(back, "Hidden", {0, 0, 10, 10}).sceneObject().setActive(false);
    std::vector<std::string> listed;
    for (Component* w : ui().activeWidgets()) listed.push_back(w->sceneObject().name() + ":" + w->typeInfo().name);
    const Names expected = {"Bg:" + Image::staticTypeInfo().name, "Ok:" + Image::staticTypeInfo().name,
                            "Ok:" + Button::staticTypeInfo().name};
    EXPECT_EQ(listed, expected);
}

TEST_F(UiSystemTest, PressByNameFindsActiveButtonsAndToggles) {
    SceneObject& c = canvas("Canvas");
    int clicks = 0;
    Button& shop = button(c, "Shop", {0, 0, 10, 10}, &clicks);
    // The toggle has no image, so the pointer couldn't hit it, yet a press by name reaches it.
    box(c, "Sound", {0, 0, 10, 10}).addComponent<Toggle>();
    box(c, "Volume", {0, 0, 10, 10}).addComponent<Slider>();
    button(c, "Gone", {0, 0, 10, 10}, &clicks).sceneObject().setActive(false);

    EXPECT_EQ(ui().press("Shop"), UiSystem::PressResult::Clicked);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui().press("Sound"), UiSystem::PressResult::Clicked);
    // A toggle starts switched on, so one press turns it off.
    EXPECT_FALSE(c.findChild("Sound")->getComponent<Toggle>()->isOn());
    // A slider has nothing to press, so its name counts as not found even though the object exists
    // and is active.
    EXPECT_EQ(ui().press("Volume"), UiSystem::PressResult::NotFound);
    EXPECT_EQ(ui().press("Gone"), UiSystem::PressResult::NotFound);
    EXPECT_EQ(ui().press("Nothing"), UiSystem::PressResult::NotFound);
    shop.setInteractable(false);
    // An active button that can't be used has a result of its own, apart from NotFound, and its
    // listeners aren't called.
    EXPECT_EQ(ui().press("Shop"), UiSystem::PressResult::NotInteractable);
    EXPECT_EQ(clicks, 1);
}

// Queued presses wait for the step, run in the order they were queued, and report back once each,
// also when the name isn't found. The second step shows that nothing is left in the queue.
TEST_F(UiSystemTest, QueuedPressRunsDuringTheNextFrame) {
    SceneObject& c = canvas("Canvas");
    int clicks = 0;
    button(c, "Shop", {0, 0, 10, 10}, &clicks);
    std::vector<UiSystem::PressResult> results;
    ui().queuePress("Shop", [&](UiSystem::PressResult r) { results.push_back(r); });
    ui().queuePress("Nope", [&](UiSystem::PressResult r) { results.push_back(r); });
    EXPECT_EQ(clicks, 0);
    world.step(kDt);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(results, (std::vector<UiSystem::PressResult>{UiSystem::PressResult::Clicked,
                                                           UiSystem::PressResult::NotFound}));
    world.step(kDt);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(UiSystemTest, PointerInputClicksWhenReleasedOverThePressedWidget) {
    SceneObject& c = canvas("Canvas");
    int clicks = 0;
    button(c, "Play", {0, 0, 200, 200}, &clicks);
    Input& input = world.subsystem<Input>();

    input.queuePointerDown({50, 50});
    world.step(kDt);
    EXPECT_EQ(clicks, 0);
    // Moving within the button keeps the press alive; what counts is that press and release meet
    // the same widget.
    input.queuePointerMove({150, 150});
    world.step(kDt);
    input.queuePointerUp({150, 150});
    world.step(kDt);
    EXPECT_EQ(clicks, 1);

    // Released away from the button: no click.
    input.queuePointerDown({50, 50});
    world.step(kDt);
    input.queuePointerUp({700, 700});
    world.step(kDt);
    EXPECT_EQ(clicks, 1);

    // Pressed elsewhere, released on the button: no click either.
    input.queuePointerDown({700, 700});
    world.step(kDt);
    input.queuePointerUp({50, 50});
    world.step(kDt);
    EXPECT_EQ(clicks, 1);

    // Press and release within one frame.
    input.queuePointerDown({60, 60});
    input.queuePointerUp({60, 60});
    world.step(kDt);
    EXPECT_EQ(clicks, 2);

    // With routing off, the input still arrives in the world, but the UI no longer turns it into
    // clicks.
    ui().setPointerRouting(false);
    input.queuePointerDown({60, 60});
    input.queuePointerUp({60, 60});
    world.step(kDt);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiSystemTest, SliderFollowsThePointerWhileHeld) {
    SceneObject& c = canvas("Canvas");
    SceneObject& o = box(c, "Speed", {100, 100, 400, 50});
    o.addComponent<Image>();
    Slider& s = o.addComponent<Slider>();
    s.setMaxValue(10);
    std::vector<float> events;
    s.onValueChanged.add([&](float v) { events.push_back(v); });
    Input& input = world.subsystem<Input>();

    // (200 - 100) / 400 = 0.25 of the range 0 to 10 gives 2.5.
    input.queuePointerDown({200, 120});  // a quarter of the way along
    world.step(kDt);
    EXPECT_FLOAT_EQ(s.value(), 2.5f);
    input.queuePointerMove({900, 800});  // far off the slider: clamps
    world.step(kDt);
    EXPECT_FLOAT_EQ(s.value(), 10);
    // The value stays the same, so no event may be sent. The list compared below would otherwise
    // have a fourth entry.
    world.step(kDt);  // held still: nothing new
    // The release position counts as well: (300 - 100) / 400 * 10 = 5.
    input.queuePointerUp({300, 120});
    world.step(kDt);
    EXPECT_FLOAT_EQ(s.value(), 5);
    EXPECT_EQ(events, (std::vector<float>{2.5f, 10, 5}));

    s.setInteractable(false);
    // The left end would set the value to 0, so a value still at 5 shows that the press was
    // ignored.
    input.queuePointerDown({100, 120});
    world.step(kDt);
    EXPECT_FLOAT_EQ(s.value(), 5);
}

TEST_F(UiSystemTest, ClickingElsewhereEndsTheEditOfAFocusedField) {
    SceneObject& c = canvas("Canvas");
    SceneObject& o = box(c, "Amount", {0, 0, 300, 60});
    o.addComponent<Image>();
    InputField& field = o.addComponent<InputField>();
    field.contentType = InputField::ContentType::IntegerNumber;
    std::vector<std::string> ended;
    field.onEndEdit.add([&](const std::string& t) { ended.push_back(t); });

    EXPECT_TRUE(ui().pointerClick({10, 10}));
    EXPECT_EQ(ui().focusedInputField(), &field);
    // An integer field drops the letter and keeps "12".
    field.typeText("12x");
    // The click hits nothing and returns false, yet it still takes the focus away, and that sends
    // the end-of-edit event with the final text.
    EXPECT_FALSE(ui().pointerClick({800, 800}));
    EXPECT_EQ(ui().focusedInputField(), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"12"}));
}

TEST_F(UiSystemTest, TypedTextGoesToTheFocusedFieldOnly) {
    SceneObject& c = canvas("Canvas");
    SceneObject& o = box(c, "Amount", {0, 0, 300, 60});
    o.addComponent<Image>();
    InputField& field = o.addComponent<InputField>();
    field.contentType = InputField::ContentType::DecimalNumber;
    std::vector<std::string> ended;
    field.onEndEdit.add([&](const std::string& t) { ended.push_back(t); });
    Input& input = world.subsystem<Input>();

    input.queueText("5");  // not focused yet
    world.step(kDt);
    EXPECT_EQ(field.text(), "");

    input.queuePointerDown({10, 10});
    input.queuePointerUp({10, 10});
    world.step(kDt);
    ASSERT_EQ(ui().focusedInputField(), &field);
    // The x is dropped, leaving "1.5". The next text adds 7, the backspace removes it and the 2
    // follows: "1.52". Text queued in several parts within one frame is applied in order.
    input.queueText("1.5x");
    input.queueText("7\b2");
    world.step(kDt);
    EXPECT_EQ(field.text(), "1.52");
    // Typing alone sends no end-of-edit event.
    EXPECT_TRUE(ended.empty());
    input.queueText("\n9");  // return ends the edit; later characters go nowhere
    world.step(kDt);
    EXPECT_EQ(ended, (std::vector<std::string>{"1.52"}));
    EXPECT_EQ(field.text(), "1.52");
    EXPECT_EQ(ui().focusedInputField(), nullptr);
}

// Game code that reads keys in Update and LateUpdate, as debug and screenshot keys do.
class KeyWatcher : public Behaviour<KeyWatcher> {
public:
    std::vector<std::string> seen;
    void update() override { look("update"); }
    void lateUpdate() override { look("late"); }

private:
    // Looks in both phases, since a key kept from update could still show up in lateUpdate. For
    // each key it notes going down before coming up.
    void look(const std::string& phase) {
        for (KeyCode k : {KeyCode::Alpha4, KeyCode::Return, KeyCode::F12}) {
            if (Input::GetKeyDown(k)) seen.push_back(phase + " down " + std::string(keyCodeName(k)));
            if (Input::GetKeyUp(k)) seen.push_back(phase + " up " + std::string(keyCodeName(k)));
        }
    }
};

TEST_F(UiSystemTest, KeysTypedIntoAFocusedFieldReachOnlyTheField) {
    SceneObject& c = canvas("Canvas");
    SceneObject& o = box(c, "Level", {0, 0, 300, 60});
    o.addComponent<Image>();
    InputField& field = o.addComponent<InputField>();
    field.contentType = InputField::ContentType::IntegerNumber;
    KeyWatcher& watcher = world.createObject("Watcher").addComponent<KeyWatcher>();
    Input& input = world.subsystem<Input>();
    // Presses the key together with its text in one frame and releases it in the next, so a key
    // the game can see leaves four entries: down in both phases, then up in both.
    auto type = [&](KeyCode key, const std::string& text) {
        input.queueKey(key, true);
        input.queueText(text);
        world.step(kDt);
        input.queueKey(key, false);
        world.step(kDt);
    };

    input.queuePointerDown({10, 10});
    input.queuePointerUp({10, 10});
    world.step(kDt);
    ASSERT_EQ(ui().focusedInputField(), &field);
    type(KeyCode::Alpha4, "4");
    type(KeyCode::F12, "");  // the screenshot key, while typing
    input.queueKey(KeyCode::F12, true);  // held across the end of the edit: still the field's
    type(KeyCode::Return, "\n");         // ends the edit in the frame it goes down
    EXPECT_EQ(field.text(), "4");
    EXPECT_EQ(ui().focusedInputField(), nullptr);
    // The release comes after the edit has ended, but the key went down while the field had the
    // focus, so the release must not reach the game either.
    input.queueKey(KeyCode::F12, false);
    world.step(kDt);
    EXPECT_TRUE(watcher.seen.empty()) << ::testing::PrintToString(watcher.seen);

    // With no field focused the same keys are the game's again.
    type(KeyCode::F12, "");
    type(KeyCode::Alpha4, "4");
    // The field has lost the focus, so the second 4 isn't added to its text.
    EXPECT_EQ(field.text(), "4");
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"update down F12", "late down F12", "update up F12",
                                                      "late up F12", "update down Alpha4", "late down Alpha4",
                                                      "update up Alpha4", "late up Alpha4"}));
}

TEST_F(UiSystemTest, DestroyedCanvasLeavesTheUi) {
    SceneObject& c = canvas("Canvas");
    image(c, "Img", {0, 0, 100, 100});
    EXPECT_EQ(ui().canvases().size(), 1u);
    world.destroy(c);
    world.step(kDt);
    // The canvas must be gone from the list after the step, so that neither the listing nor a
    // raycast touches a destroyed object.
    EXPECT_TRUE(ui().canvases().empty());
    EXPECT_TRUE(ui().raycast({10, 10}).empty());
}

}  // namespace

// Counts what the sound service asks its device to play.
class CountingAudio : public NullAudioDevice {
public:
    // Reports itself as a real device; the play count comes from NullAudioDevice.
    bool isNull() const override { return false; }
};

TEST_F(UiSystemTest, AClickAndAPressOnWhatCannotBeUsedNowRaiseTheirCues) {
    CountingAudio device;
    SoundService& sound = SoundService::Of(world);
    sound.setDevice(&device);
    // 441 samples at 44100 per second make a tick of 10 milliseconds.
    audio::SampleBuffer tick{44100, std::vector<float>(441, 0.1f)};
    CueSettings quick;
    // The presses follow one another with no step between them, so a minimum gap could swallow the
    // later cues.
    quick.minGap = 0;
    sound.addCue("click", quick, {tick});
    sound.addCue("refused", quick, {tick});
    SceneObject& c = canvas("Canvas");
    int clicks = 0;
    Button& b = button(c, "Buy", {0, 0, 200, 200}, &clicks);
    b.refusedSound = "refused";
    EXPECT_TRUE(ui().pointerClick({50, 100}));
    EXPECT_EQ(device.playCount(), 0) << "a button without a click cue is silent";
    b.clickSound = "click";
    EXPECT_TRUE(ui().pointerClick({50, 100}));
    EXPECT_EQ(device.playCount(), 1);
    b.setInteractable(false);
    EXPECT_FALSE(ui().pointerClick({50, 100}));
    // The refused press plays the second cue but doesn't call the listener, so the count of clicks
    // stays at 2.
    EXPECT_EQ(device.playCount(), 2) << "the refused press answers";
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(ui().pointerClick({900, 900}));
    EXPECT_EQ(device.playCount(), 2) << "a press on nothing is silent";
    // Two cues reached the device: one from the click with a sound and one from the refused press.
    EXPECT_EQ(sound.counts().played, 2u);
}
