/*
 * Checks how SliderBinder ties a slider to its caption and value labels: the text formats, pushing
 * in a value, finding the slider and setting up a whole row. BoundSlider feeds the slider's change
 * event back into ValueChange, so a value passes from UpdateGivenValue or Init to the slider and
 * from there to the label. The event comes only when the slider's value really changes, which the
 * changes counter makes visible. Two tests build their row without this wiring and so see what the
 * binder does by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/tools/SliderBinder.h"
#include "tests/game/data/CommaDecimalLocale.h"

namespace {

struct FormatCase {
    float value;
    const char* twoDecimals;
    const char* oneDecimal;
};

const std::vector<FormatCase> kFormats = {
    {5, "05.00", "5.0"},          {123.456f, "123.46", "123.5"}, {0, "00.00", "0.0"},
    {7, "07.00", "7.0"},          {0.5f, "00.50", "0.5"},        {10, "10.00", "10.0"},
    {99.999f, "100.00", "100.0"}, {-5, "-05.00", "-5.0"},        {-0.001f, "00.00", "0.0"},
    {12345.5f, "12345.50", "12345.5"},
};

// A slider object with its binder and two labels, the way the pages are built.
struct BoundSlider {
    explicit BoundSlider(engine::World& world) {
        engine::SceneObject& row = world.createObject("Row");
        slider = &row.addComponent<engine::Slider>();
        slider->setMaxValue(100);
        binder = &row.addComponent<SliderBinder>();
        binder->nameText = &world.createObject("Name", &row.transform()).addComponent<engine::Text>();
        binder->valueText = &world.createObject("Value", &row.transform()).addComponent<engine::Text>();
        // The handler captures this, so a BoundSlider must not be copied or moved and has to live
        // as long as its slider can change.
        slider->onValueChanged.add([this](float v) {
            ++changes;
            binder->ValueChange(v);
        });
    }
    std::string shown() const { return binder->valueText->text(); }

    engine::Slider* slider = nullptr;
    SliderBinder* binder = nullptr;
    int changes = 0;
};

}  // namespace

TEST(SliderBinder, FormatsWithTwoIntegerDigitsAndTwoDecimalsOrOneDecimal) {
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SliderBinder::FormatTwoDecimals(c.value), c.twoDecimals);
        EXPECT_EQ(SliderBinder::FormatOneDecimal(c.value), c.oneDecimal);
    }
}

TEST(SliderBinder, FormatsWithAPointUnderACommaLocale) {
    // The locale object has to stay alive through the loop. The expected texts are the same as
    // before, so 5 must still read 05.00 and not 05,00.
    CommaDecimalLocale comma;
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SliderBinder::FormatTwoDecimals(c.value), c.twoDecimals);
        EXPECT_EQ(SliderBinder::FormatOneDecimal(c.value), c.oneDecimal);
    }
}

TEST(SliderBinder, UpdateGivenValueMovesTheSliderShowsTheValueAndCallsBack) {
    engine::World world;
    BoundSlider s(world);
    std::vector<float> calls;
    s.binder->changeValue = [&](float v) { calls.push_back(v); };

    s.binder->UpdateGivenValue(7);
    EXPECT_EQ(s.slider->value(), 7.f);
    EXPECT_EQ(s.shown(), "07.00");
    // One push causes one event, although the value goes through both the slider and the binder:
    // the handler's ValueChange must not set off another change.
    EXPECT_EQ(s.changes, 1);
    EXPECT_EQ(calls, std::vector<float>{7});

    // The value the slider already has: no change event, so no bound handler runs.
    s.binder->UpdateGivenValue(7);
    EXPECT_EQ(s.changes, 1);
    EXPECT_EQ(s.shown(), "07.00");
}

TEST(SliderBinder, FindsTheSliderInItsChildrenWhenNotSet) {
    engine::World world;
    engine::SceneObject& row = world.createObject("Row");
    auto& binder = row.addComponent<SliderBinder>();
    engine::SceneObject& child = world.createObject("Track", &row.transform());
    // The child is hidden before the search, so a lookup that skips inactive objects would find no
    // slider here.
    child.setActive(false);  // pages are hidden most of the time
    auto& slider = child.addComponent<engine::Slider>();
    slider.setMaxValue(50);

    binder.UpdateGivenValue(12.5f);
    // The slider that was found is also stored in the binder's own field. This test sets no
    // labels, so the push has to work without them.
    EXPECT_EQ(binder.slider.get(), &slider);
    EXPECT_EQ(slider.value(), 12.5f);
}

TEST(SliderBinder, InitSetsCaptionRangeValueAndCallback) {
    engine::World world;
    BoundSlider s(world);
    float last = -1;
    // The range must be applied before the value. The fixture's maximum is 100, so setting 250
    // first would stop at 100. The -1 in last lies outside the new range and shows that the
    // callback has not run.
    s.binder->Init("Speed", 250, {100, 300}, [&](float v) { last = v; });
    EXPECT_EQ(s.binder->nameText->text(), "Speed");
    EXPECT_EQ(s.slider->minValue(), 100.f);
    EXPECT_EQ(s.slider->maxValue(), 300.f);
    EXPECT_EQ(s.slider->value(), 250.f);
    EXPECT_EQ(s.changes, 2);  // the minimum clamps 0 up to 100, then the value moves to 250
    EXPECT_EQ(s.shown(), "250.00");  // the slider's own change event has the last word
    EXPECT_EQ(last, -1.f);    // Init stores the callback; only UpdateGivenValue calls it
    s.binder->UpdateGivenValue(120);
    EXPECT_EQ(last, 120.f);
}

TEST(SliderBinder, InitShowsOneDecimalWhenTheSliderDoesNotMove) {
    engine::World world;
    engine::SceneObject& row = world.createObject("Row");
    auto& slider = row.addComponent<engine::Slider>();
    slider.setMaxValue(10);
    // The slider already stands at 5 in a range of 0 to 10, so Init changes nothing and no event
    // follows. The one-decimal text that Init writes itself then stays, whereas in the test above
    // the event replaced it with two decimals.
    slider.setValue(5);
    auto& binder = row.addComponent<SliderBinder>();
    binder.valueText = &world.createObject("Value", &row.transform()).addComponent<engine::Text>();
    binder.Init("Level", 5, {0, 10}, nullptr);
    EXPECT_EQ(binder.valueText->text(), "5.0");
    EXPECT_EQ(binder.slider.get(), &slider);
}
