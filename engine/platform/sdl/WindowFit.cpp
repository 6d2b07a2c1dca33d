/*
 * Works out where a window opens by arithmetic alone, without calling SDL. The size is settled
 * first, because the position is then tested with the final width. A result without a position
 * leaves the centring to the caller.
 */
#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/SdlWindow.h"

namespace engine {

namespace {
constexpr double kDesktopShare = 0.9;
constexpr int kTitleBarPoints = 32;
constexpr int kMinSide = 64;

// The comparisons are strict, so touching an edge is not enough. On a display whose top is at 0, y
// = -31 leaves one point of the title bar visible and passes, while y = -32 fails.
bool meets(const WindowPlacement& w, const DisplayArea& d) {
    const int top = std::min(w.height, kTitleBarPoints);
    return w.x < d.x + d.width && w.x + w.width > d.x && w.y < d.y + d.height && w.y + top > d.y;
}
}  // namespace

WindowPlacement fitWindow(const WindowSettings& settings, const std::vector<DisplayArea>& displays) {
    WindowPlacement out;
    // Both sides must be given; with only one, the design size is used.
    const bool sized = settings.placement.width > 0 && settings.placement.height > 0;
    out.width = sized ? settings.placement.width : settings.designWidth;
    out.height = sized ? settings.placement.height : settings.designHeight;
    if (displays.empty()) return out;

    if (!sized) {
        const DisplayArea& primary = displays.front();
        // On a 1920x1080 display the height allows 0.50625 and the width 1.6, so the 1080x1920
        // design becomes 547x972.
        const double scale = std::min({1.0, kDesktopShare * primary.height / settings.designHeight,
                                       kDesktopShare * primary.width / settings.designWidth});
        out.width = std::max(kMinSide, static_cast<int>(std::lround(settings.designWidth * scale)));
        out.height = std::max(kMinSide, static_cast<int>(std::lround(settings.designHeight * scale)));
    } else {
        int maxWidth = 0;
        int maxHeight = 0;
        for (const DisplayArea& d : displays) {
            maxWidth = std::max(maxWidth, d.width);
            maxHeight = std::max(maxHeight, d.height);
        }
        // The inner max keeps the upper bound from falling below kMinSide, which std::clamp does
        // not allow. The two limits may come from different displays.
        out.width = std::clamp(out.width, kMinSide, std::max(kMinSide, maxWidth));
        out.height = std::clamp(out.height, kMinSide, std::max(kMinSide, maxHeight));
    }

    if (settings.placement.placed()) {
        WindowPlacement candidate = out;
        candidate.x = settings.placement.x;
        candidate.y = settings.placement.y;
        for (const DisplayArea& d : displays)
            if (meets(candidate, d)) return candidate;
    }
    return out;
}

}  // namespace engine
