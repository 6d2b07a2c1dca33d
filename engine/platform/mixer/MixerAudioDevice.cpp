#include "engine/platform/mixer/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <time.h>

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"

namespace engine {

namespace {

// Channels 0 and 1 are the music's (one fading out while the other fades in); the rest are effects.
constexpr int kMusicChannels = 2;
constexpr int kEffectsGroup = 1;
// The master gain moves from one value to another over this long.
constexpr float kMasterRampSeconds = 0.01f;

int toMillis(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 1000.0f))); }

std::int64_t threadCpuNanos() {
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0;
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(const Options& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<MixerAudioDevice> {
        if (error) *error = why;
        return nullptr;
    };
    // The programs' own handler stops the game on SIGINT and SIGTERM (app/common/StopSignals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
    // The count of frames mixed is the device's clock: it must start with the first frame the device
    // plays, so the hook that counts is in place before the device opens (and starts playing at once).
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    Mix_SetPostMix(&MixerAudioDevice::postMix, device.get());
    // Every sound is mono: the mixer mixes one channel, and SDL spreads it over the device's speakers. Its
    // buffers, the tunes' tens of seconds among them, hold half the samples stereo would.
    if (Mix_OpenAudioDevice(options.sampleRate, AUDIO_S16SYS, 1, options.bufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        const std::string why = std::string("SDL_mixer: ") + Mix_GetError();
        Mix_SetPostMix(nullptr, nullptr);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    device->rate_ = rate > 0 ? rate : options.sampleRate;
    // Mono as asked (no change of channels is allowed): what the counting hook already divides by.
    if (channels > 1) device->outChannels_ = channels;
    device->bufferFrames_ = options.bufferFrames;
    device->effectVoices_ = std::max(1, options.voices);
    if (const char* driver = SDL_GetCurrentAudioDriver()) device->driver_ = driver;
    const int total = kMusicChannels + device->effectVoices_;
    Mix_AllocateChannels(total);
    Mix_ReserveChannels(kMusicChannels);
    Mix_GroupChannels(kMusicChannels, total - 1, kEffectsGroup);
    device->channels_.assign(static_cast<std::size_t>(total), Channel{});
    for (int c = 0; c < kMusicChannels; ++c) device->channels_[static_cast<std::size_t>(c)].bus = AudioBus::Music;
    return device;
}

std::unique_ptr<AudioDevice> MixerAudioDevice::openForGame() {
    std::string error;
    std::unique_ptr<MixerAudioDevice> device = open(&error);
    if (!device) {
        Log::info("No audio device, the game runs silent: " + error);
        return nullptr;
    }
    Log::info("Audio: " + device->describe());
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    for (auto& b : buffers_) Mix_FreeChunk(b->chunk);
    buffers_.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioDevice::describe() const {
    return "SDL_mixer on the " + (driver_.empty() ? std::string("default") : driver_) + " driver, " + std::to_string(rate_) +
           " Hz " + (outChannels_ == 1 ? std::string("mono") : std::to_string(outChannels_) + " channels") + ", " +
           std::to_string(bufferFrames_) + "-frame buffers";
}

int MixerAudioDevice::addBuffer(std::span<const float> samples) {
    if (samples.empty()) return -1;
    auto buffer = std::make_unique<Buffer>();
    const auto channels = static_cast<std::size_t>(outChannels_);
    buffer->pcm.resize(samples.size() * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
        std::fill_n(buffer->pcm.begin() + static_cast<std::ptrdiff_t>(i * channels), channels, v);
    }
    buffer->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buffer->pcm.data()),
                                      static_cast<Uint32>(buffer->pcm.size() * sizeof(std::int16_t)));
    if (!buffer->chunk) return -1;
    buffers_.push_back(std::move(buffer));
    return static_cast<int>(buffers_.size()) - 1;
}

int MixerAudioDevice::volumeOf(int channel) const {
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    const float v = c.gain * busGain_[static_cast<int>(c.bus)];
    return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

VoiceId MixerAudioDevice::play(const VoiceRequest& request) {
    if (request.buffer < 0 || request.buffer >= static_cast<int>(buffers_.size())) return {};
    int channel = -1;
    if (request.bus == AudioBus::Music) {
        for (int c = 0; c < kMusicChannels && channel < 0; ++c)
            if (!Mix_Playing(c)) channel = c;
        if (channel < 0) {
            // Both are sounding (a second change of tune during a crossfade): the one fading out gives way.
            channel = Mix_FadingChannel(0) == MIX_FADING_OUT ? 0 : 1;
            Mix_HaltChannel(channel);
        }
    } else {
        channel = Mix_GroupAvailable(kEffectsGroup);
        if (channel < 0) return {};
    }
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    c.bus = request.bus;
    c.gain = std::clamp(request.gain, 0.0f, 1.0f);
    ++c.serial;
    // The volume is set before the voice starts, so no buffer is mixed at the channel's last volume.
    Mix_Volume(channel, volumeOf(channel));
    Mix_Chunk* chunk = buffers_[static_cast<std::size_t>(request.buffer)]->chunk;
    const int loops = request.loop ? -1 : 0;
    const int got = request.fadeInSeconds > 0 ? Mix_FadeInChannel(channel, chunk, loops, toMillis(request.fadeInSeconds))
                                              : Mix_PlayChannel(channel, chunk, loops);
    if (got < 0) return {};
    return VoiceId{channel, c.serial};
}

void MixerAudioDevice::stop(VoiceId voice, float fadeOutSeconds) {
    if (voice.channel < 0 || voice.channel >= static_cast<int>(channels_.size())) return;
    if (channels_[static_cast<std::size_t>(voice.channel)].serial != voice.serial || !Mix_Playing(voice.channel)) return;
    if (fadeOutSeconds > 0) Mix_FadeOutChannel(voice.channel, toMillis(fadeOutSeconds));
    else Mix_HaltChannel(voice.channel);
}

void MixerAudioDevice::setBusGain(AudioBus bus, float gain) {
    busGain_[static_cast<int>(bus)] = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    for (int c = 0; c < static_cast<int>(channels_.size()); ++c)
        if (channels_[static_cast<std::size_t>(c)].bus == bus && Mix_Playing(c) && Mix_FadingChannel(c) == MIX_NO_FADING)
            Mix_Volume(c, volumeOf(c));
}

void MixerAudioDevice::setMasterGain(float gain) {
    masterTarget_.store(std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f, std::memory_order_release);
}

int MixerAudioDevice::playingVoices() const { return Mix_Playing(-1); }

void MixerAudioDevice::haltAll() { Mix_HaltChannel(-1); }

double MixerAudioDevice::mixerCpuSeconds() const { return static_cast<double>(mixerCpuNanos_.load()) * 1e-9; }

void MixerAudioDevice::applyMaster(std::int16_t* samples, int frames) {
    const float target = masterTarget_.load(std::memory_order_acquire);
    if (master_ == target) {
        if (target >= 1.0f) return;
        if (target <= 0.0f) {
            std::fill(samples, samples + outChannels_ * frames, std::int16_t{0});
            return;
        }
    }
    const float step = 1.0f / (kMasterRampSeconds * static_cast<float>(rate_));
    for (int i = 0; i < frames; ++i) {
        if (master_ < target) master_ = std::min(target, master_ + step);
        else if (master_ > target) master_ = std::max(target, master_ - step);
        for (int c = 0; c < outChannels_; ++c) {
            std::int16_t& v = samples[outChannels_ * i + c];
            v = static_cast<std::int16_t>(std::lround(v * master_));
        }
    }
}

void MixerAudioDevice::postMix(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<MixerAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(static_cast<std::size_t>(device->outChannels_) * sizeof(std::int16_t));
    device->applyMaster(reinterpret_cast<std::int16_t*>(stream), frames);
    device->mixed_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_acq_rel);
    device->mixerCpuNanos_.store(threadCpuNanos(), std::memory_order_relaxed);
}

}  // namespace engine
