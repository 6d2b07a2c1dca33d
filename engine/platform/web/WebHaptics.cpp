#include "engine/platform/web/WebHaptics.h"

#include <array>

extern "C" int web_vibrate(const int* pattern, int count);  // web.js

namespace engine {

void WebHaptics::play(HapticType type) {
    // Milliseconds on, off, on: a tick for a selection, a double pulse for success, a longer buzz for failure.
    static constexpr std::array<std::array<int, 3>, kHapticTypeCount> kPatterns{{
        {0, 0, 0}, {10, 0, 0}, {20, 60, 20}, {60, 40, 60}, {15, 0, 0}}};
    const auto& steps = kPatterns[static_cast<std::size_t>(type)];
    const int count = steps[2] ? 3 : 1;
    if (steps[0] > 0 && web_vibrate(steps.data(), count)) ++played_;
}

void WebHaptics::vibrate() {
    static constexpr int kBuzz[] = {200};
    if (web_vibrate(kBuzz, 1)) ++played_;
}

}  // namespace engine
