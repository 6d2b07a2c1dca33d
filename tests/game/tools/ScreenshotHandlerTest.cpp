/*
 * Checks the screenshot batch from the key press to the files on disk. A test builds a
 * ScreenshotWorld, gives its handler a list of resolutions and presses the shot key, then looks at
 * the files, the log, the stored shot index and the frames the backend recorded. The index links
 * one batch to the next: it is part of the file names, is kept in the preferences and moves on
 * when a batch runs to its end. A size that cannot be used ends the batch, leaving the earlier
 * files and the index as they are.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <limits>

#include <chrono>
#include <ctime>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Preferences.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PngFile.h"
#include "engine/render/QualitySettings.h"
#include "support/FakeDesktopOpener.h"
#include "tests/game/tools/ScreenshotWorld.h"

using engine::LogLevel;

namespace {

constexpr const char* kZeroWarning = "Resolution can't be 0 !";

// The colour type byte of a PNG file's header: 2 RGB, 6 RGBA.
int pngColourType(const std::filesystem::path& path) {
    // The header has an 8-byte signature, 4 bytes of chunk length, 4 of chunk type, 4 each of
    // width and height and one of bit depth, which puts the colour type at offset 25. A missing or
    // shorter file gives -1, which matches neither type.
    const auto bytes = engine::fs::readFile(path.string());
    return bytes && bytes->size() > 25 ? static_cast<unsigned char>((*bytes)[25]) : -1;
}

struct BatchCase {
    std::string name;
    std::vector<Resolution> resolutions;
    std::vector<std::string> files;  // under screenshots/, sorted
    std::string warning;             // empty: none
    int shotIndexAfter;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class ScreenshotBatch : public ::testing::TestWithParam<BatchCase> {};

}  // namespace

TEST_P(ScreenshotBatch, WritesTheFilesOfTheListUpToTheFirstUnusableSize) {
    const BatchCase& c = GetParam();
    ScreenshotWorld w;
    w.handler->Resolutions = c.resolutions;
    w.pressShotKey();

    EXPECT_EQ(w.shotFiles(), c.files);
    if (!c.warning.empty()) {
        EXPECT_EQ(w.count(c.warning, LogLevel::Warning), 1);
    }
    // Adds up both known warnings, so a case that expects one of them also fails if the other
    // appears.
    EXPECT_EQ(w.count(kZeroWarning, LogLevel::Warning) + w.count("no resolution found !", LogLevel::Warning),
              c.warning.empty() ? 0 : 1);
    EXPECT_EQ(w.handler->ShotIndex(), c.shotIndexAfter);
    // Each file holds a picture of exactly its resolution, drawn by the renderer (its clear colour).
    for (const std::string& file : c.files) {
        SCOPED_TRACE(file);
        engine::PixelImage image;
        ASSERT_TRUE(engine::png::read((w.screenshots() / file).string(), image));
        // Cuts at the slash: "64x32/shot_1_64x32_.png" gives "64x32".
        const std::string size = file.substr(0, file.find('/'));
        EXPECT_EQ(std::to_string(image.width) + "x" + std::to_string(image.height), size);
        EXPECT_EQ(pngColourType(w.screenshots() / file), 2) << "opaque shots have no alpha channel";
        const std::uint8_t* corner = image.pixel(image.width - 1, image.height - 1);
        // The last pixel of the picture, so the clear colour must reach the far corner.
        EXPECT_EQ((std::vector<int>{corner[0], corner[1], corner[2], corner[3]}), (std::vector<int>{51, 51, 64, 255}));
    }
}

// The cases with a bad size put a good one before or after it: earlier files stay, and later sizes
// are not tried, as with 720x1280 after the zero size. 4096 passes and 4097 fails, which fixes the
// limit as inclusive. The index ends at 2 after a full batch and at 1 after a stopped or empty
// one.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenshotBatch,
    ::testing::Values(
        BatchCase{"EmptyList", {}, {}, "no resolution found !", 1},
        BatchCase{"ZeroSizeStopsTheBatch",
                  {{1080, 1920}, {0, 0}, {720, 1280}},
                  {"1080x1920/shot_1_1080x1920_.png"},
                  kZeroWarning,
                  1},
        BatchCase{"TwoSizes",
                  {{1080, 1920}, {720, 1280}},
                  {"1080x1920/shot_1_1080x1920_.png", "720x1280/shot_1_720x1280_.png"},
                  "",
                  2},
        BatchCase{"ZeroWidthFirst", {{0, 720}, {64, 64}}, {}, kZeroWarning, 1},
        BatchCase{"NegativeSize", {{64, 32}, {-5, 100}}, {"64x32/shot_1_64x32_.png"}, kZeroWarning, 1},
        BatchCase{"BeyondTheMaximumTextureSize", {{64, 32}, {4097, 16}}, {"64x32/shot_1_64x32_.png"}, kZeroWarning, 1},
        BatchCase{"ExactlyTheMaximumTextureSize", {{4096, 2}}, {"4096x2/shot_1_4096x2_.png"}, "", 2},
        BatchCase{"OnePixel", {{1, 1}}, {"1x1/shot_1_1x1_.png"}, "", 2}),
    testsupport::CaseName());

TEST(ScreenshotHandler, TwoBatchesInARowNumberTheirShotsOneAndTwo) {
    ScreenshotWorld w;
    w.handler->Resolutions = {{32, 48}, {20, 10}};
    w.pressShotKey();
    w.pressShotKey();
    // The names are sorted as text, so 20x10 comes first although the list starts with 32x48. Both
    // files of a batch share its number.
    EXPECT_EQ(w.shotFiles(), (std::vector<std::string>{"20x10/shot_1_20x10_.png", "20x10/shot_2_20x10_.png",
                                                       "32x48/shot_1_32x48_.png", "32x48/shot_2_32x48_.png"}));
    // The stored number is the next one to use, not the last one used.
    EXPECT_EQ(w.world().preferences().getInt("shotIndex"), 3);
}

TEST(ScreenshotHandler, AStoppedBatchReusesItsIndexAndOverwritesItsFiles) {
    ScreenshotWorld w;
    w.handler->Resolutions = {{16, 16}, {0, 4}};
    w.pressShotKey();
    const auto first = std::filesystem::last_write_time(w.screenshots() / "16x16/shot_1_16x16_.png");
    // Leaves a gap between the two writes, so that the file times can differ on a file system with
    // coarse time stamps.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    w.pressShotKey();
    EXPECT_EQ(w.shotFiles(), std::vector<std::string>{"16x16/shot_1_16x16_.png"});
    // The name is the same, so only the newer time shows that the file was written again.
    EXPECT_GT(std::filesystem::last_write_time(w.screenshots() / "16x16/shot_1_16x16_.png"), first);
    EXPECT_EQ(w.count(kZeroWarning, LogLevel::Warning), 2);
}

TEST(ScreenshotHandler, WithTheDateStampTheNameEndsInTheLocalTime) {
    ScreenshotWorld w;
    w.handler->useDateTime = true;
    w.handler->Resolutions = {{1080, 1920}};
    // The times before and after the batch bracket the one in the name. All three are whole
    // seconds, so the comparisons at the end allow equality.
    const std::time_t before = std::time(nullptr);
    w.pressShotKey();
    const std::time_t after = std::time(nullptr);
    const std::vector<std::string> files = w.shotFiles();
    ASSERT_EQ(files.size(), 1u);
    std::smatch m;
    const std::regex re(R"(1080x1920/shot_1_1080x1920_(\d{4})-(\d\d)-(\d\d)_(\d\d)-(\d\d)-(\d\d)\.png)");
    ASSERT_TRUE(std::regex_match(files[0], m, re)) << files[0];
    std::tm stamp{};
    // std::tm counts years from 1900 and months from 0, so 2001-03 becomes 101 and 2.
    stamp.tm_year = std::stoi(m[1]) - 1900;
    stamp.tm_mon = std::stoi(m[2]) - 1;
    stamp.tm_mday = std::stoi(m[3]);
    stamp.tm_hour = std::stoi(m[4]);
    stamp.tm_min = std::stoi(m[5]);
    stamp.tm_sec = std::stoi(m[6]);
    // Lets mktime work out whether daylight saving applies; a fixed flag could put the result an
    // hour off.
    stamp.tm_isdst = -1;
    const std::time_t taken = std::mktime(&stamp);
    EXPECT_GE(taken, before);
    EXPECT_LE(taken, after);
}

TEST(ScreenshotHandler, ATransparentShotKeepsItsAlphaChannel) {
    ScreenshotWorld w;
    w.handler->IsTransparent = true;
    w.handler->Resolutions = {{8, 4}};
    w.pressShotKey();
    EXPECT_EQ(pngColourType(w.screenshots() / "8x4/shot_1_8x4_.png"), 6);
}

TEST(ScreenshotHandler, RendersTheMainCameraAtTheShotsAspectAndFullScaleAndGivesItItsScreenBack) {
    ScreenshotWorld w;
    // The low level gives the window a scale other than 1, so a shot that wrongly took over the
    // window's scale would show.
    w.world().subsystem<engine::QualitySettings>().setQualityLevel(0);  // render scale 0.5 for the window
    w.handler->Resolutions = {{200, 100}, {100, 400}};
    const engine::Vec2 screenBefore = w.camera->screenSize();
    w.pressShotKey();
    const auto shots = w.backend->offscreenFrames();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(w.backend->offscreenTargets, 2);
    EXPECT_FALSE(w.backend->drawingOffscreen()) << "the off-screen target is ended";
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& f = shots[i];
        // The expected ratio is 2 for the 200x100 shot and 0.25 for the 100x400 one, so a camera
        // that kept one aspect for both would fail.
        const engine::Mat4& p = f.projection;
        // A perspective projection's x scale over its y scale is the inverse aspect.
        EXPECT_NEAR(p[1][1] / p[0][0], static_cast<float>(f.width) / static_cast<float>(f.height), 1e-4f);
        EXPECT_EQ(f.renderScale, 1.0f);
    }
    // The newest frame belongs to the window again, at its reduced scale.
    EXPECT_EQ(w.backend->frames.back().renderScale, 0.5f);
    EXPECT_EQ(shots[0].width, 200);
    EXPECT_EQ(shots[1].height, 400);
    // The window's frames go on at the window's size.
    EXPECT_NE(w.backend->frames.back().width, 100);
    // The camera must hold no size of its own afterwards, or it would no longer follow the window.
    EXPECT_FALSE(w.camera->hasOwnScreenSize());
    EXPECT_EQ(w.camera->screenSize(), screenBefore);
}

TEST(ScreenshotHandler, WithTheNullRendererItSaysSoAndWritesNothing) {
    ScreenshotWorld::Options o;
    o.realRenderer = false;
    ScreenshotWorld w(o);
    w.handler->Resolutions = {{64, 64}};
    w.pressShotKey();
    EXPECT_TRUE(w.logged("this run draws nothing (null renderer): no screenshot was written"));
    // Not even the folder is made, and the index key below stays unset, so such a run leaves no
    // trace.
    EXPECT_FALSE(std::filesystem::exists(w.screenshots()));
    EXPECT_FALSE(w.world().preferences().hasKey("shotIndex"));
}

TEST(ScreenshotHandler, WithoutAMainCameraNothingIsWrittenAndTheLogSaysWhy) {
    ScreenshotWorld::Options o;
    o.camera = false;
    ScreenshotWorld w(o);
    w.handler->Resolutions = {{64, 64}};
    w.pressShotKey();
    EXPECT_TRUE(w.logged("Screenshot 64x64 not taken: there is no main camera"));
    EXPECT_TRUE(w.shotFiles().empty());
}

TEST(ScreenshotHandler, TheFolderIsBesideTheDataFolderEvenWithATrailingSeparator) {
    ScreenshotWorld::Options o;
    // The standard library's parent_path turns "x/data/" into "x/data", so a folder built from it
    // without care would land inside the data folder instead of beside it.
    o.dataDirSuffix = "/";
    ScreenshotWorld w(o);
    EXPECT_EQ(ScreenshotHandler::ScreenshotsFolder(), w.screenshots().string() + "/");
    w.handler->Resolutions = {{4, 4}};
    w.pressShotKey();
    EXPECT_EQ(w.shotFiles(), std::vector<std::string>{"4x4/shot_1_4x4_.png"});
}

TEST(ScreenshotHandler, TheCounterLivesInThePreferencesAndResetCountStartsItAgain) {
    ScreenshotWorld w;
    EXPECT_EQ(w.handler->ShotIndex(), 1) << "a missing key reads as 1";
    w.handler->Resolutions = {{4, 4}};
    w.pressShotKey();
    w.pressShotKey();
    // The store on disk has it, so a restart goes on counting.
    engine::Preferences reread(w.world().preferences().file());
    // Starts from the missing key's 1 and goes up by one for each of the two batches.
    EXPECT_EQ(reread.getInt("shotIndex"), 3);
    w.handler->ResetCount();
    EXPECT_EQ(w.handler->ShotIndex(), 1);
    // ScreenshotName puts the current index into the name, so after the reset it says shot_1
    // again.
    EXPECT_EQ(w.handler->ScreenshotName("dir/", "4", "4"), "dir/shot_1_4x4_.png");
}

// The counter never names a shot with a negative number: after the largest int it starts again at 1,
// and a stored value below 1 reads as 1.
TEST(ScreenshotHandler, TheCounterWrapsToOneAfterTheLargestIntAndNeverGoesBelowOne) {
    ScreenshotWorld w;
    w.handler->Resolutions = {{4, 4}};
    // Adding one to this value would overflow a signed int, which is undefined behaviour, so the
    // counter has to wrap before it adds.
    w.world().preferences().setInt("shotIndex", std::numeric_limits<int>::max());
    w.pressShotKey();
    EXPECT_EQ(w.world().preferences().getInt("shotIndex"), 1);
    w.pressShotKey();
    // The first batch still uses the largest number; the second uses 1.
    EXPECT_EQ(w.shotFiles(), (std::vector<std::string>{"4x4/shot_1_4x4_.png", "4x4/shot_2147483647_4x4_.png"}));
    // The bad value is put straight into the store, so the handler has to correct it when it
    // reads.
    w.world().preferences().setInt("shotIndex", -7);
    EXPECT_EQ(w.handler->ShotIndex(), 1);
    EXPECT_EQ(w.handler->ScreenshotName("dir/", "4", "4"), "dir/shot_1_4x4_.png");
}

TEST(ScreenshotHandler, OnlyTheShotKeyTakesABatch) {
    ScreenshotWorld w;
    w.handler->Resolutions = {{4, 4}};
    w.handler->ShotKey = engine::KeyCode::F12;
    engine::Input& input = w.world().subsystem<engine::Input>();
    // Another key goes down first; a batch started by it would push the index beyond the 2
    // expected at the end.
    input.queueKey(engine::KeyCode::Space, true);
    w.world().step(1.0f / 60.0f);
    // Held down over many frames it is still one press.
    input.queueKey(engine::KeyCode::Space, false);
    input.queueKey(engine::KeyCode::F12, true);
    for (int i = 0; i < 5; ++i) w.world().step(1.0f / 60.0f);
    // Waits for the image writer, so the file is on disk before the folder is listed.
    w.world().subsystem<engine::ImageWriter>().wait();
    EXPECT_EQ(w.shotFiles(), std::vector<std::string>{"4x4/shot_1_4x4_.png"});
    EXPECT_EQ(w.handler->ShotIndex(), 2);
}

TEST(ScreenshotHandler, OnADesktopEachFileOpensTheScreenshotsFolderAndHeadlessNothingOpens) {
    // Made before the worlds, so it is in place for the headless batch too, and a call from that
    // one would show up in its lines.
    testsupport::FakeDesktopOpener opener;
    {
        ScreenshotWorld headless;
        headless.handler->Resolutions = {{4, 4}, {8, 8}};
        headless.pressShotKey();
        ASSERT_EQ(headless.shotFiles().size(), 2u);
    }
    ScreenshotWorld::Options o;
    o.desktop = true;
    ScreenshotWorld desktop(o);
    desktop.handler->Resolutions = {{4, 4}, {8, 8}};
    desktop.pressShotKey();
    const std::string folder = desktop.screenshots().string() + "/";
    // Two files, two openings of the folder, and none from the headless world before.
    EXPECT_EQ(opener.lines(4), (std::vector<std::string>{"1", folder, "1", folder}));

    // The batch from the other world afterwards acts as a marker: once its two lines have arrived,
    // the switched-off batch before it has had its chance to call the opener.
    desktop.handler->OpenFileDirecoty = false;
    desktop.pressShotKey();
    ScreenshotWorld other(o);
    other.handler->Resolutions = {{2, 2}};
    other.pressShotKey();
    ASSERT_GE(opener.lines(6).size(), 6u);
    // Had the switched-off batch opened the folder too, its two calls would be there by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Four lines from the first batch and two from the other world make six; the switched-off
    // batch, with two files, would have added four more.
    EXPECT_EQ(opener.lines(6).size(), 6u) << "only the batches that open the folder called the opener";
}

// A resolution's subfolder planted as a symlink to somewhere else gets nothing: the batch's other files
// are written and the refused one is logged.
TEST(ScreenshotHandler, ASymlinkedResolutionFolderIsNotFollowed) {
    ScreenshotWorld w;
    const std::filesystem::path elsewhere = w.root().path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(w.screenshots());
    std::filesystem::create_directory_symlink(elsewhere, w.screenshots() / "8x8");
    // The linked size comes first, so the 4x4 file also shows that a refused folder does not stop
    // the batch the way an unusable size does.
    w.handler->Resolutions = {{8, 8}, {4, 4}};
    w.pressShotKey();
    // Looks at the link's target, where a followed link would have left the 8x8 picture.
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    EXPECT_TRUE(std::filesystem::exists(w.screenshots() / "4x4/shot_1_4x4_.png"));
    EXPECT_TRUE(w.logged("Screenshot 8x8 not saved: ")) << "the refusal is logged";
    EXPECT_TRUE(w.logged("is a symlink"));
}
