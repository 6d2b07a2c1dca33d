#pragma once
// A labelled slider: sits on the slider's object and shows the slider's value as text. The pages bind the
// slider's change event to ValueChange (the text) and to their own handlers (the value).
#include <functional>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class SliderBinder : public engine::Behaviour<SliderBinder> {
public:
    // The slider on this object or below it; found on first use when not set.
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> valueText;
    // Optional; only Init sets it.
    std::function<void(float)> changeValue;

    // Caption, range and starting value of a slider made from code; the value shows with one decimal.
    void Init(const std::string& name, float initValue, engine::Vec2 range, std::function<void(float)> changeValue);
    // Moves the slider (its change event runs when the value differs), shows the value and hands it to
    // changeValue.
    void UpdateGivenValue(float value);
    // Show the value as text; ValueChange is for the slider's own change event, ValueChange1 for the
    // tuning panel.
    void ValueChange(float value);
    void ValueChange1(float value);

    void remapRefs(const engine::CloneMap& map) override;

    // The slider: `slider`, or the first one among the children (then kept there).
    engine::Slider* FindSlider();

    // At least two integer digits and exactly two decimals: 5 -> "05.00", 123.456 -> "123.46".
    static std::string FormatTwoDecimals(float value);
    // One decimal: 5 -> "5.0".
    static std::string FormatOneDecimal(float value);

private:
    void ShowValue(const std::string& text);
};
