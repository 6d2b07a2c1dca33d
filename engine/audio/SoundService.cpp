/*
 * Picks which sounds start and keeps books on those already started. Buffers go to the device as
 * variants with a table of their remaining peak; a request then passes its checks, becomes a slot
 * in voices_, and is counted by peakBound() until its end time. One-shots, held loops and music
 * share that slot table, so each weighs on the headroom left for the next one-shot or loop. Ended
 * slots are cleared lazily, just before voices are counted. Of() must bind the service to its
 * world before anything plays, since the clock, the random stream and the default device come from
 * there.
 */
#include "engine/audio/SoundService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/audio/Loudness.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/fx/CosmeticRandom.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

// As a voice's end time this keeps the voice from expiring by the clock; stopVoice() swaps it for
// a finite one.
constexpr double kForever = std::numeric_limits<double>::infinity();
// The stretch a voice's remaining peak is kept for.
constexpr double kPeakBlockSeconds = 0.01;
// A device starts a voice up to a mixing buffer or two after it is asked, and the game's clock moves in
// frames: a voice is taken to be this much younger than its age, so its remaining peak is never
// underestimated.
constexpr double kStartSlack = 0.06;
constexpr float kLoopFadeIn = 0.15f;
constexpr float kLoopFadeOut = 0.25f;
constexpr float kMusicFirstFadeIn = 0.8f;
constexpr float kMusicOffFade = 0.4f;

}  // namespace

// Binding happens on the first call only, and bind() keeps a device that setDevice() chose
// earlier.
SoundService& SoundService::Of(World& world) {
    SoundService& service = world.subsystem<SoundService>();
    if (!service.world_) service.bind(world);
    return service;
}

void SoundService::bind(World& world) {
    world_ = &world;
    if (!device_) device_ = &world.platform().audio();
}

void SoundService::setDevice(AudioDevice* device) {
    device_ = device;
    if (!device_ && world_) device_ = &world_->platform().audio();
}

AudioDevice& SoundService::device() { return *device_; }

// Unscaled time, so gaps and voice ends follow real seconds whatever the game's speed.
double SoundService::now() const { return world_ ? world_->time().unscaledTime : 0.0; }

float SoundService::nextUnit() { return world_->subsystem<CosmeticRandom>().sounds().value(); }

// Uploads the samples and builds the table remaining() reads. At 44100 Hz a block is 441 samples,
// so 1000 samples fill 3 blocks, the last one partly. No samples give an empty table, which is why
// the callers refuse empty buffers before front() is used.
SoundService::Variant SoundService::makeVariant(const audio::SampleBuffer& buffer) {
    Variant v;
    v.buffer = device().addBuffer(buffer.samples);
    v.seconds = buffer.seconds();
    const auto block = std::max<std::size_t>(1, static_cast<std::size_t>(kPeakBlockSeconds * buffer.sampleRate));
    const std::size_t blocks = (buffer.samples.size() + block - 1) / block;
    v.remainingPeak.assign(blocks, 0.0f);
    for (std::size_t i = 0; i < buffer.samples.size(); ++i)
        v.remainingPeak[i / block] = std::max(v.remainingPeak[i / block], std::fabs(buffer.samples[i]));
    // Runs backwards so each block takes the largest peak from itself to the end: 0.2, 0.8, 0.5,
    // 0.1 becomes 0.8, 0.8, 0.5, 0.1. The first entry is therefore the peak of the whole sound.
    for (std::size_t b = blocks; b-- > 1;) v.remainingPeak[b - 1] = std::max(v.remainingPeak[b - 1], v.remainingPeak[b]);
    return v;
}

void SoundService::addCue(std::string name, CueSettings settings, const std::vector<audio::SampleBuffer>& variants, bool loop) {
    Cue cue;
    cue.settings = settings;
    cue.settings.maxVoices = std::max(1, settings.maxVoices);
    cue.loop = loop;
    for (const audio::SampleBuffer& b : variants) {
        Variant v = makeVariant(b);
        if (v.buffer >= 0 && !b.samples.empty()) cue.variants.push_back(std::move(v));
        if (loop) break;
    }
    // A cue in the bank has at least one variant with samples; play() and startWaitingLoops()
    // index into the list without checking again.
    if (cue.variants.empty()) {
        Log::warning("Sound: cue " + name + " has no samples the device could take; it stays silent");
        return;
    }
    cues_.insert_or_assign(std::move(name), std::move(cue));
}

