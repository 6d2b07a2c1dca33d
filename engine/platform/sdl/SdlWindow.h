#pragma once
// The game's window with a current OpenGL 3.3 core context, on SDL2. High-DPI aware: sizes in screen
// points (what the desktop places) and the drawable in pixels (what is drawn and what input maps to) are
// kept apart.
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the window sits on the desktop, in screen points. A side of 0 or less: not known.
struct WindowPlacement {
    static constexpr int kUnplaced = -0x7fffffff;
    int x = kUnplaced;
    int y = kUnplaced;
    int width = 0;
    int height = 0;
    bool placed() const { return x != kUnplaced && y != kUnplaced; }
};

struct WindowSettings {
    std::string title = "Idle Restaurant";
    // The portrait shape the game is laid out for, scaled down to fit the desktop when no size is given.
    int designWidth = 1080;
    int designHeight = 1920;
    WindowPlacement placement;  // a remembered or asked-for size and position
    bool fullscreen = false;
    bool vsync = true;
};

// The usable area of one display (without panels and docks), in screen points.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where the window goes, given the displays' usable areas (the first is the primary one):
// - no size asked for: the design shape scaled to 90 % of the primary display's height or width,
//   whichever is tighter (never larger than the design size);
// - a size asked for is kept, but shrunk to the largest display's area;
// - a position is kept when the window's title bar region (its top 32 points) meets a display; otherwise
//   (or when none is given) the window is centred on the primary display (placed() false).
// With no display known, the asked size (or the design size) and no position.
WindowPlacement fitWindow(const WindowSettings& settings, const std::vector<DisplayArea>& displays);

class SdlWindow {
public:
    // Opens the window and makes its context current. Throws WindowError naming what failed.
    explicit SdlWindow(const WindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    unsigned id() const;
    // Drawable size in pixels.
    int drawableWidth() const;
    int drawableHeight() const;
    // Size in screen points (mouse coordinates are in these).
    int pointWidth() const;
    int pointHeight() const;
    // The window's size and position when it is neither fullscreen nor minimised or maximised; otherwise
    // the last such placement seen.
    WindowPlacement placement() const;
    bool fullscreen() const;
    // Fills the desktop (or goes back to the remembered window); the placement is kept for the way back.
    void setFullscreen(bool on);
    // Refresh rate the swaps are synced to (0: no vsync, or not known).
    double syncRate() const { return syncRate_; }
    void swap();
    // Updates the remembered placement from the window's state (on moves and resizes).
    void notePlacement();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    double syncRate_ = 0;
    WindowPlacement normal_;
};

// A modal error box over `parent` (or on its own), for messages nobody would read on standard error.
// False when no box can be shown (no display).
bool showErrorBox(const std::string& title, const std::string& message, const SdlWindow* parent = nullptr);

}  // namespace engine
