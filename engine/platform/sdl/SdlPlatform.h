#pragma once
// The desktop platform: the SDL2 window with its GL context, its events turned into the world's input and
// app life cycle, the machine's clock. Haptics are the null device (a desktop has no haptics); audio is
// the device the app hands it (engine/platform/mixer), or the null one. Mouse and the first finger of a
// touch screen are the pointer; window points map to the engine's screen space, which is the drawable in
// pixels with the origin bottom-left.
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Math.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RedrawFilter.h"

union SDL_Event;

namespace engine {

class Input;

class SdlPlatform : public Platform {
public:
    // Opens the window (throws WindowError); draws cleared frames until setRenderer hands it a backend.
    explicit SdlPlatform(const WindowSettings& settings, std::string dataDir = {});
    ~SdlPlatform() override;

    void pumpEvents(World& world) override;
    RenderBackend& renderer() override { return *renderer_; }
    HapticsBackend& haptics() override { return haptics_; }
    AudioDevice& audio() override { return audio_ ? *audio_ : nullAudio_; }
    HttpClient& http() override { return *http_; }
    Clock& clock() override { return clock_; }
    std::string dataDir() const override;
    double systemMemoryMiB() const override { return memoryMiB_; }
    bool isHeadless() const override { return false; }
    bool canSetFullscreen() const override { return true; }
    bool fullscreen() const override { return window_->fullscreen(); }
    void setFullscreen(bool on) override { window_->setFullscreen(on); }

    // A backend made while the window's context is current; null puts the clear-only one back.
    void setRenderer(std::unique_ptr<RenderBackend> renderer);
    void setHttp(std::unique_ptr<HttpClient> http);
    // The machine's audio device (null: silent, the null device).
    void setAudio(std::unique_ptr<AudioDevice> audio) { audio_ = std::move(audio); }
    void setSystemMemoryMiB(double mib) { memoryMiB_ = mib; }

    SdlWindow& window() { return *window_; }
    // The drawable in pixels: the engine's screen size.
    Vec2 screenSize() const;
    // Shows the frame drawn since the last call; when the frame was like the one on screen and so not
    // drawn (RedrawFilter), the window keeps its picture and nothing is swapped (false).
    bool present();
    // What stands in front of the renderer given to setRenderer and skips unchanged frames.
    RedrawFilter& redrawFilter() { return *renderer_; }
    bool minimized() const { return minimized_; }
    // A replay on screen: the window's own input and focus no longer reach the game (the recording says
    // what did); closing, minimising and resizing still work.
    void setWatchOnly(bool on) { watchOnly_ = on; }
    bool paused() const { return paused_; }
    // Waits up to `seconds` for an event (a minimised window has nothing to draw).
    void waitForEvent(double seconds);

    // One event as pumpEvents handles it (tests feed synthetic ones).
    void handleEvent(const SDL_Event& event, World& world);

private:
    void handleInputEvent(const SDL_Event& event, Input& input);
    void setPaused(World& world);
    Vec2 toScreen(float windowX, float windowY) const;

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<RedrawFilter> renderer_;
    std::unique_ptr<HttpClient> http_;
    NullHaptics haptics_;
    NullAudioDevice nullAudio_;
    std::unique_ptr<AudioDevice> audio_;
    SteadyClock clock_;
    std::string dataDir_;
    double memoryMiB_ = 0;
    bool focusLost_ = false;
    bool minimized_ = false;
    bool watchOnly_ = false;
    bool paused_ = false;
    std::optional<long long> finger_;  // the touch that is the pointer
};

}  // namespace engine
