#pragma once
// The browser platform: the page's canvas with a WebGL 2 context (OpenGL ES 3.0 under the GL backend),
// sized to the canvas's place in the page times the device pixel ratio, so it stays sharp on dense
// screens and follows the window; mouse, the first finger of a touch screen, keys and the wheel as the
// pointer and keys (gestures on the canvas never scroll or zoom the page); the page hidden as the app's
// pause, handled as it happens (a hidden page gets no frames); the save folder mirrored into IndexedDB
// after every write, the copy started in the same call; sound through Web Audio (set by the
// app); vibration through navigator.vibrate;
// the device's memory from navigator.deviceMemory, else a cautious 4 GiB. Engine screen space is the
// canvas in pixels with the origin bottom-left.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"
#include "engine/platform/Platform.h"
#include "engine/platform/web/WebHaptics.h"
#include "engine/render/RedrawFilter.h"

namespace engine {

class Input;

class WebPlatform : public Platform {
public:
    // Memory taken when the browser does not tell (navigator.deviceMemory is missing outside Chromium).
    static constexpr double kUnknownMemoryGiB = 4.0;

    // Makes the WebGL 2 context on `canvas` (a CSS selector) and listens to its events; throws
    // std::runtime_error when the browser has no WebGL 2. `dataDir` is the folder mirrored into IndexedDB.
    WebPlatform(std::string canvas, std::string dataDir);
    ~WebPlatform() override;

    void pumpEvents(World& world) override;
    RenderBackend& renderer() override { return *renderer_; }
    RedrawFilter& redrawFilter() { return *renderer_; }
    HapticsBackend& haptics() override { return haptics_; }
    AudioDevice& audio() override { return audio_ ? *audio_ : nullAudio_; }
    Clock& clock() override { return clock_; }
    std::string dataDir() const override { return dataDir_; }
    HttpClient& http() override { return *http_; }
    double systemMemoryMiB() const override { return memoryMiB_; }
    bool isHeadless() const override { return false; }

    void setRenderer(std::unique_ptr<RenderBackend> renderer);
    void setHttp(std::unique_ptr<HttpClient> http);
    // The page's sound (WebAudioDevice); null: silent, the null device.
    void setAudio(std::unique_ptr<AudioDevice> audio) { audio_ = std::move(audio); }
    void setSystemMemoryMiB(double mib) { memoryMiB_ = mib; }

    // The canvas's drawing buffer in pixels (the engine's screen) and its size in the page (CSS pixels).
    Vec2 screenSize() const { return pixels_; }
    Vec2 pageSize() const { return css_; }
    bool hidden() const { return hidden_; }
    // The page is going away (pagehide): the app's quit path runs on the next pump.
    void notePageLeaving() { leaving_ = true; }
    // How the app pumps its world outside a frame (pumpEvents with it), for the page events that cannot
    // wait for one: the page hidden. Until it is set they wait for the next frame.
    void setPumpNow(std::function<void()> pump) { pumpNow_ = std::move(pump); }
    void pumpNow();
    // After a frame: files written in the data folder since the last call go to IndexedDB.
    void syncStorage();

    // One DOM event as the callbacks queue it (public for the callbacks in the .cpp).
    struct Event {
        enum class Kind { Down, Move, Up, Key, Text, Scroll, TouchStart, TouchMove, TouchEnd, Visibility } kind;
        Vec2 css{};          // pointer position in CSS pixels from the canvas's top-left
        bool fromPage = false;  // css is from the page's top-left instead
        int button = 0;
        long long finger = 0;
        KeyCode key = KeyCode::None;
        bool down = false;   // key pressed, page hidden
        float lines = 0;
        std::string text;
    };
    void queue(Event event) { events_.push_back(std::move(event)); }

private:
    void fitCanvas();
    void apply(const Event& event, World& world);
    Vec2 toScreen(Vec2 css) const;

    std::string canvas_;
    std::string dataDir_;
    int context_ = 0;
    std::unique_ptr<RedrawFilter> renderer_;
    std::unique_ptr<HttpClient> http_;
    WebHaptics haptics_;
    NullAudioDevice nullAudio_;
    std::unique_ptr<AudioDevice> audio_;
    SteadyClock clock_;
    double memoryMiB_ = 0;
    Vec2 pixels_{1, 1};
    Vec2 css_{1, 1};
    Vec2 origin_{0, 0};  // the canvas's corner in the page
    std::vector<Event> events_;
    std::function<void()> pumpNow_;
    std::optional<long long> finger_;
    bool hidden_ = false;
    bool paused_ = false;
    bool leaving_ = false;
    bool quitSent_ = false;
    unsigned long long writesSynced_ = 0;
};

}  // namespace engine
