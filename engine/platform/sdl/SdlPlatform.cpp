/*
 * Joins an SDL window, a renderer and an HTTP client to the game's world. pumpEvents empties SDL's
 * queue: window events change the pause state and can force a redraw, while mouse, touch and keys
 * are queued on the world's Input. The renderer sits in a RedrawFilter, which present asks whether
 * there is a new frame to show. In watch-only mode input is dropped and the world is not paused,
 * but quitting and window events still work.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/GlClearBackend.h"
#include "engine/platform/sdl/SdlKeyMap.h"
#include "engine/render/RedrawFilter.h"
#include "engine/render/ScreenSpace.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Members are built in the order the class declares them, not the order of this list; the window
// has to come before the renderer, as GlClearBackend queries GL while it is made.
SdlPlatform::SdlPlatform(const WindowSettings& settings, std::string dataDir)
    : window_(std::make_unique<SdlWindow>(settings)),
      renderer_(std::make_unique<RedrawFilter>(std::make_unique<GlClearBackend>())),
      http_(std::make_unique<NullHttpClient>()),
      dataDir_(std::move(dataDir)),
      memoryMiB_(readSystemMemoryMiB()) {
    // Touches are handled as fingers; the mouse events SDL makes up from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_StartTextInput();
}

SdlPlatform::~SdlPlatform() {
    SDL_StopTextInput();
    renderer_.reset();  // GPU resources go while the context still exists
    audio_.reset();     // and the mixer before SDL itself
}

std::string SdlPlatform::dataDir() const { return dataDir_.empty() ? Platform::defaultDataDir() : dataDir_; }

// Null brings back the clear-only backend. The filter's on or off state is carried over to the new
// RedrawFilter. The old renderer is destroyed after the new one is made, so the window's context
// must be current throughout.
void SdlPlatform::setRenderer(std::unique_ptr<RenderBackend> renderer) {
    std::unique_ptr<RenderBackend> inner = renderer ? std::move(renderer) : std::make_unique<GlClearBackend>();
    const bool enabled = renderer_ ? renderer_->enabled() : true;
    renderer_ = std::make_unique<RedrawFilter>(std::move(inner));
    renderer_->setEnabled(enabled);
}

void SdlPlatform::setHttp(std::unique_ptr<HttpClient> http) {
    http_ = http ? std::move(http) : std::make_unique<NullHttpClient>();
}

Vec2 SdlPlatform::screenSize() const {
    return {static_cast<float>(window_->drawableWidth()), static_cast<float>(window_->drawableHeight())};
}

// SDL reports the mouse in window points, which on a high-density display are fewer than the
// drawable's pixels, say 800 against 1600 across, so the position is rescaled before fromTopLeft
// gets it with the size in pixels.
Vec2 SdlPlatform::toScreen(float windowX, float windowY) const {
    const Vec2 points{static_cast<float>(window_->pointWidth()), static_cast<float>(window_->pointHeight())};
    const Vec2 pixels = screenSize();
    return fromTopLeft(rescalePoint({windowX, windowY}, points, pixels), pixels);
}

bool SdlPlatform::present() {
    // A frame like the one on screen was not drawn: the window keeps showing it, without a swap.
    if (!renderer_->takeDrawn()) return false;
    window_->swap();
    return true;
}

void SdlPlatform::waitForEvent(double seconds) { SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000)); }

void SdlPlatform::pumpEvents(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, world);
    world.subsystem<UiSystem>().setScreenSize(screenSize());
}

// Lost focus and minimizing are two reasons for one pause, and the world hears of changes alone. A
// window that is minimized and loses focus pauses once, and being restored resumes it only when
// focus is back too.
void SdlPlatform::setPaused(World& world) {
    if (watchOnly_) return;
    const bool paused = focusLost_ || minimized_;
    if (paused == paused_) return;
    paused_ = paused;
    world.sendApplicationPause(paused);
}

void SdlPlatform::handleEvent(const SDL_Event& event, World& world) {
    Input& input = world.subsystem<Input>();
    switch (event.type) {
    case SDL_QUIT:
        world.requestQuit();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != window_->id()) break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            minimized_ = false;
            renderer_->invalidate();  // the window may have lost its picture: draw the next frame whole
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: window_->notePlacement(); break;
        case SDL_WINDOWEVENT_CLOSE: world.requestQuit(); break;
        default: break;
        }
        setPaused(world);
        break;
    default:
        if (!watchOnly_) handleInputEvent(event, input);
        break;
    }
}

void SdlPlatform::handleInputEvent(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        // SDL numbers the middle button 2 and the right one 3, the reverse of the order used here;
        // other buttons are dropped.
        const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                           : event.button.button == SDL_BUTTON_RIGHT ? 1
                           : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
        if (button < 0) break;
        const Vec2 p = toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        input.queuePointerMove(p);
        if (event.type == SDL_MOUSEBUTTONDOWN) input.queuePointerDown(p, button);
        else input.queuePointerUp(p, button);
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        input.queuePointerMove(toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        // A flipped wheel reports the opposite sign, so -1.5 becomes 1.5. A purely sideways turn
        // gives 0 and is not queued.
        const float lines = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
        if (lines != 0) input.queueScroll(lines);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are 0..1 across the window.
        const float x = event.tfinger.x * static_cast<float>(window_->pointWidth());
        // Scaled to window points first, because toScreen expects those: 0.25 of 600 points is
        // 150.
        const float y = event.tfinger.y * static_cast<float>(window_->pointHeight());
        const Vec2 p = toScreen(x, y);
        const long long id = static_cast<long long>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            if (finger_) break;  // a second finger is not the pointer
            finger_ = id;
            input.queuePointerMove(p);
            input.queuePointerDown(p);
        } else if (finger_ && *finger_ == id) {
            input.queuePointerMove(p);
            if (event.type == SDL_FINGERUP) {
                input.queuePointerUp(p);
                // Another finger can be the pointer from here on, but one already down has to be
                // lifted and put down again.
                finger_.reset();
            }
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        const SDL_Keycode sym = event.key.keysym.sym;
        // Editing keys also reach a focused text field as characters, repeats included.
        if (down && sym == SDLK_BACKSPACE) input.queueText("\b");
        if (down && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) input.queueText("\n");
        // Comes after the text above, so holding backspace goes on deleting while the key itself
        // counts as pressed once.
        if (event.key.repeat) break;
        const KeyCode key = keyCodeFromSdl(sym);
        if (key != KeyCode::None) input.queueKey(key, down);
        break;
    }
    case SDL_TEXTINPUT:
        input.queueText(event.text.text);
        break;
    default:
        break;
    }
}

}  // namespace engine