void SoundService::addTune(std::string name, const audio::SampleBuffer& tune) {
    Variant v = makeVariant(tune);
    if (v.buffer < 0 || tune.samples.empty()) {
        Log::warning("Sound: tune " + name + " has no samples the device could take; it stays silent");
        return;
    }
    tunes_.insert_or_assign(std::move(name), std::move(v));
}

void SoundService::addTuneLater(std::string name, std::future<audio::SampleBuffer> tune) {
    pending_.emplace_back(std::move(name), std::move(tune));
}

void SoundService::beginFrame(World&) {
    if (pending_.empty()) return;
    // A tune made on another thread joins once it is ready; one left to this thread (no threads to be
    // had) is made here, one a frame.
    bool madeHere = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A zero wait only asks for the state. A deferred future reports itself as such and does
        // its work inside get() below, on this thread, so madeHere limits that cost to one tune a
        // frame.
        const std::future_status status = it->second.wait_for(std::chrono::seconds(0));
        if (status == std::future_status::timeout || (status == std::future_status::deferred && madeHere)) {
            ++it;
            continue;
        }
        madeHere = madeHere || status == std::future_status::deferred;
        addTune(it->first, it->second.get());
        it = pending_.erase(it);
    }
    // The tune asked for before it was made starts now.
    if (musicPlaying_ != musicWanted_) {
        // A copy, because playMusic() takes a view and assigns musicWanted_ while still using it;
        // a view of the member itself would be left dangling.
        const std::string wanted = musicWanted_;
        playMusic(wanted);
    }
}

// get() blocks until a threaded tune is ready and runs a deferred one here, without the
// one-a-frame limit of beginFrame().
void SoundService::finishPending() {
    for (auto& [name, tune] : pending_) addTune(name, tune.get());
    pending_.clear();
    if (musicPlaying_ != musicWanted_) {
        const std::string wanted = musicWanted_;
        playMusic(wanted);
    }
}

bool SoundService::hasCue(std::string_view name) const { return cues_.find(name) != cues_.end(); }
bool SoundService::hasTune(std::string_view name) const { return tunes_.find(name) != tunes_.end(); }

// The largest level this voice can still reach. For a one-shot started at 10.0 and asked about at
// 10.205, the slack leaves an age of 0.145 s, so block 14 is read and scaled by the voice's gain.
float SoundService::remaining(const Voice& v, double at) const {
    if (!v.active || at >= v.end) return 0.0f;
    const std::vector<float>& peaks = v.variant->remainingPeak;
    if (peaks.empty()) return 0.0f;
    // Loops and tunes come round again: their whole peak stays within reach.
    if (v.variant->seconds <= 0 || std::isinf(v.end) || !v.cue || v.cue->loop) return v.gain * peaks.front();
    const double age = at - v.start - kStartSlack;
    if (age <= 0) return v.gain * peaks.front();
    const auto block = static_cast<std::size_t>(age / kPeakBlockSeconds);
    return block < peaks.size() ? v.gain * peaks[block] : 0.0f;
}

// Adds the peaks as if all of them fell on the same sample, the worst case, so the real mix at
// full volumes stays at or below this sum.
float SoundService::peakBound() const {
    const double at = now();
    float sum = 0;
    for (const Voice& v : voices_) sum += remaining(v, at);
    return sum;
}

int SoundService::soundingVoices() const {
    const double at = now();
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [at](const Voice& v) { return v.active && at < v.end; }));
}

// Slots are marked free, not erased, because loops and the music keep indexes into voices_. Their
// end is infinite while they are held, so their slots are not given away here.
void SoundService::dropEnded() {
    const double at = now();
    for (Voice& v : voices_)
        if (v.active && at >= v.end) v.active = false;
}

// Returns the slot in voices_, or -1 when the device refuses. The device is asked first, so a
// refusal leaves the table as it was.
int SoundService::startVoice(const Cue& cue, const Variant& variant, float gain, bool loop, float fadeIn, bool ambient) {
    VoiceRequest request;
    request.buffer = variant.buffer;
    request.bus = cue.settings.bus;
    request.gain = gain;
    request.loop = loop;
    request.fadeInSeconds = fadeIn;
    const VoiceId id = device().play(request);
    if (!id.valid()) return -1;
    auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.active; });
    if (slot == voices_.end()) slot = voices_.insert(voices_.end(), Voice{});
    const double at = now();
    *slot = Voice{true, &variant, id, at, loop ? kForever : at + variant.seconds + kStartSlack, gain, ambient, &cue};
    return static_cast<int>(slot - voices_.begin());
}

