/*
 * Counts plays without sound; a handle outside those addBuffer gave out gets an invalid voice.
 */
#include "engine/platform/AudioDevice.h"

namespace engine {

VoiceId NullAudioDevice::play(const VoiceRequest& request) {
    if (request.buffer < 0 || request.buffer >= buffers_) return {};
    ++plays_;
    return VoiceId{0, static_cast<std::uint32_t>(plays_)};
}

}  // namespace engine
