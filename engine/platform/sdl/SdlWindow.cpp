/*
 * Opens one OpenGL window through SDL, keeps it and its context for the object's lifetime, and
 * answers size and state queries by asking SDL each time. The exception is the windowed placement,
 * cached in normal_: the constructor seeds it, notePlacement refreshes it, and placement returns
 * it even while the window is fullscreen. SDL video must start first, then come the GL attributes,
 * the window, the context and the swap interval, since each step relies on those before it. A step
 * that cannot go on throws WindowError after undoing the earlier ones.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/io/Log.h"

namespace engine {

namespace {

[[noreturn]] void fail(const std::string& what) { throw WindowError(what + ": " + SDL_GetError()); }

// SDL's order is kept because fitWindow takes the first entry as the primary display. A failed
// count is negative, so the loop does not run and the list stays empty.
std::vector<DisplayArea> usableDisplays() {
    std::vector<DisplayArea> out;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

}  // namespace

SdlWindow::SdlWindow(const WindowSettings& settings) {
    // The app routes SIGINT and SIGTERM itself (its quit path); SDL must not turn them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail("cannot start SDL video");

    // SDL reads these attributes when it creates the window and context, so setting them later
    // would have no effect on either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    const WindowPlacement fit = fitWindow(settings, usableDisplays());
    // Seeded before the window exists: when it opens fullscreen, notePlacement returns early and
    // this stays the size to report.
    normal_ = fit;
    const int x = fit.placed() ? fit.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = fit.placed() ? fit.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), x, y, fit.width, fit.height, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        fail("cannot open the window");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // Copied before the cleanup, whose SDL calls may replace the error text. The destructor
        // does not run when a constructor throws, so the window and subsystems are released here.
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot make an OpenGL 3.3 core context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);

    if (settings.vsync && SDL_GL_SetSwapInterval(1) == 0) {
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
            syncRate_ = mode.refresh_rate;
    } else {
        // Also reached when vsync was asked for but the driver refused it; syncRate_ then stays 0.
        SDL_GL_SetSwapInterval(0);
    }
    // Swaps are not paced by the display when it cannot say at which rate it syncs; the app's own limiter
    // then keeps the frame rate.
    notePlacement();
    Log::info("Window " + std::to_string(drawableWidth()) + "x" + std::to_string(drawableHeight()) + " pixels, " +
              std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + " video" +
              (syncRate_ > 0 ? ", vsync at " + std::to_string(static_cast<int>(syncRate_)) + " Hz" : ", no vsync"));
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

unsigned SdlWindow::id() const { return SDL_GetWindowID(window_); }

int SdlWindow::drawableWidth() const {
    int w = 0;
    // Pixels, not points: at a scale of 2, a window 540 points wide gives 1080 here and 540 from
    // pointWidth.
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int SdlWindow::drawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

int SdlWindow::pointWidth() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int SdlWindow::pointHeight() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::setFullscreen(bool on) {
    if (on == fullscreen()) return;
    // Must come before the switch, because notePlacement ignores a window that is already
    // fullscreen.
    if (on) notePlacement();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::notePlacement() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    WindowPlacement p;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    // An empty size never replaces the last usable placement.
    if (p.width > 0 && p.height > 0) normal_ = p;
}

WindowPlacement SdlWindow::placement() const { return normal_; }

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

bool showErrorBox(const std::string& title, const std::string& message, const SdlWindow* parent) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                    parent ? parent->handle() : nullptr) == 0;
}

}  // namespace engine
