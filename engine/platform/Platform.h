#pragma once
// Everything the game meets outside the process, behind one interface: window and input events, renderer,
// clock, data folder, audio, HTTP, haptics, device facts. The app owns the platform and hands it to the
// world (WorldConfig::platform); a world given none makes a headless one of its own.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/AudioDevice.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/RenderBackend.h"

namespace engine {

class World;

class Platform {
public:
    virtual ~Platform() = default;
    // Moves what the window and the input devices reported since the last call into the world: pointer,
    // keys and text to its Input, focus and minimise to the app's pause, a close to its quit request.
    // Headless there is nothing to poll (scripts queue input themselves).
    virtual void pumpEvents(World& world) {}
    virtual RenderBackend& renderer() = 0;
    virtual HapticsBackend& haptics() = 0;
    virtual AudioDevice& audio() = 0;
    // Wall time for pacing the display loop (never the simulation's time).
    virtual Clock& clock() = 0;
    // The persistent data folder a world uses when it is given none.
    virtual std::string dataDir() const = 0;
    // The per-user data folder of the game (XDG_DATA_HOME/idle-restaurant or ~/.local/share/...); empty
    // for a user without a home (see fs::defaultDataDir).
    static std::string defaultDataDir();
    // Requests leave the device only through this client; the headless default is offline.
    virtual HttpClient& http() = 0;
    // Physical memory of the device in MiB (what quality tiers are chosen by).
    virtual double systemMemoryMiB() const = 0;
    virtual bool isHeadless() const = 0;
    // A desktop window can fill its screen; a platform without one (or a phone, always full) cannot.
    virtual bool canSetFullscreen() const { return false; }
    virtual bool fullscreen() const { return false; }
    virtual void setFullscreen(bool) {}

    using WallTime = std::chrono::system_clock::time_point;
    // The calendar clock, for what is measured across runs (when the game was last saved, the spacing of
    // backups); never the simulation's time. The machine's clock, unless fixed at an instant.
    WallTime wallClock() const { return fixedWallClock_ ? *fixedWallClock_ : std::chrono::system_clock::now(); }
    // Fixes the calendar clock at `at` (none: the machine's clock again).
    void fixWallClock(std::optional<WallTime> at) { fixedWallClock_ = at; }

private:
    std::optional<WallTime> fixedWallClock_;
};

// No window, no GPU: a null renderer, haptics and audio that only count, a clock that moves only when
// slept on, a calendar clock fixed at kWallClock (so a run repeats whenever it is run), the per-user
// data folder and the memory of this machine unless told.
class HeadlessPlatform : public Platform {
public:
    // 2026-01-01 00:00:00 UTC.
    static constexpr std::int64_t kWallClockSeconds = 1767225600;

    HeadlessPlatform();
    RenderBackend& renderer() override { return *renderer_; }
    HapticsBackend& haptics() override { return *haptics_; }
    AudioDevice& audio() override { return audio_ ? *audio_ : nullAudio_; }
    Clock& clock() override { return clock_; }
    std::string dataDir() const override;
    HttpClient& http() override { return *http_; }
    double systemMemoryMiB() const override { return memoryMiB_; }
    bool isHeadless() const override { return true; }

    // Replaces a part (tests, off-screen drawing); null puts the default back.
    void setRenderer(std::unique_ptr<RenderBackend> renderer);
    void setHaptics(std::unique_ptr<HapticsBackend> haptics);
    void setHttp(std::unique_ptr<HttpClient> http);
    // A real audio device (the runner's --audio); null: the null device again.
    void setAudio(std::unique_ptr<AudioDevice> audio) { audio_ = std::move(audio); }
    void setSystemMemoryMiB(double mib) { memoryMiB_ = mib; }
    void setDataDir(std::string dir) { dataDir_ = std::move(dir); }

private:
    std::unique_ptr<RenderBackend> renderer_;
    std::unique_ptr<HapticsBackend> haptics_;
    std::unique_ptr<HttpClient> http_;
    NullAudioDevice nullAudio_;
    std::unique_ptr<AudioDevice> audio_;
    ManualClock clock_;
    std::string dataDir_;
    double memoryMiB_ = 0;
};


// This machine's physical memory in MiB, from /proc/meminfo (0 when it cannot be read).
double readSystemMemoryMiB();

}  // namespace engine
