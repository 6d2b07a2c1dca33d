// The desktop icon as bin/icon-tool draws it with the game's renderer: the sizes asked for in the hicolor
// theme's layout, a round badge on a transparent square with smooth edges, the white chef's hat over the
// plate standing out from the red badge.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessRun.h"
#include "engine/io/PngFile.h"
#include "tests/support/ChildProcess.h"

namespace {

int Alpha(const engine::PixelImage& image, int x, int y) { return image.pixel(x, y)[3]; }

bool White(const engine::PixelImage& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return p[0] > 225 && p[1] > 225 && p[2] > 225 && p[3] == 255;
}

}  // namespace

TEST(IconTool, DrawsARoundBadgeOnATransparentSquareAtEverySize) {
    TempFolder dir;
    const std::string out = (dir.path() / "icons").string();
    const auto run = testsupport::RunChild({ICON_TOOL_BIN, "--out", out, "--name", "game", "--sizes", "48,128,256,512"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (int size : {48, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const std::string side = std::to_string(size);
        engine::PixelImage image;
        ASSERT_TRUE(engine::png::read(out + "/" + side + "x" + side + "/apps/game.png", image));
        ASSERT_EQ(image.width, size);
        ASSERT_EQ(image.height, size);
        // Transparent corners, and transparent still a tenth of the way in along the diagonal, where a
        // rounded square would already be opaque: the badge is round.
        const int tenth = size / 10;
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}, {tenth, tenth},
                            {size - 1 - tenth, size - 1 - tenth}})
            EXPECT_EQ(Alpha(image, x, y), 0) << x << "," << y;
        // Opaque across the middle, out to near the sides.
        for (int x = size / 20; x < size - size / 20; ++x) EXPECT_EQ(Alpha(image, x, size / 2), 255) << x;
        int covered = 0, partial = 0, whiteAbove = 0, whiteBelow = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int a = Alpha(image, x, y);
                covered += a >= 128 ? 1 : 0;
                partial += a > 0 && a < 255 ? 1 : 0;
                if (White(image, x, y)) ++(y < size * 2 / 5 ? whiteAbove : whiteBelow);
            }
        }
        // A disc filling the square but for a thin margin covers about pi/4 of it.
        const double share = static_cast<double>(covered) / (size * size);
        EXPECT_GT(share, 0.70);
        EXPECT_LT(share, 0.80);
        // Smooth edges: a ring of partly covered pixels around the badge, about its circumference long.
        EXPECT_GT(partial, size * 2);
        // The hat in the upper part and the plate in the lower one, both white on the red badge.
        EXPECT_GT(whiteAbove, size * size / 100);
        EXPECT_GT(whiteBelow, size * size / 100);
    }
}

TEST(IconTool, RefusesBadSizesAndAMissingFolder) {
    TempFolder dir;
    const std::string out = (dir.path() / "icons").string();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--sizes", "48", "--name", "x"}, "--out DIR is needed"},
        {{"--out", out, "--sizes", "48,8"}, "--sizes needs sizes of 16 to 1024 pixels"},
        {{"--out", out, "--sizes", "48,,128"}, "--sizes needs"},
        {{"--out", out, "--name", "../up"}, "--name needs a file name without a folder"},
        {{"--out", out, "--bogus"}, "unknown option"},
    };
    for (const auto& [args, says] : cases) {
        std::vector<std::string> argv{ICON_TOOL_BIN};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto run = testsupport::RunChild(argv);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(says), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}
