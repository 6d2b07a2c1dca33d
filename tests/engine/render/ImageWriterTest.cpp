/*
 * Drives the picture writer against real scratch folders and checks both the outcomes it reports
 * and the files it leaves. Most tests queue pictures with write(), then call wait(), which
 * delivers the callbacks, and only then look at the disk; writeNow() and the destructor are the
 * two other ways to a finished file. Refusal comes in two stages: a name that is wrong by its text
 * is turned down by write() itself, while a symlink on the way is reported later in the Result.
 * Picture() supplies known pixels and FilesBelow() lists what really landed, strays included.
 */
#include "engine/render/ImageWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/PngFile.h"
#include "engine/io/png/PngEncoder.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// Opaque test picture whose colour channels follow from the pixel index, so swapped channels or
// shifted rows show up in a comparison.
engine::PixelImage Picture(int width, int height) {
    engine::PixelImage image;
    image.width = width;
    image.height = height;
    // The narrowing to a byte wraps modulo 256 on purpose: pixel 300 gets red 2100 mod 256 = 52,
    // green 211 and blue 60.
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), {std::uint8_t(i * 7), std::uint8_t(255 - i), std::uint8_t(i * 13), 255});
    return image;
}

// Files anywhere below `dir`, relative to it.
std::vector<std::string> FilesBelow(const fs::path& dir) {
    std::vector<std::string> out;
    // is_directory() follows links, so a link to a folder needs the is_symlink() test to be
    // listed. Real folders are left out, even empty ones, and the iterator does not descend
    // through links by default.
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (!e.is_directory() || e.is_symlink()) out.push_back(fs::relative(e.path(), dir).string());
    // Directory iteration has no fixed order; sorting lets callers compare with a literal list.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(ImageWriter, WritesOffTheCallingThreadAndCallsBackOnDeliver) {
    testsupport::ScratchDir dir;
    engine::ImageWriter writer;
    const engine::PixelImage picture = Picture(33, 17);
    // Filled by the callback without a lock, which relies on callbacks running on this thread,
    // inside wait().
    std::vector<engine::ImageWriter::Result> results;
    std::string error;
    ASSERT_TRUE(writer.write(dir.str(), "a/b/shot.png", picture, engine::png::Channels::Rgba,
                             [&](const engine::ImageWriter::Result& r) { results.push_back(r); }, &error))
        << error;
    // Still counted even if the worker has already finished the file, because a picture stays
    // pending until its outcome is delivered.
    EXPECT_EQ(writer.pending(), 1u);
    EXPECT_TRUE(results.empty()) << "outcomes come back only when delivered";
    writer.wait();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok) << results[0].error;
    EXPECT_EQ(results[0].path, dir.str() + "/a/b/shot.png");
    EXPECT_EQ(writer.pending(), 0u);
    engine::PixelImage back;
    // The folders a/b did not exist before, so reading the file back also shows that the writer
    // made them.
    ASSERT_TRUE(engine::png::read(dir.file("a/b/shot.png"), back));
    EXPECT_EQ(back.width, 33);
    EXPECT_EQ(back.height, 17);
    EXPECT_EQ(back.rgba, picture.rgba);
    EXPECT_EQ(FilesBelow(dir.path()), (std::vector<std::string>{"a/b/shot.png"})) << "no temporary file is left";
}

TEST(ImageWriter, AfterPendingRunsOnceEveryEarlierPictureIsWritten) {
    testsupport::ScratchDir dir;
    engine::ImageWriter writer;
    std::vector<std::string> order;
    int ranAtOnce = 0;
    // Checked before any wait(), so the callback must have run inside afterPending() itself.
    writer.afterPending([&] { ++ranAtOnce; });
    EXPECT_EQ(ranAtOnce, 1) << "nothing waiting: at once";
    for (const char* name : {"1.png", "2.png", "3.png"})
        ASSERT_TRUE(writer.write(dir.str(), name, Picture(64, 64), engine::png::Channels::Rgb,
                                 [&, name](const engine::ImageWriter::Result& r) {
                                     EXPECT_TRUE(r.ok) << r.error;
                                     order.push_back(name);
                                 }));
    // Queued behind three pictures, so it has to come after their callbacks, and by then the last
    // file must already be on disk.
    writer.afterPending([&] {
        order.push_back("opened");
        EXPECT_TRUE(fs::exists(dir.path() / "3.png"));
    });
    writer.wait();
    EXPECT_EQ(order, (std::vector<std::string>{"1.png", "2.png", "3.png", "opened"}));
}

TEST(ImageWriter, DestroyingTheWriterFinishesWhatIsQueued) {
    testsupport::ScratchDir dir;
    {
        // The inner scope ends the writer's life without a wait(), so the destructor alone has to
        // finish the four files before the folder is listed.
        engine::ImageWriter writer;
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(writer.write(dir.str(), "s" + std::to_string(i) + ".png", Picture(200, 100), engine::png::Channels::Rgba));
    }
    EXPECT_EQ(FilesBelow(dir.path()), (std::vector<std::string>{"s0.png", "s1.png", "s2.png", "s3.png"}));
}

