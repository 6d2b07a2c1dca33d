/*
 * Drives the slider, toggle, button, input field, image and text widgets through their public
 * setters and click calls, and checks both the value kept and the events sent. Tests build a
 * World, add the widget to an object in it, and hook a listener that records into a local
 * variable, so a silent change shows up as a missing entry. Behaviour with many inputs is written
 * as a table, with SCOPED_TRACE naming the failing row. No frame is stepped: effects are expected
 * as soon as the call returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// NaN compares false with both ends of a range, so a clamp made of plain comparisons would let it
// through. The slider and image tables therefore give it a row of its own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct SliderCase {
    std::string label;
    float min, max;
    bool whole;
    float start;   // set without notify
    float set;     // then set with notify
    float expected;
    bool notified;
};

// A row's outcome depends on the value held after the silent start, not on the number asked for.
// With range 0 to 1 and start 1, setting 2 clamps to 1, equals the held value and sends nothing;
// from start 0 the same call sends one event carrying 1.
TEST(SliderTest, ValueIsClampedAndChangesAloneNotify) {
    const std::vector<SliderCase> cases = {
        {"inside the range", 0, 1, false, 0, 0.5f, 0.5f, true},
        {"same value again", 0, 1, false, 0.5f, 0.5f, 0.5f, false},
        {"above the range", 0, 1, false, 0, 2, 1, true},
        {"above the range while at max", 0, 1, false, 1, 2, 1, false},
        {"below the range while at min", 0, 1, false, 0, -3, 0, false},
        {"whole numbers round down", 0, 10, true, 0, 3.4f, 3, true},
        {"whole numbers, rounds to the current value", 0, 10, true, 3, 3.4f, 3, false},
        {"whole numbers round up", 0, 10, true, 3, 3.6f, 4, true},
        {"start below a raised minimum is clamped", 5, 10, false, 0, 5, 5, false},
        {"NaN goes to the minimum", 0, 1, false, 0.5f, kNaN, 0, true},
        {"reversed range clamps between the ends", 10, 0, false, 5, 20, 10, true},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.label);
        World world;
        Slider& s = world.createObject("Slider").addComponent<Slider>();
        s.setMinValue(c.min);
        s.setMaxValue(c.max);
        s.setWholeNumbers(c.whole);
        // The range and rounding come first, so the start value is already clamped by them: with 5
        // to 10 a start of 0 becomes 5, and setting 5 is then no change. The listener is added
        // after this, so setup can't leave events in the list.
        s.setValueWithoutNotify(c.start);
        std::vector<float> events;
        s.onValueChanged.add([&](float v) { events.push_back(v); });
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected);
        // A fatal check, because events[0] below must not be read from an empty list.
        ASSERT_EQ(events.size(), c.notified ? 1u : 0u);
        if (c.notified) {
            EXPECT_FLOAT_EQ(events[0], c.expected);
        }
    }
}

// The value 40 is pulled up to 50 by the new minimum, which is the single event. A maximum of 60
// leaves 50 inside, and a maximum of 45 makes the ends 50 and 45, where 50 is still an end. The
// silent 47 lies between those reversed ends and is kept as given.
TEST(SliderTest, RangeChangesReclampTheValueAndNotifyOnce) {
    World world;
    Slider& s = world.createObject("Slider").addComponent<Slider>();
    s.setMaxValue(100);
    s.setValue(40);
    std::vector<float> events;
    s.onValueChanged.add([&](float v) { events.push_back(v); });
    s.setMinValue(50);
    EXPECT_EQ(s.value(), 50);
    s.setMaxValue(60);  // value still inside: no event
    s.setMaxValue(45);  // max below min: the value stays between the two ends
    EXPECT_EQ(s.value(), 50);
    EXPECT_EQ(events, (std::vector<float>{50}));
    s.setValueWithoutNotify(47);
    EXPECT_EQ(s.value(), 47);
    EXPECT_EQ(events.size(), 1u);
}

// A quarter of the way from 10 to 20 is 10 + 0.25 * 10 = 12.5, and reading it back gives 0.25. A
// normalized 3 stops at the maximum. With both ends at 10 the span is zero, and the result must be
// 0 and not the NaN of 0 / 0.
TEST(SliderTest, NormalizedValueMapsOntoTheRange) {
    World world;
    Slider& s = world.createObject("Slider").addComponent<Slider>();
    s.setMinValue(10);
    s.setMaxValue(20);
    s.setNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(s.value(), 12.5f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.25f);
    s.setNormalizedValue(3);
    EXPECT_FLOAT_EQ(s.value(), 20);
    s.setMaxValue(10);  // empty range
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0);
}

// A new toggle starts on, so setting it on is no change. The two recorded false values come from
// setIsOn(false) and from the click; the silent switch back to on between them leaves no entry.
TEST(ToggleTest, NotifiesOnlyOnChange) {
    World world;
    Toggle& t = world.createObject("Toggle").addComponent<Toggle>();
    std::vector<bool> events;
    t.onValueChanged.add([&](bool on) { events.push_back(on); });
    t.setIsOn(true);  // already on
    EXPECT_TRUE(events.empty());
    t.setIsOn(false);
    t.setIsOnWithoutNotify(true);
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.click());
    EXPECT_EQ(events, (std::vector<bool>{false, false}));
    EXPECT_FALSE(t.isOn());
}

// Interactable is restored before the object is deactivated, so each refused click has exactly one
// cause.
TEST(ToggleTest, ClickDoesNothingWhenNotInteractableOrInactive) {
    World world;
    SceneObject& o = world.createObject("Toggle");
    Toggle& t = o.addComponent<Toggle>();
    int events = 0;
    t.onValueChanged.add([&](bool) { ++events; });
    t.setInteractable(false);
    EXPECT_FALSE(t.click());
    t.setInteractable(true);
    o.setActive(false);
    EXPECT_FALSE(t.click());
    EXPECT_TRUE(t.isOn());
    EXPECT_EQ(events, 0);
}

// The three conditions are switched off one at a time, with the others on, so a refusal can't be
// credited to the wrong one. The final click runs with all three on and proves the listener was
// connected all along.
TEST(ButtonTest, ClickFiresOnlyWhenInteractableActiveAndEnabled) {
    World world;
    SceneObject& o = world.createObject("Button");
    Button& b = o.addComponent<Button>();
    int clicks = 0;
    b.onClick.add([&] { ++clicks; });

    b.setInteractable(false);
    EXPECT_FALSE(b.click());
    EXPECT_FALSE(b.isInteractable());
    b.setInteractable(true);
    b.setEnabled(false);
    EXPECT_FALSE(b.click());
    b.setEnabled(true);
    o.setActive(false);
    EXPECT_FALSE(b.click());
    EXPECT_EQ(clicks, 0);

    o.setActive(true);
    EXPECT_TRUE(b.click());
    EXPECT_EQ(clicks, 1);
}

// The template's button is made non-interactable so that the copied setting differs from what a
// click needs. The copy is then enabled and clicked: the click succeeds, yet the counter stays 0
// because the listener belongs to the template's button alone.
TEST(ButtonTest, CloneKeepsSettingsButNotListeners) {
    World world;
    SceneObject& tmpl = world.createTemplate("Button");
    Button& b = tmpl.addComponent<Button>();
    b.setInteractable(false);
    int clicks = 0;
    b.onClick.add([&] { ++clicks; });
    Slider& s = tmpl.addComponent<Slider>();
    s.setValueWithoutNotify(0.3f);

    SceneObject& copy = world.instantiate(tmpl);
    Button* cb = copy.getComponent<Button>();
    ASSERT_NE(cb, nullptr);
    EXPECT_NE(cb, &b);
    EXPECT_FALSE(cb->interactable());
    EXPECT_EQ(cb->typeInfo().name, Button::staticTypeInfo().name);
    EXPECT_NE(cb->typeInfo().name.find("Button"), std::string::npos);
    cb->setInteractable(true);
    EXPECT_TRUE(cb->click());
    EXPECT_EQ(clicks, 0);
    ASSERT_NE(copy.getComponent<Slider>(), nullptr);
    EXPECT_FLOAT_EQ(copy.getComponent<Slider>()->value(), 0.3f);
}

// A limit of 0 means no limit: the first row keeps all seven characters.
struct FilterCase {
    std::string label;
    InputField::ContentType type;
    int limit;
    std::string typed;
    std::string expected;
};

// Characters are judged one by one against the text accepted so far, and a rejected one is skipped
// without ending the input. For an integer, "-12a3-" keeps the leading minus, 1, 2 and 3, and
// drops the letter and the late minus, giving "-123".
TEST(InputFieldTest, TypedCharactersPassTheContentFilter) {
    using CT = InputField::ContentType;
    const std::vector<FilterCase> cases = {
        {"standard takes printable text", CT::Standard, 0, "ab 1.-Z", "ab 1.-Z"},
        {"standard drops control characters", CT::Standard, 0, "a\nb\tc", "abc"},
        {"integer: digits and a leading minus", CT::IntegerNumber, 0, "-12a3-", "-123"},
        {"integer: minus only first", CT::IntegerNumber, 0, "1-2", "12"},
        {"integer: no decimal point", CT::IntegerNumber, 0, "3.5", "35"},
        {"decimal: one point", CT::DecimalNumber, 0, "-1.5.2x", "-1.52"},
        {"decimal: may start with the point", CT::DecimalNumber, 0, ".5", ".5"},
        {"decimal: no exponent or comma", CT::DecimalNumber, 0, "1e5,0", "150"},
        {"character limit", CT::Standard, 3, "12345", "123"},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.label);
        World world;
        InputField& f = world.createObject("Field").addComponent<InputField>();
        f.contentType = c.type;
        f.characterLimit = c.limit;
        std::vector<std::string> changes;
        f.onValueChanged.add([&](const std::string& t) { changes.push_back(t); });
        const int taken = f.typeText(c.typed);
        EXPECT_EQ(f.text(), c.expected);
        // typeText returns how many characters were accepted, and each accepted one sends its own
        // change event. So the result length, the count and the number of events agree: "-123"
        // gives 4 for all three.
        EXPECT_EQ(taken, static_cast<int>(c.expected.size()));
        ASSERT_EQ(changes.size(), c.expected.size());
        if (!changes.empty()) {
            EXPECT_EQ(changes.back(), c.expected);
        }
    }
}

// endEdit reports the text only while the field has focus, and it drops the focus, so a second
// call is silent. Typing "42" and one backspace leaves "4", the text reported.
TEST(InputFieldTest, EditingNeedsAnInteractableFieldAndEndEditNeedsFocus) {
    World world;
    InputField& f = world.createObject("Field").addComponent<InputField>();
    std::vector<std::string> ended;
    f.onEndEdit.add([&](const std::string& t) { ended.push_back(t); });
    f.setInteractable(false);
    EXPECT_FALSE(f.typeCharacter('a'));
    EXPECT_FALSE(f.click());
    f.setInteractable(true);
    f.endEdit();  // not focused
    EXPECT_TRUE(ended.empty());

    EXPECT_TRUE(f.click());
    EXPECT_TRUE(f.isFocused());
    f.typeText("42");
    EXPECT_TRUE(f.backspace());
    f.endEdit();
    EXPECT_FALSE(f.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"4"}));
    f.endEdit();
    EXPECT_EQ(ended.size(), 1u);
}

TEST(InputFieldTest, SetTextNotifiesOnlyOnChange) {
    World world;
    InputField& f = world.createObject("Field").addComponent<InputField>();
    int changes = 0;
    f.onValueChanged.add([&](const std::string&) { ++changes; });
    f.setText("7");
    f.setText("7");
    f.setTextWithoutNotify("8");
    EXPECT_EQ(f.text(), "8");
    EXPECT_EQ(changes, 1);
}

// One image serves all rows, so the order matters: NaN follows the row that left the fill at 1,
// and the 0 expected shows that NaN is stored as empty and not ignored.
TEST(ImageTest, FillAmountIsClamped) {
    const std::vector<std::pair<float, float>> cases = {{-1, 0}, {0.3f, 0.3f}, {2, 1}, {kNaN, 0}, {1, 1}};
    World world;
    Image& image = world.createObject("Image").addComponent<Image>();
    for (const auto& [given, expected] : cases) {
        SCOPED_TRACE(given);
        image.setFillAmount(given);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected);
    }
}

TEST(TextTest, HoldsItsText) {
    World world;
    Text& t = world.createObject("Label").addComponent<Text>();
    t.setText("1.50K");
    EXPECT_EQ(t.text(), "1.50K");
    EXPECT_TRUE(t.raycastTarget);
}

}  // namespace
