// A recorded run's frame times are kept as the file keeps them, in runs: a run of any length costs one
// entry, and every frame's time is found again.
#include <gtest/gtest.h>

#include <string>

#include "engine/replay/ReplayFile.h"
#include "engine/replay/RunPlayer.h"

namespace {

engine::ReplayFile File(const std::string& lines) {
    engine::ParseResult<engine::ReplayFile> file =
        engine::ReplayFile::parse("{\"replay\":\"idle-restaurant\",\"version\":" + std::to_string(engine::ReplayFile::kVersion) + "}\n" + lines);
    EXPECT_TRUE(file.ok()) << file.error().text();
    return file.ok() ? std::move(file).value() : engine::ReplayFile();
}

}  // namespace

TEST(RunPlayer, AHundredBillionFramesAreOneRun) {
    const engine::ReplayFile file = File("{\"f\":1,\"dt\":0.02,\"n\":100000000000}\n{\"f\":100000000000,\"end\":true}\n");
    const engine::RunPlayer player(file);
    EXPECT_EQ(player.frameCount(), 100000000000ull);
    EXPECT_FLOAT_EQ(player.frameTime(1), 0.02f);
    EXPECT_FLOAT_EQ(player.frameTime(100000000000ull), 0.02f);
}

TEST(RunPlayer, EachFrameHasTheTimeOfItsRunAndSkippedFramesTheLastTime) {
    const engine::ReplayFile file = File(
        "{\"f\":1,\"dt\":0.5,\"n\":2}\n"
        "{\"f\":3,\"dt\":0.25,\"n\":1}\n"
        // Frames 4 and 5 are not in the file: they run at the last time given.
        "{\"f\":6,\"dt\":0.125,\"n\":3}\n"
        // A jump far ahead is a run of the frames between, not one entry per frame.
        "{\"f\":1000000000000,\"dt\":0.0625,\"n\":1}\n"
        "{\"f\":1000000000000,\"end\":true}\n");
    const engine::RunPlayer player(file);
    EXPECT_EQ(player.frameCount(), 1000000000000ull);
    const float expected[] = {0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 0.125f, 0.125f, 0.125f, 0.125f};
    for (std::uint64_t f = 1; f <= 9; ++f) EXPECT_FLOAT_EQ(player.frameTime(f), expected[f - 1]) << "frame " << f;
    EXPECT_FLOAT_EQ(player.frameTime(999999999999ull), 0.125f);
    EXPECT_FLOAT_EQ(player.frameTime(1000000000000ull), 0.0625f);
    // Asked for out of order, the look-up still finds each frame's run.
    EXPECT_FLOAT_EQ(player.frameTime(2), 0.5f);
    EXPECT_FLOAT_EQ(player.frameTime(4), 0.25f);
    EXPECT_THROW(player.frameTime(0), std::out_of_range);
    EXPECT_THROW(player.frameTime(1000000000001ull), std::out_of_range);
}
