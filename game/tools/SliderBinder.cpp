/*
 * Keeps a slider and its caption and value labels in step. Both number formats come from one
 * fixed-point routine, and the slider is looked up only when a method first needs it. The slider
 * and either label may be absent: the missing one is skipped and the other steps still run.
 */
#include "game/tools/SliderBinder.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"

namespace {

// Fixed-point text independent of the process locale (a comma locale must not turn 5.00 into 5,00).
std::string Fixed(float value, int decimals, int minIntegerDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The largest float has 39 integer digits, so with a point and two decimals the text always
    // fits and the result's error code needs no check.
    char buffer[64];
    const double magnitude = std::fabs(static_cast<double>(value));
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    std::string digits(buffer, result.ptr);
    const std::size_t point = digits.find('.');
    const std::size_t integerDigits = point == std::string::npos ? digits.size() : point;
    // Only the digits before the point are padded, and the sign is added later, so it does not
    // count: 5 becomes "05.00" and -5 becomes "-05.00".
    if (static_cast<int>(integerDigits) < minIntegerDigits)
        digits.insert(0, static_cast<std::size_t>(minIntegerDigits) - integerDigits, '0');
    // A value that rounds to zero shows no sign.
    const bool allZero = digits.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !allZero) ? "-" + digits : digits;
}

}  // namespace

std::string SliderBinder::FormatTwoDecimals(float value) { return Fixed(value, 2, 2); }
std::string SliderBinder::FormatOneDecimal(float value) { return Fixed(value, 1, 1); }

engine::Slider* SliderBinder::FindSlider() {
    // A search that finds nothing is not remembered, so the next call searches again.
    if (!slider) slider = sceneObject().getComponentInChildren<engine::Slider>(true);
    return slider.get();
}

void SliderBinder::ShowValue(const std::string& text) {
    if (engine::Text* label = valueText.get()) label->setText(text);
}

void SliderBinder::Init(const std::string& name, float initValue, engine::Vec2 range,
                        std::function<void(float)> change) {
    engine::Slider* s = FindSlider();
    changeValue = std::move(change);
    if (engine::Text* caption = nameText.get()) caption->setText(name);
    ShowValue(FormatOneDecimal(initValue));
    if (!s) return;
    // The limits go in before the value, so that the value meets the new range and not the old
    // one.
    s->setMinValue(range.x);
    s->setMaxValue(range.y);
    s->setValue(initValue);
}

void SliderBinder::UpdateGivenValue(float value) {
    if (engine::Slider* s = FindSlider()) s->setValue(value);
    // The label and the callback get the value as passed in, not one read back from the slider.
    ShowValue(FormatTwoDecimals(value));
    if (changeValue) changeValue(value);
}

void SliderBinder::ValueChange(float value) { ShowValue(FormatTwoDecimals(value)); }
void SliderBinder::ValueChange1(float value) { ShowValue(FormatTwoDecimals(value)); }

void SliderBinder::remapRefs(const engine::CloneMap& map) {
    map.remap(slider);
    map.remap(nameText);
    map.remap(valueText);
}
