#pragma once
// The world's sounds by name. Game code asks for a cue ("coins") when it knows the moment; the service
// decides whether it is heard and hands the device a buffer to play:
//
//   SoundService& sound = SoundService::Of(world);
//   sound.play("coins");                       // a one-shot, varied a little in pitch and level
//   LoopId sizzle = sound.startLoop("sizzle"); // held until stopLoop (a busy stove)
//   sound.playMusic("tune.play");              // crossfades from the tune playing now
//
// A cue fires many times a second at full load (coins), so each cue has a limit of voices at once and a
// minimum gap between two starts, and the service keeps the sum of what every voice can still reach under
// the peak ceiling (-1 dBFS): a mix never clips however busy the restaurant is. Ambient cues may use part
// of that headroom only, so a purchase or a click is always heard.
//
// Cosmetic only: the variation of pitch and level comes from the world's cosmetic random stream (its
// sound stream), the service reads and writes nothing of the game, and with no sounds loaded (the null
// device of a headless run) every call returns at once.
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/SampleBuffer.h"
#include "engine/core/Subsystem.h"
#include "engine/platform/AudioDevice.h"

namespace engine {

class World;

struct CueSettings {
    AudioBus bus = AudioBus::Effects;
    int maxVoices = 3;           // at once; a loop beyond it waits, silent, for a free voice
    float minGap = 0.05f;        // real seconds between two starts of this cue
    float volumeSpread = 0.1f;   // each play is up to this share quieter (uniform)
    bool important = false;      // the player's own doing: may use all of the headroom
};

// A held loop; stopLoop clears it. Moving hands the loop on; a copy holds none (a component cloned while
// its loop sounds starts silent instead of sharing the loop).
struct LoopId {
    int index = -1;
    std::uint32_t serial = 0;

    LoopId() = default;
    LoopId(int i, std::uint32_t s) : index(i), serial(s) {}
    LoopId(const LoopId&) noexcept {}
    LoopId& operator=(const LoopId& other) noexcept {
        if (this != &other) index = -1, serial = 0;
        return *this;
    }
    LoopId(LoopId&& other) noexcept : index(other.index), serial(other.serial) { other.index = -1; }
    LoopId& operator=(LoopId&& other) noexcept {
        if (this != &other) index = other.index, serial = other.serial, other.index = -1;
        return *this;
    }
    bool valid() const { return index >= 0; }
};

class SoundService : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Services;
    // Seconds a tune takes to give way to another.
    static constexpr float kCrossfadeSeconds = 1.5f;
    // Share of the peak ceiling that ambient cues and music may fill together.
    static constexpr float kAmbientHeadroom = 0.7f;

    // The world's service, on the world's platform device unless one was set.
    static SoundService& Of(World& world);

    // The device sounds go to (null: the world's platform device). Buffers already added stay with the
    // old device; set it before loading.
    void setDevice(AudioDevice* device);
    AudioDevice& device();

    // The bank: variants of a cue (pitch variants of one sound; a loop uses the first), and tunes.
    void addCue(std::string name, CueSettings settings, const std::vector<audio::SampleBuffer>& variants, bool loop = false);
    void addTune(std::string name, const audio::SampleBuffer& tune);
    // A tune still being made on another thread: it joins the bank on the main thread at the first frame
    // after it is ready (and plays then if it is the one wanted).
    void addTuneLater(std::string name, std::future<audio::SampleBuffer> tune);
    // Waits for every tune still being made and adds it (tools, tests).
    void finishPending();
    void beginFrame(World& world) override;
    bool hasCue(std::string_view name) const;
    bool hasTune(std::string_view name) const;
    // Whether the bank's recipes were read for this world (made or not: a null device makes none).
    bool recipesRead() const { return recipesRead_; }
    void markRecipesRead() { recipesRead_ = true; }
    bool loaded() const { return !cues_.empty() || !tunes_.empty() || !pending_.empty(); }

    // A one-shot. False when it is not heard: sound off, an unknown cue, its voices all busy, too soon
    // after its last start, or no headroom left.
    bool play(std::string_view cue);
    // A loop held until stopLoop; beyond the cue's voices it waits silently and sounds when one frees.
    LoopId startLoop(std::string_view cue);
    void stopLoop(LoopId& loop);
    // Crossfades to a tune (the same tune goes on; an empty name fades the music out).
    void playMusic(std::string_view tune);
    const std::string& musicWanted() const { return musicWanted_; }

    // The switches: sound off silences everything at once (loops and music carry on silently, so they
    // are there again when it comes back); the app's pause does the same.
    void setSoundOn(bool on);
    void setPaused(bool paused);
    bool soundOn() const { return soundOn_; }
    bool paused() const { return paused_; }
    void setMusicOn(bool on);
    bool musicOn() const { return musicOn_; }
    void setBusVolume(AudioBus bus, float volume);  // 0 to 1
    float busVolume(AudioBus bus) const { return volume_[static_cast<int>(bus)]; }

    // One log line per cue heard, with the device's clock (a designer's listening run, tests).
    void setCueLog(bool on) { cueLog_ = on; }

    struct Counts {
        std::uint64_t played = 0;
        std::uint64_t heldByVoices = 0;
        std::uint64_t heldByGap = 0;
        std::uint64_t heldByHeadroom = 0;
    };
    const Counts& counts() const { return counts_; }
    // The most the voices sounding now can still reach together (linear, at full volumes).
    float peakBound() const;
    int soundingVoices() const;

private:
    struct Variant {
        int buffer = -1;
        double seconds = 0;
        std::vector<float> remainingPeak;  // per block: the largest |sample| from it to the end
    };
    struct Cue {
        CueSettings settings;
        std::vector<Variant> variants;
        bool loop = false;
        double lastStart = -1e9;
    };
    struct Voice {
        bool active = false;
        const Variant* variant = nullptr;
        VoiceId id;
        double start = 0;
        double end = 0;      // infinite for loops and music until they stop
        float gain = 0;
        bool ambient = true;
        const Cue* cue = nullptr;
    };
    struct Loop {
        Cue* cue = nullptr;
        std::uint32_t serial = 0;
        bool held = false;
        int voice = -1;  // slot in voices_, -1 while waiting
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class T>
    using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    void bind(World& world);
    double now() const;
    float remaining(const Voice& v, double at) const;
    Variant makeVariant(const audio::SampleBuffer& buffer);
    void dropEnded();
    int startVoice(const Cue& cue, const Variant& variant, float gain, bool loop, float fadeIn, bool ambient);
    void stopVoice(int index, float fadeOut);
    void startWaitingLoops(Cue& cue);
    void applyMaster();
    float nextUnit();
    void logCue(std::string_view name, std::uint64_t frame);

    World* world_ = nullptr;
    AudioDevice* device_ = nullptr;
    ByName<Cue> cues_;
    ByName<Variant> tunes_;
    std::vector<Voice> voices_;
    std::vector<Loop> loops_;
    std::vector<std::pair<std::string, std::future<audio::SampleBuffer>>> pending_;
    std::uint32_t loopSerial_ = 0;
    std::string musicWanted_;
    std::string musicPlaying_;
    int musicVoice_ = -1;
    bool soundOn_ = true;
    bool paused_ = false;
    bool musicOn_ = true;
    bool cueLog_ = false;
    bool recipesRead_ = false;
    float volume_[kAudioBusCount] = {1.0f, 1.0f};
    Counts counts_;
};

}  // namespace engine
