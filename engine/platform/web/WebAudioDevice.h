#pragma once
// The browser's audio device on Web Audio (web.js): each buffer an AudioBuffer, each voice a buffer source
// through its own gain into its bus's gain, the buses into the master gain. Browsers start an audio context
// suspended until the player touches the page; web.js resumes it on the first press, touch or key, and
// until then voices start silently in a context whose clock stands still.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/AudioDevice.h"

namespace engine {

class WebAudioDevice : public AudioDevice {
public:
    // The page's audio context, or none (with one log line) where the browser has no Web Audio.
    static std::unique_ptr<AudioDevice> openForGame();

    int sampleRate() const override { return rate_; }
    int addBuffer(std::span<const float> samples) override;
    VoiceId play(const VoiceRequest& request) override;
    void stop(VoiceId voice, float fadeOutSeconds) override;
    void setBusGain(AudioBus bus, float gain) override;
    void setMasterGain(float gain) override;
    std::uint64_t framesMixed() const override;
    std::string describe() const override;

private:
    explicit WebAudioDevice(int rate) : rate_(rate) {}
    int rate_;
    std::uint32_t serial_ = 0;
};

}  // namespace engine
