#pragma once
// Where sounds go: a device that holds sample buffers and plays them as voices on two buses (effects and
// music), under one master gain. It mixes and nothing else; what to play, how often and how loud is the
// sound service's (engine/audio/SoundService.h), so every device (the desktop's mixer, a browser's Web
// Audio, the null device of a headless run) is a small class of its own.
//
// Called from the main thread only; a device that mixes on a thread of its own hides it.
#include <cstdint>
#include <span>
#include <string>

namespace engine {

enum class AudioBus { Effects = 0, Music = 1 };
inline constexpr int kAudioBusCount = 2;

// A voice that was started; a stale one (ended, stopped, its channel reused) is ignored by the device.
struct VoiceId {
    int channel = -1;
    std::uint32_t serial = 0;
    bool valid() const { return channel >= 0; }
};

struct VoiceRequest {
    int buffer = -1;
    AudioBus bus = AudioBus::Effects;
    float gain = 1.0f;         // 0 to 1, before the bus and master gains
    bool loop = false;         // until stopped
    float fadeInSeconds = 0;   // from silence to `gain`
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool isNull() const { return false; }
    // Frames a second the device plays; buffers are made at this rate.
    virtual int sampleRate() const = 0;
    // Takes a copy of mono samples in [-1, 1]; the handle to play them by, or -1 when it cannot hold them.
    virtual int addBuffer(std::span<const float> samples) = 0;
    // An invalid id when no voice is free.
    virtual VoiceId play(const VoiceRequest& request) = 0;
    virtual void stop(VoiceId voice, float fadeOutSeconds) = 0;
    virtual void setBusGain(AudioBus bus, float gain) = 0;
    // Everything at once (the sound switch, the app's pause); a device moves there over a few
    // milliseconds so that nothing clicks.
    virtual void setMasterGain(float gain) = 0;
    // Frames mixed since the device opened: the device's own clock.
    virtual std::uint64_t framesMixed() const = 0;
    // What the device is (a line for the log).
    virtual std::string describe() const = 0;
};

// Plays nothing and keeps counts (tests; a headless run never renders a sound for it).
class NullAudioDevice : public AudioDevice {
public:
    bool isNull() const override { return true; }
    int sampleRate() const override { return 44100; }
    int addBuffer(std::span<const float> samples) override { return buffers_++; }
    VoiceId play(const VoiceRequest& request) override;
    void stop(VoiceId voice, float fadeOutSeconds) override { ++stops_; }
    void setBusGain(AudioBus bus, float gain) override { busGain_[static_cast<int>(bus)] = gain; }
    void setMasterGain(float gain) override { master_ = gain; }
    std::uint64_t framesMixed() const override { return 0; }
    std::string describe() const override { return "no audio device"; }

    int bufferCount() const { return buffers_; }
    int playCount() const { return plays_; }
    int stopCount() const { return stops_; }
    float masterGain() const { return master_; }
    float busGain(AudioBus bus) const { return busGain_[static_cast<int>(bus)]; }

private:
    int buffers_ = 0;
    int plays_ = 0;
    int stops_ = 0;
    float master_ = 1.0f;
    float busGain_[kAudioBusCount] = {1.0f, 1.0f};
};

}  // namespace engine
