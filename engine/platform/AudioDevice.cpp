/*
 * Looks a sound's count up without inserting it, so unplayed names give 0.
 */
#include "engine/platform/AudioDevice.h"

namespace engine {

int NullAudioDevice::playCount(std::string_view sound) const {
    const auto it = plays_.find(sound);
    return it == plays_.end() ? 0 : it->second;
}

}  // namespace engine