// An index of -1, as kept by a waiting loop or absent music, does nothing. The minimum above the
// new end means a stop can shorten a voice but not prolong it; the slot stays active through the
// fade, so its peak still counts.
void SoundService::stopVoice(int index, float fadeOut) {
    if (index < 0 || index >= static_cast<int>(voices_.size()) || !voices_[static_cast<std::size_t>(index)].active) return;
    Voice& v = voices_[static_cast<std::size_t>(index)];
    device().stop(v.id, fadeOut);
    // It still sounds while it fades.
    v.end = std::min(v.end, now() + fadeOut + kStartSlack);
}

// The cheap refusals come first, and the random stream is drawn from only once the gap and voice
// limits have passed.
bool SoundService::play(std::string_view name) {
    if (cues_.empty()) return false;
    const auto it = cues_.find(name);
    if (it == cues_.end()) {
        Log::once(LogLevel::Warning, "Sound: no cue named " + std::string(name));
        return false;
    }
    Cue& cue = it->second;
    if (cue.loop) {
        Log::once(LogLevel::Warning, "Sound: " + std::string(name) + " is a loop; it is held with startLoop");
        return false;
    }
    if (!soundOn_ || paused_) return false;
    const double at = now();
    if (at - cue.lastStart < cue.settings.minGap) {
        ++counts_.heldByGap;
        return false;
    }
    dropEnded();
    const int busy = static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.active && v.cue == &cue; }));
    if (busy >= cue.settings.maxVoices) {
        ++counts_.heldByVoices;
        return false;
    }
    // With 3 variants a draw of 0.7 gives 2.1, so index 2. The minimum keeps the index in range
    // should the product reach the size.
    const auto pick = std::min(cue.variants.size() - 1, static_cast<std::size_t>(nextUnit() * static_cast<float>(cue.variants.size())));
    const Variant& variant = cue.variants[pick];
    // A spread of 0.1 and a draw of 0.5 give a gain of 0.95.
    const float gain = 1.0f - std::clamp(cue.settings.volumeSpread, 0.0f, 1.0f) * nextUnit();
    // About 0.89 for an important cue and 0.62 for an ambient one. With 0.5 already sounding, a
    // cue adding 0.2 is held if ambient and heard if important.
    const float limit = audio::kPeakCeiling * (cue.settings.important ? 1.0f : kAmbientHeadroom);
    if (peakBound() + gain * variant.remainingPeak.front() > limit) {
        ++counts_.heldByHeadroom;
        return false;
    }
    // Read before the voice starts: the mixing thread may mix a buffer with it before the line is written,
    // and the line must never name a frame after the cue's first sample.
    const std::uint64_t mixedBefore = device().framesMixed();
    if (startVoice(cue, variant, gain, false, 0.0f, !cue.settings.important) < 0) {
        ++counts_.heldByVoices;
        return false;
    }
    // Set only after a successful start, so a refused request does not lengthen the gap.
    cue.lastStart = at;
    ++counts_.played;
    logCue(name, mixedBefore);
    return true;
}

// The returned id is valid even when the loop is still waiting for a voice. The serial tells this
// holder of the slot from earlier ones.
LoopId SoundService::startLoop(std::string_view name) {
    if (cues_.empty()) return {};
    const auto it = cues_.find(name);
    if (it == cues_.end() || !it->second.loop) {
        Log::once(LogLevel::Warning, "Sound: no loop named " + std::string(name));
        return {};
    }
    auto slot = std::find_if(loops_.begin(), loops_.end(), [](const Loop& l) { return !l.held; });
    if (slot == loops_.end()) slot = loops_.insert(loops_.end(), Loop{});
    *slot = Loop{&it->second, ++loopSerial_, true, -1};
    LoopId id(static_cast<int>(slot - loops_.begin()), slot->serial);
    startWaitingLoops(it->second);
    return id;
}

void SoundService::stopLoop(LoopId& id) {
    if (id.index < 0 || id.index >= static_cast<int>(loops_.size())) {
        id = {};
        return;
    }
    Loop& loop = loops_[static_cast<std::size_t>(id.index)];
    const std::uint32_t serial = id.serial;
    id = {};
    // A stale id (its loop already stopped, the slot held by another) stops nothing.
    if (!loop.held || loop.serial != serial) return;
    // Released before startWaitingLoops() runs, so this loop no longer counts against the cue's
    // voices, though its fading voice still takes headroom.
    loop.held = false;
    stopVoice(loop.voice, kLoopFadeOut);
    loop.voice = -1;
    startWaitingLoops(*loop.cue);
}

