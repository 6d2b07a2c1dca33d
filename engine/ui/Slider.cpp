/*
 * Every change of the stored value passes through set, which clamps it and stops if nothing
 * changed. Pointer positions become a 0 to 1 fraction along the direction's axis of the rect, then
 * a value by way of setNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::clampValue(float v) const {
    // std::clamp would let NaN through, and since NaN differs from itself, set would store it and
    // notify on each call.
    if (std::isnan(v)) v = minValue_;
    // minValue_ may lie above maxValue_, but std::clamp needs ordered bounds.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    // Rounding may step outside a range with fractional ends; the range wins.
    if (wholeNumbers_) v = std::clamp(std::round(v), lo, hi);
    return v;
}

void Slider::set(float v, bool notify) {
    const float next = clampValue(v);
    if (next == value_) return;
    // Stored before the event, so handlers that read value() see the new value.
    value_ = next;
    if (notify) onValueChanged.raise(value_);
}

void Slider::setMinValue(float v) {
    if (std::isnan(v) || v == minValue_) return;
    minValue_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    if (std::isnan(v) || v == maxValue_) return;
    maxValue_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    if (on == wholeNumbers_) return;
    wholeNumbers_ = on;
    set(value_, true);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
    const float range = maxValue_ - minValue_;
    if (range == 0) return 0;
    // This also holds for a reversed range: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue_) / range, 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::pointerDown(Vec2 screenPoint, Vec2 screenSize) { pointerDrag(screenPoint, screenSize); }

void Slider::pointerDrag(Vec2 screenPoint, Vec2 screenSize) {
    if (!isInteractable()) return;
    const Rect r = screenRect(screenSize);
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0) return;
    float t = horizontal ? (screenPoint.x - r.x) / extent : (screenPoint.y - r.y) / extent;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

}  // namespace engine
