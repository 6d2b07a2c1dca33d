#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DynamicResolution::scale(float ceiling) const {
    const float top = std::max(ceiling, settings_.floor);
    return scale_ < 0 ? top : std::clamp(scale_, settings_.floor, top);
}

void DynamicResolution::reset() { *this = DynamicResolution(settings_); }

float DynamicResolution::onFrame(double now, double busySeconds, double periodSeconds, float ceiling) {
    const float top = std::max(ceiling, settings_.floor);
    float current = scale(ceiling);
    if (periodSeconds <= 0) return current;
    // The first frames upload meshes and build shaders: the loop's own pace shows only after them.
    if (firstFrame_ < 0) firstFrame_ = now;
    if (now < settledAt_ || now - firstFrame_ < settings_.warmUp) return current;
    if (windowStart_ < 0) windowStart_ = now;
    loads_.push_back(std::max(0.0, busySeconds) / periodSeconds);
    if (now - windowStart_ < settings_.window || loads_.size() < 3) return current;

    // The median frame of the window: a few long ones (a scene loading, shaders built on first use, a
    // window dragged) are hitches, not a frame rate.
    std::nth_element(loads_.begin(), loads_.begin() + static_cast<std::ptrdiff_t>(loads_.size() / 2), loads_.end());
    const double load = loads_[loads_.size() / 2];
    windowStart_ = -1;
    loads_.clear();
    // Snap to the grid of steps below the ceiling, so down and up meet the same scales.
    auto snapped = [&](float s) {
        const float steps = std::round((top - s) / settings_.step);
        return std::clamp(top - steps * settings_.step, settings_.floor, top);
    };
    if (load > settings_.missAbove && current > settings_.floor + 1e-4f) {
        lastDroppedFrom_ = current;
        droppedAt_ = now;
        current = snapped(current - settings_.step);
        ++stepsDown_;
        settledAt_ = now + settings_.settle;
    } else if (current < top - 1e-4f) {
        const float next = snapped(current + settings_.step);
        // The scene's pixels grow with the square of the scale; the rest of the frame does not shrink.
        const double grown = load * (static_cast<double>(next) * next) / (static_cast<double>(current) * current);
        const bool justDropped = std::abs(next - lastDroppedFrom_) < 1e-4f && now - droppedAt_ < settings_.retryAfter;
        if (grown < settings_.headroomBelow && !justDropped) {
            current = next;
            ++stepsUp_;
            settledAt_ = now + settings_.settle;
        }
    }
    scale_ = current >= top - 1e-4f ? -1.0f : current;
    return scale(ceiling);
}

}  // namespace engine
