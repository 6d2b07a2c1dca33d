#pragma once
// A value between minValue and maxValue picked along the slider's rect. The value is always clamped to the
// range (and rounded when wholeNumbers is on); onValueChanged is raised only when the stored value changes.
// Changing the range or wholeNumbers re-applies the rules to the current value (and may notify).
#include "engine/core/Event.h"
#include "engine/ui/DerivedBehaviour.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public DerivedBehaviour<Slider, Selectable> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0..1 across the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    // A press or drag on the slider moves the value to the pointer (when interactable).
    void pointerDown(Vec2 screenPoint, Vec2 screenSize) override;
    void pointerDrag(Vec2 screenPoint, Vec2 screenSize) override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine
