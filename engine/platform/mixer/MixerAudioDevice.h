#pragma once
// The desktop's audio device: SDL2_mixer's channels play the buffers as voices (two channels of their own
// for the music, so one tune can fade into the next), its post-mix pass applies the master gain with a
// short ramp and counts the frames mixed. The mixer runs on SDL's audio thread; everything here is called
// from the main thread. One device at a time in a process (the mixer is global).
//
// SDL's drivers decide where the sound goes: the machine's sound server, or with SDL_AUDIODRIVER=disk a
// raw file (SDL_DISKAUDIOFILE), which is how tests listen.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioDevice : public AudioDevice {
public:
    struct Options {
        int sampleRate = 44100;
        int bufferFrames = 512;  // about 12 ms: cues follow the game's moments closely
        int voices = 32;         // effect voices, beside the two of the music
    };

    // Opens the machine's audio through SDL; null, with the reason in `error`, when there is none.
    static std::unique_ptr<MixerAudioDevice> open(const Options& options, std::string* error = nullptr);
    static std::unique_ptr<MixerAudioDevice> open(std::string* error = nullptr) { return open(Options{}, error); }
    // The game's device: opened, or none with one log line (a machine without sound runs silent).
    static std::unique_ptr<AudioDevice> openForGame();
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    int sampleRate() const override { return rate_; }
    int addBuffer(std::span<const float> samples) override;
    VoiceId play(const VoiceRequest& request) override;
    void stop(VoiceId voice, float fadeOutSeconds) override;
    void setBusGain(AudioBus bus, float gain) override;
    void setMasterGain(float gain) override;
    std::uint64_t framesMixed() const override { return mixed_.load(std::memory_order_acquire); }
    std::string describe() const override;

    // CPU seconds SDL's audio thread has spent since it started (mixing, and writing to the driver).
    double mixerCpuSeconds() const;
    int bufferFrames() const { return bufferFrames_; }
    // Voices playing now, the music's included.
    int playingVoices() const;
    // Every voice stopped at once (tools; a game's voices end or fade on their own).
    void haltAll();

private:
    MixerAudioDevice() = default;
    static void postMix(void* self, std::uint8_t* stream, int bytes);
    void applyMaster(std::int16_t* samples, int frames);
    int volumeOf(int channel) const;

    struct Buffer {
        std::vector<std::int16_t> pcm;  // interleaved, outChannels_ samples a frame (one: mono)
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        std::uint32_t serial = 0;
        AudioBus bus = AudioBus::Effects;
        float gain = 1.0f;
    };

    int rate_ = 44100;
    int outChannels_ = 1;  // of the mixer's output
    int bufferFrames_ = 512;
    int effectVoices_ = 32;
    std::string driver_;
    std::vector<std::unique_ptr<Buffer>> buffers_;
    std::vector<Channel> channels_;
    float busGain_[kAudioBusCount] = {1.0f, 1.0f};
    std::atomic<float> masterTarget_{1.0f};
    float master_ = 1.0f;  // the audio thread's own
    std::atomic<std::uint64_t> mixed_{0};
    std::atomic<std::int64_t> mixerCpuNanos_{0};
};

}  // namespace engine