// Gives voices to held loops in slot order until the cue's limit is reached. All of them use the
// same variant at full gain, so once one fails for headroom or at the device the rest are not
// tried.
void SoundService::startWaitingLoops(Cue& cue) {
    dropEnded();
    int sounding = 0;
    for (const Loop& l : loops_)
        if (l.held && l.cue == &cue && l.voice >= 0) ++sounding;
    for (Loop& l : loops_) {
        if (sounding >= cue.settings.maxVoices) break;
        if (!l.held || l.cue != &cue || l.voice >= 0) continue;
        const Variant& variant = cue.variants.front();
        if (peakBound() + variant.remainingPeak.front() > audio::kPeakCeiling * kAmbientHeadroom) {
            ++counts_.heldByHeadroom;
            break;
        }
        l.voice = startVoice(cue, variant, 1.0f, true, kLoopFadeIn, true);
        if (l.voice < 0) break;
        ++sounding;
    }
}

void SoundService::playMusic(std::string_view name) {
    // Remembered before any early return, so a tune asked for while music is off or still being
    // made can start later.
    musicWanted_ = std::string(name);
    if (!musicOn_ || musicPlaying_ == name) return;
    if (name.empty()) {
        stopVoice(musicVoice_, kCrossfadeSeconds);
        musicVoice_ = -1;
        musicPlaying_.clear();
        return;
    }
    const auto it = tunes_.find(name);
    if (it == tunes_.end()) {
        // One still being made takes over when it joins the bank; until then the tune playing goes on.
        const bool coming = std::any_of(pending_.begin(), pending_.end(), [&](const auto& p) { return p.first == name; });
        if (!coming && loaded()) Log::once(LogLevel::Warning, "Sound: no tune named " + std::string(name));
        return;
    }
    const bool crossfade = musicVoice_ >= 0;
    if (crossfade) stopVoice(musicVoice_, kCrossfadeSeconds);
    musicVoice_ = -1;
    musicPlaying_.clear();
    // A tune is its own cue: the music bus, one voice, never held back (the headroom counts it).
    static const Cue kMusicCue = [] {
        Cue c;
        c.settings.bus = AudioBus::Music;
        // Keeps remaining() at the tune's whole peak during a fade-out, when the voice's end is no
        // longer infinite.
        c.loop = true;
        return c;
    }();
    musicVoice_ = startVoice(kMusicCue, it->second, 1.0f, true, crossfade ? kCrossfadeSeconds : kMusicFirstFadeIn, true);
    if (musicVoice_ >= 0) musicPlaying_ = std::string(name);
}

// Switching off clears musicPlaying_ but keeps musicWanted_; switching on then gets past the
// same-tune check in playMusic() and starts the wanted tune afresh.
void SoundService::setMusicOn(bool on) {
    if (on == musicOn_) return;
    musicOn_ = on;
    if (!on) {
        stopVoice(musicVoice_, kMusicOffFade);
        musicVoice_ = -1;
        musicPlaying_.clear();
    } else {
        const std::string wanted = musicWanted_;
        playMusic(wanted);
    }
}

// Both switches must allow sound: ending a pause while sound is off leaves the gain at 0.
void SoundService::applyMaster() { device().setMasterGain(soundOn_ && !paused_ ? 1.0f : 0.0f); }

void SoundService::setSoundOn(bool on) {
    if (on == soundOn_) return;
    soundOn_ = on;
    applyMaster();
}

void SoundService::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    applyMaster();
}

// Capping at 1 keeps peakBound(), which ignores bus volumes, an upper limit. A volume that is not
// finite counts as full.
void SoundService::setBusVolume(AudioBus bus, float volume) {
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    float& current = volume_[static_cast<int>(bus)];
    if (v == current) return;
    current = v;
    device().setBusGain(bus, v);
}

// Converts frames to seconds by the device's rate: frame 66150 at 44100 Hz is logged as 1.500.
void SoundService::logCue(std::string_view name, std::uint64_t frame) {
    if (!cueLog_) return;
    const AudioDevice& d = device();
    char at[48];
    std::snprintf(at, sizeof at, "%.3f", d.sampleRate() > 0 ? static_cast<double>(frame) / d.sampleRate() : 0.0);
    Log::info("Sound: " + std::string(name) + " at " + at + " s of audio (frame " + std::to_string(frame) + ")");
}

}  // namespace engine
