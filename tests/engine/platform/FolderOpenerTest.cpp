/*
 * Checks that the engine finds the desktop's opener through PATH and hands it a folder as a single
 * unaltered argument, and that a PATH without an opener ends in an error text.
 */
#include "engine/platform/FolderOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/FakeDesktopOpener.h"

TEST(FolderOpener, FindsTheOpenerOnThePath) {
    testsupport::FakeDesktopOpener opener;
    EXPECT_EQ(engine::findDesktopOpener(), opener.program());
}

TEST(FolderOpener, PassesTheFolderAsOneArgumentWhateverItHolds) {
    testsupport::FakeDesktopOpener opener;
    // Spaces, quotes and shell syntax reach the opener as they are: no shell ever sees the path.
    const std::string folder = "/tmp/my shots/it's; $(touch x) `y` \"z\"/";
    std::string error;
    ASSERT_TRUE(engine::openInFileBrowser(folder, &error)) << error;
    // Two recorded lines are expected: "1", then the folder byte for byte with its trailing slash.
    EXPECT_EQ(opener.lines(2), (std::vector<std::string>{"1", folder}));
}

TEST(FolderOpener, WithoutAnOpenerItSaysSo) {
    const char* old = std::getenv("PATH");
    // Copied before setenv runs, which may invalidate the pointer from getenv; a null pointer must
    // not reach the string.
    const std::string saved = old ? old : "";
    testsupport::ScratchDir empty;
    ::setenv("PATH", empty.str().c_str(), 1);
    std::string error;
    const bool opened = engine::openInFileBrowser("/tmp", &error);
    const std::string found = engine::findDesktopOpener();
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(found.empty());
    EXPECT_NE(error.find("no desktop opener (xdg-open)"), std::string::npos) << error;
}
