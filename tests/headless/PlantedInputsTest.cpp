// Files the game reads at its start, planted as FIFOs, devices or huge files, never hang or swamp the
// start: each is refused with one log line, its defaults are taken, and the run plays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HeadlessRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"

namespace fs = std::filesystem;

TEST(PlantedInputs, AFifoADeviceOrAHugeFileAtAStartFileIsRefusedAndThePlayGoesOn) {
    enum class Plant { Fifo, DevZero, Huge };
    const struct {
        const char* name;
        Plant plant;
        const char* reason;
    } cases[] = {
        {"preferences.json", Plant::Fifo, "not a regular file"},
        {"services.json", Plant::Fifo, "not a regular file"},
        {"settings.json", Plant::Fifo, "not a regular file"},
        {"analytics/outbox.jsonl", Plant::Fifo, "not a regular file"},
        {"preferences.json", Plant::DevZero, "not a regular file"},
        {"preferences.json", Plant::Huge, "it is 3000000000 bytes, more than the"},
        {"services.json", Plant::Huge, "it is 3000000000 bytes, more than the"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.plant == Plant::Fifo ? " as a FIFO" : c.plant == Plant::DevZero ? " as /dev/zero" : " of 3 GB"));
        TempFolder dir;
        const fs::path data = dir.path() / "data";
        const fs::path planted = data / c.name;
        fs::create_directories(planted.parent_path());
        if (c.plant == Plant::Fifo) {
            ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
        }
        if (c.plant == Plant::DevZero) fs::create_symlink("/dev/zero", planted);
        if (c.plant == Plant::Huge) {
            { std::ofstream(planted) << "{"; }
            fs::resize_file(planted, 3'000'000'000ull);
        }
        // The outbox is read only with a collector to send to; nothing answers at that address.
        const auto run = testsupport::RunChild(
            {GAME_HEADLESS_BIN, "--seconds", "2", "--data-dir", data.string(), "--log", (dir.path() / "run.log").string()},
            {{"IDLE_ANALYTICS_ADDRESS", "http://127.0.0.1:9/collect"}}, 60);
        ASSERT_FALSE(run.timedOut) << "the start hung on the planted file";
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::string log = testsupport::FileText(dir.path() / "run.log");
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_NE(log.find("LoadGameData"), std::string::npos) << log;
    }
}
