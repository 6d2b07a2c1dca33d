// Where the window goes on the desktop, from the displays' usable areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/sdl/SdlWindow.h"

using engine::DisplayArea;
using engine::WindowPlacement;

namespace {

// Feeds a table of placements to engine::fitWindow and compares the x, y, width and height that
// come back with the expected ones. The displays are plain rectangles in the table, so the rules
// are checked without opening a window. A row's settings are built afresh, so no row depends on
// the one before it.
struct FitCase {
    std::string name;
    WindowPlacement asked;
    std::vector<DisplayArea> displays;
    WindowPlacement expected;  // x/y kUnplaced: centred
};

constexpr int U = WindowPlacement::kUnplaced;

}  // namespace

TEST(WindowFitTest, SizeAndPositionFollowTheDesktop) {
    // In the first row 90 % of 1050 is 945, and the 1080x1920 shape then gives 945 * 1080 / 1920 =
    // 531.6, expected as 532. An oversized request is cut on each axis by itself: 5000x5000 takes
    // 1920 from the first display and 1400 from the second.
    const std::vector<FitCase> cases{
        {"design shape at 90 % of a 1080p desktop's height", {}, {{0, 0, 1920, 1050}}, {U, U, 532, 945}},
        {"a desktop taller than the design keeps the design size", {}, {{0, 0, 2400, 4000}}, {U, U, 1080, 1920}},
        {"a narrow desktop is the tighter side", {}, {{0, 0, 600, 2000}}, {U, U, 540, 960}},
        {"an asked size is kept", {U, U, 400, 700}, {{0, 0, 1920, 1050}}, {U, U, 400, 700}},
        {"an asked size beyond every display shrinks", {U, U, 5000, 5000}, {{0, 0, 1920, 1050}, {1920, 0, 1280, 1400}},
         {U, U, 1920, 1400}},
        {"a position on the second display is kept", {2000, 100, 400, 700}, {{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}},
         {2000, 100, 400, 700}},
        {"a position off every display is dropped", {5000, 5000, 400, 700}, {{0, 0, 1920, 1050}}, {U, U, 400, 700}},
        {"a title bar above the display is dropped", {100, -700, 400, 700}, {{0, 0, 1920, 1050}}, {U, U, 400, 700}},
        {"partly off to the left but the title bar shows", {-300, 10, 400, 700}, {{0, 0, 1920, 1050}},
         {-300, 10, 400, 700}},
        {"no display known: the design size", {}, {}, {U, U, 1080, 1920}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::WindowSettings settings;
        settings.placement = c.asked;
        const WindowPlacement got = engine::fitWindow(settings, c.displays);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
    }
}
