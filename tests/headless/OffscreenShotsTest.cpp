/*
 * Runs the headless game in fresh temporary folders and judges its off-screen pictures from
 * outside: by exit code, output, dump and the files left behind. Shots come from two sources,
 * "shot" lines in a script and the times of --shots-at, and both land in one folder. The tests
 * expect exit code 2 for options or shot names refused up front, and 4 when a shot fails during
 * the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "engine/io/PngFile.h"
#include "engine/io/PixelImage.h"

namespace fs = std::filesystem;

namespace {

// Distinct colours in the picture (a blank frame has one).
std::size_t Colours(const engine::PixelImage& image) {
    std::set<std::uint32_t> seen;
    // Four bytes make a pixel. Adding 3 to the index, rather than subtracting from the unsigned
    // size, keeps an empty image from wrapping round, so it counts 0 colours. Alpha is left out:
    // pixels differing only there count as one.
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        seen.insert(static_cast<std::uint32_t>(image.rgba[i]) << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    return seen.size();
}

}  // namespace

// The real restaurant, drawn off-screen at the script's shots and the option's times, at the render size.
TEST(OffscreenShots, TheRunWritesTheAskedFramesOfTheRestaurant) {
    TempFolder dir;
    dir.write("shots.script", "at 0.5 shot menu.png\nat 1 key B\nat 2 shot play/hud.png\n");
    // The run lasts past the latest shot, at 2 s. The option's times are given out of order on
    // purpose; each still names its own file, as in shot-0.25s.png.
    HeadlessRun run = RunHeadless(dir, {"--seconds", "2.5", "--data-dir", "{dir}/data", "--script",
                                        "{dir}/shots.script", "--shots-at", "1.5,0.25", "--render-size", "108x192",
                                        "--shots-dir", "{dir}/out", "--dump", "{dir}/dump.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* name : {"menu.png", "play/hud.png", "shot-0.25s.png", "shot-1.5s.png"}) {
        SCOPED_TRACE(name);
        engine::PixelImage image;
        // An assertion, since the size and colour checks mean nothing on an image that was not
        // read.
        ASSERT_TRUE(engine::png::read((dir.path() / "out" / name).string(), image));
        EXPECT_EQ(image.width, 108);
        EXPECT_EQ(image.height, 192);
        EXPECT_GT(Colours(image), 8u);  // the HUD is drawn over the scene
    }
    // Nothing else in the folder; the game played on as without shots.
    std::size_t files = 0;
    // Two script shots and two timed ones make 4. The subfolder "play" is walked too but adds 0,
    // not being a regular file.
    for (const auto& e : fs::recursive_directory_iterator(dir.path() / "out")) files += e.is_regular_file();
    EXPECT_EQ(files, 4u);
}

TEST(OffscreenShots, WithoutShotsNothingIsDrawnAndTheDumpIsTheSame) {
    TempFolder plain, shots;
    // Both runs share the seed and the length, so the shot line in the second script is the only
    // difference that could show in the dumps.
    const std::vector<std::string> common{"--seconds", "3", "--seed", "4", "--data-dir", "{dir}/data", "--dump",
                                          "{dir}/dump.json", "--script", "{dir}/s.script"};
    plain.write("s.script", "at 1 key B\n");
    shots.write("s.script", "at 1 key B\nat 2 shot a.png\n");
    HeadlessRun a = RunHeadless(plain, common);
    HeadlessRun b = RunHeadless(shots, common);
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    // Beside the dump when no folder is named; drawing changes nothing in the game.
    EXPECT_TRUE(fs::exists(shots.path() / "a.png"));
    // Compared as text, so even a changed digit or key order fails.
    EXPECT_EQ(a.dumpText, b.dumpText);
    std::size_t pngs = 0;
    for (const auto& e : fs::recursive_directory_iterator(plain.path())) pngs += e.path().extension() == ".png";
    EXPECT_EQ(pngs, 0u);
}

TEST(OffscreenShots, BadShotOptionsAndNamesAreRefused) {
    // Each entry pairs the options with a piece of the expected message; only the first spells it
    // out in full.
    const std::vector<std::pair<std::vector<std::string>, std::string>> options{
        {{"--shots-at", "1,x"}, "--shots-at needs times in seconds >= 0"},
        {{"--shots-at", "-1"}, "--shots-at needs"},
        {{"--shots-at", "1,,2"}, "--shots-at needs"},
        {{"--shots-at"}, "--shots-at needs"},
        {{"--render-size", "540"}, "--render-size needs WIDTHxHEIGHT"},
        {{"--render-size", "0x960"}, "--render-size needs"},
        {{"--render-size", "540x-960"}, "--render-size needs"},
        {{"--render-size", "99999x10"}, "--render-size needs"},
        {{"--shots-dir", ""}, "--shots-dir needs a folder"},
    };
    for (const auto& [args, message] : options) {
        TempFolder dir;
        std::vector<std::string> all{"--seconds", "1", "--data-dir", "{dir}/data"};
        // Appended last, so that the bare "--shots-at" case really ends the command line and has
        // no value to take.
        all.insert(all.end(), args.begin(), args.end());
        HeadlessRun run = RunHeadless(dir, all);
        EXPECT_EQ(run.exitCode, 2) << args.front() << ": " << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
    // A climb out of the folder, an absolute path, and a climb hidden behind a subfolder:
    // "a/../../escape.png" comes down to "../escape.png".
    for (const char* bad : {"../escape.png", "/tmp/escape.png", "a/../../escape.png"}) {
        const std::string name = bad;
        TempFolder dir;
        dir.write("s.script", "at 0.1 shot " + name + "\n");
        HeadlessRun run = RunHeadless(dir, {"--seconds", "1", "--data-dir", "{dir}/data", "--script",
                                            "{dir}/s.script", "--shots-dir", "{dir}/out"});
        EXPECT_EQ(run.exitCode, 2) << name << ": " << run.output;
        EXPECT_NE(run.output.find("shot file '" + name + "'"), std::string::npos) << run.output;
        // Seen from "out", both climbing names would land here, one level up.
        EXPECT_FALSE(fs::exists(dir.path() / "escape.png"));
        // The shots folder itself is absent, so the name was refused before anything was created
        // for the pictures.
        EXPECT_FALSE(fs::exists(dir.path() / "out"));
    }
}

// A subfolder of the shots folder planted as a symlink is not followed: the shot fails (exit 4, said on
// standard error) and nothing is written where the link points.
TEST(OffscreenShots, ASymlinkedSubfolderOfTheShotsFolderIsRefused) {
    TempFolder dir;
    fs::create_directories(dir.path() / "out");
    fs::create_directories(dir.path() / "elsewhere");
    fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "out" / "menu");
    // The second shot goes to the folder itself, after the refused one: it must still be written,
    // although the run ends with the failure code.
    dir.write("s.script", "at 0.2 shot menu/first.png\nat 0.3 shot kept.png\n");
    HeadlessRun run = RunHeadless(dir, {"--seconds", "0.5", "--data-dir", "{dir}/data", "--script", "{dir}/s.script",
                                        "--shots-dir", "{dir}/out", "--render-size", "64x96"});
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("shot menu/first.png"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("symlink"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_empty(dir.path() / "elsewhere"));
    EXPECT_TRUE(fs::exists(dir.path() / "out" / "kept.png"));
}