TEST(ImageWriter, NamesThatLeaveTheFolderAreRefusedBeforeAnythingIsQueued) {
    testsupport::ScratchDir dir;
    // The target is one level below the scratch folder, so a file that climbed out with "../"
    // would still land where the final listing sees it.
    fs::create_directories(dir.path() / "shots");
    engine::ImageWriter writer;
    // In turn: no name, an absolute path, a climb at once, a climb after going down one level (a,
    // shots, then its parent), a trailing slash without a file name, and two names that stand for
    // the folder itself.
    for (const char* bad : {"", "/tmp/escape.png", "../escape.png", "a/../../escape.png", "a/", ".", "a/.."}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(writer.write(dir.file("shots"), bad, Picture(2, 2), engine::png::Channels::Rgba, {}, &error));
        EXPECT_FALSE(error.empty());
    }
    // A picture without pixels is refused like a bad name, here with neither callback nor error
    // string passed.
    EXPECT_FALSE(writer.write(dir.file("shots"), "empty.png", engine::PixelImage{}, engine::png::Channels::Rgba));
    EXPECT_EQ(writer.pending(), 0u);
    EXPECT_EQ(FilesBelow(dir.path()), (std::vector<std::string>{}));
}

// A symlink planted in place of a subfolder of the folder, at any depth, would carry the picture out of
// it: the write is refused and nothing lands where the link points.
TEST(ImageWriter, ASymlinkedSubfolderIsRefusedAtAnyDepth) {
    struct Case {
        std::string link;  // inside the folder; made real folders above it
        std::string name;  // written
    };
    // The link is the file's own parent in the first and third case and one level higher in the
    // second, so checking just the last folder would not be enough.
    for (const Case& c : {Case{"menu", "menu/first.png"}, Case{"a/b", "a/b/c/first.png"}, Case{"a/b", "a/b/first.png"}}) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir dir;
        const fs::path shots = dir.path() / "shots";
        const fs::path elsewhere = dir.path() / "elsewhere";
        fs::create_directories(elsewhere);
        // Makes the part above the link out of real folders: shots itself for "menu", shots/a for
        // "a/b".
        fs::create_directories((shots / c.link).parent_path());
        fs::create_directory_symlink(elsewhere, shots / c.link);
        fs::create_directories(elsewhere / "c");  // so that a/b/c/ would exist through the link

        engine::ImageWriter writer;
        std::vector<engine::ImageWriter::Result> results;
        // The name is harmless as text, so write() accepts it; the refusal arrives with the
        // delivered Result.
        ASSERT_TRUE(writer.write(shots.string(), c.name, Picture(4, 4), engine::png::Channels::Rgba,
                                 [&](const engine::ImageWriter::Result& r) { results.push_back(r); }));
        writer.wait();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].ok);
        EXPECT_NE(results[0].error.find("symlink"), std::string::npos) << results[0].error;
        // The folder "c" made above does not count, since FilesBelow() leaves real folders out.
        EXPECT_EQ(FilesBelow(elsewhere), (std::vector<std::string>{})) << "nothing was written through the link";
    }
}

// A symlink at the file's own name is replaced by the picture, never followed.
TEST(ImageWriter, ASymlinkAtTheNameIsReplacedNotFollowed) {
    testsupport::ScratchDir dir;
    const fs::path shots = dir.path() / "shots";
    fs::create_directories(shots);
    ASSERT_TRUE(engine::fs::writeFileAtomic(dir.file("victim.txt"), "keep me"));
    fs::create_symlink(dir.path() / "victim.txt", shots / "shot.png");
    // writeNow() needs no writer object and returns the Result directly, so there is nothing to
    // wait for.
    const engine::ImageWriter::Result r = engine::ImageWriter::writeNow(shots.string(), "shot.png", Picture(3, 3),
                                                                        engine::png::Channels::Rgb);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(fs::is_symlink(shots / "shot.png"));
    // A write through the link would have changed this text. value_or("") turns a failed read into
    // a mismatch.
    EXPECT_EQ(engine::fs::readFile(dir.file("victim.txt")).value_or(""), "keep me");
    engine::PixelImage back;
    EXPECT_TRUE(engine::png::read((shots / "shot.png").string(), back));
}

TEST(ImageWriter, TheBuildsEncoderGivesFilesThatDecodeToTheSamePixels) {
    // Colour type byte of the header: 2 RGB, 6 RGBA.
    const engine::PixelImage picture = Picture(128, 40);
    for (auto channels : {engine::png::Channels::Rgb, engine::png::Channels::Rgba}) {
        const std::string bytes = engine::png::encode(picture, channels);
        // 33 bytes are the 8-byte PNG signature plus the 25-byte IHDR chunk (length 4, type 4,
        // data 13, checksum 4); a real file has more after them.
        ASSERT_GT(bytes.size(), 33u) << engine::png::encoderName();
        // Offset 25 is signature 8, chunk length 4, type 4, width 4, height 4 and bit depth 1.
        EXPECT_EQ(static_cast<unsigned char>(bytes[25]), channels == engine::png::Channels::Rgb ? 2 : 6);
        testsupport::ScratchDir dir;
        ASSERT_TRUE(engine::fs::writeFileAtomic(dir.file("x.png"), bytes));
        engine::PixelImage back;
        ASSERT_TRUE(engine::png::read(dir.file("x.png"), back));
        // Pixels are four bytes, so i % 4 == 3 picks alpha. An RGB file stores none, and the
        // reader is expected to fill in 255.
        for (std::size_t i = 0; i < picture.rgba.size(); ++i) {
            const bool alpha = i % 4 == 3;
            ASSERT_EQ(back.rgba[i], alpha && channels == engine::png::Channels::Rgb ? 255 : picture.rgba[i]) << i;
        }
    }
}
