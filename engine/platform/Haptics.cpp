/*
 * Logs each haptic request and counts it instead of playing it, with one counter per feel and a
 * separate one for plain vibrations.
 */
#include "engine/platform/Haptics.h"

#include <numeric>
#include <string>

#include "engine/io/Log.h"

namespace engine {

std::string_view hapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::None: return "None";
        case HapticType::Selection: return "Selection";
        case HapticType::Success: return "Success";
        case HapticType::Failure: return "Failure";
        case HapticType::SoftImpact: return "SoftImpact";
    }
    return "Unknown";
}

void NullHaptics::play(HapticType type) {
    const auto index = static_cast<std::size_t>(type);
    // The enum's value is the array index, so a value cast from outside the enum is logged as
    // "Unknown" but not counted.
    if (index < plays_.size()) ++plays_[index];
    Log::dev("Haptic " + std::string(hapticTypeName(type)));
}

void NullHaptics::vibrate() {
    ++vibrations_;
    Log::dev("Haptic vibrate");
}

int NullHaptics::playCount(HapticType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < plays_.size() ? plays_[index] : 0;
}

// Plain vibrations are not part of this sum.
int NullHaptics::playCount() const { return std::accumulate(plays_.begin(), plays_.end(), 0); }

}  // namespace engine
