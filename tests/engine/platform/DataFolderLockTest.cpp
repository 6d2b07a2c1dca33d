// One holder of a data folder at a time; the lock of a process that was killed frees itself.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/platform/DataFolderLock.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;
using engine::DataFolderLock;

TEST(DataFolderLock, ASecondTakerIsRefusedUntilTheFirstLetsGo) {
    testsupport::ScratchDir dir("folder-lock");
    const std::string folder = dir.file("data");  // made by the first taker
    DataFolderLock::Result first = DataFolderLock::Take(folder);
    ASSERT_NE(first.lock, nullptr) << first.error;
    EXPECT_TRUE(fs::is_directory(folder));

    const DataFolderLock::Result second = DataFolderLock::Take(folder);
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_TRUE(second.busy);
    EXPECT_NE(second.error.find("in use by another copy of the game"), std::string::npos) << second.error;
    EXPECT_NE(second.error.find(folder), std::string::npos) << second.error;

    first.lock.reset();
    const DataFolderLock::Result third = DataFolderLock::Take(folder);
    EXPECT_NE(third.lock, nullptr) << third.error;
}

TEST(DataFolderLock, TheLockOfAKilledProcessFreesItself) {
    testsupport::ScratchDir dir("folder-lock");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock::Result held = DataFolderLock::Take(dir.str());
        const char byte = held.lock ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        for (;;) ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    EXPECT_TRUE(DataFolderLock::Take(dir.str()).busy);

    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    const DataFolderLock::Result after = DataFolderLock::Take(dir.str());
    EXPECT_NE(after.lock, nullptr) << after.error;
}

// Whatever is planted at the lock's name is not taken for it: a symlink is never followed (its target
// stays as it was) and a FIFO never blocks the start.
TEST(DataFolderLock, APlantedSymlinkOrFifoAtTheLockIsRefusedWithoutBeingFollowed) {
    testsupport::ScratchDir dir("folder-lock");
    const std::string victim = dir.file("victim");
    std::ofstream(victim) << "not yours";
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "fifo" : "symlink");
        const std::string folder = dir.file(fifo ? "fifo-data" : "link-data");
        fs::create_directories(folder);
        const std::string lock = folder + "/" + DataFolderLock::kFileName;
        if (fifo) ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
        else fs::create_symlink(victim, lock);
        const DataFolderLock::Result taken = DataFolderLock::Take(folder);
        EXPECT_EQ(taken.lock, nullptr);
        EXPECT_FALSE(taken.busy);
        EXPECT_FALSE(taken.unwritable);
        EXPECT_NE(taken.error.find("cannot lock the data folder"), std::string::npos) << taken.error;
    }
    std::ifstream in(victim);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "not yours");
}

// A folder nothing can be written into is no folder anyone could save into either: the refusal says so,
// apart from one held by another program.
TEST(DataFolderLock, AFolderThatCannotBeMadeIsUnwritableNotBusy) {
    testsupport::ScratchDir dir("folder-lock");
    std::ofstream(dir.file("data")) << "a file where the folder would be";
    const DataFolderLock::Result taken = DataFolderLock::Take(dir.file("data"));
    EXPECT_EQ(taken.lock, nullptr);
    EXPECT_TRUE(taken.unwritable);
    EXPECT_FALSE(taken.busy);
}
