/*
 * Forwards the engine's audio calls to JavaScript functions working on the page's audio context,
 * keeping only the sample rate and a voice counter on this side. Opening yields a device only if
 * the page reports a positive rate. Buffers are then known by the number addBuffer returns, and
 * voices by a channel and serial pair that play hands out and stop passes back.
 */
#include "engine/platform/web/WebAudioDevice.h"

#include <string>

#include "engine/io/Log.h"

extern "C" {
// web.js
int web_audio_open();
int web_audio_add_buffer(const float* samples, int count);
int web_audio_play(int buffer, int bus, float gain, int loop, float fadeIn, unsigned serial);
void web_audio_stop(int channel, unsigned serial, float fadeOut);
void web_audio_bus_gain(int bus, float gain);
void web_audio_master_gain(float gain);
double web_audio_frames();
}

namespace engine {

std::unique_ptr<AudioDevice> WebAudioDevice::openForGame() {
    const int rate = web_audio_open();
    if (rate <= 0) {
        Log::info("No sound: this browser has no Web Audio");
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used.
    return std::unique_ptr<AudioDevice>(new WebAudioDevice(rate));
}

int WebAudioDevice::addBuffer(std::span<const float> samples) {
    return web_audio_add_buffer(samples.data(), static_cast<int>(samples.size()));
}

VoiceId WebAudioDevice::play(const VoiceRequest& request) {
    // The first voice gets serial 1. A refused play uses up its number too, so the next request
    // still gets a new one.
    const std::uint32_t serial = ++serial_;
    const int channel = web_audio_play(request.buffer, static_cast<int>(request.bus), request.gain, request.loop ? 1 : 0,
                                       request.fadeInSeconds, serial);
    return channel < 0 ? VoiceId{} : VoiceId{channel, serial};
}

void WebAudioDevice::stop(VoiceId voice, float fadeOutSeconds) {
    if (voice.valid()) web_audio_stop(voice.channel, voice.serial, fadeOutSeconds);
}

void WebAudioDevice::setBusGain(AudioBus bus, float gain) { web_audio_bus_gain(static_cast<int>(bus), gain); }

void WebAudioDevice::setMasterGain(float gain) { web_audio_master_gain(gain); }

std::uint64_t WebAudioDevice::framesMixed() const { return static_cast<std::uint64_t>(web_audio_frames()); }

std::string WebAudioDevice::describe() const { return "Web Audio, " + std::to_string(rate_) + " Hz"; }

}  // namespace engine
