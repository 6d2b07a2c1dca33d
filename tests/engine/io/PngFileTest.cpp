/*
 * Writes small pictures to PNG files and reads them back, so that the writer and the reader are
 * checked against each other. Input that cannot make a valid picture, or a path that cannot be
 * written, must be refused. The colour type is read straight from the file's bytes, because a
 * picture read back has four channels whichever way it was stored.
 */
#include "engine/io/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/FileSystem.h"

namespace {

// The folder is emptied on each call, so files from an earlier run cannot pass for new ones. Call
// it once per test: a second call deletes what the first one held.
std::filesystem::path scratchDir() {  // one folder per test
    auto dir = std::filesystem::temp_directory_path() / ("png-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(PngFile, WritesAPictureThatReadsBackPixelForPixel) {
    engine::PixelImage image;
    image.width = 3;
    image.height = 2;
    // The six pixels all differ, so swapped rows, columns or channels show up. Pixel 0 is (0, 200,
    // 255, 255), pixel 5 is (200, 200, 250, 255).
    for (int i = 0; i < 6; ++i) image.rgba.insert(image.rgba.end(), {std::uint8_t(i * 40), 200, std::uint8_t(255 - i), 255});
    const auto path = (scratchDir() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(engine::png::write(path, image, &error)) << error;

    engine::PixelImage back;
    ASSERT_TRUE(engine::png::read(path, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
}

TEST(PngFile, RefusesAnEmptyOrShortPictureAndAMissingFolder) {
    const auto dir = scratchDir();
    std::string error;
    EXPECT_FALSE(engine::png::write((dir / "empty.png").string(), engine::PixelImage{}, &error));
    EXPECT_FALSE(engine::fs::exists((dir / "empty.png").string()));

    // A 4 by 4 picture needs 64 bytes and this one has 8, so writing it would read past the end.
    engine::PixelImage shortImage{4, 4, std::vector<std::uint8_t>(8, 0)};
    EXPECT_FALSE(engine::png::write((dir / "short.png").string(), shortImage, &error));

    engine::PixelImage ok{1, 1, {1, 2, 3, 255}};
    EXPECT_FALSE(engine::png::write((dir / "missing" / "x.png").string(), ok, &error));
    EXPECT_FALSE(error.empty());
}

TEST(PngFile, ReadingSomethingThatIsNotAPngFails) {
    const auto path = (scratchDir() / "not.png").string();
    ASSERT_TRUE(engine::fs::writeFileAtomic(path, "plain text"));
    engine::PixelImage out;
    EXPECT_FALSE(engine::png::read(path, out));
}

}  // namespace

namespace {

// The colour type byte of a PNG file's header: 2 RGB, 6 RGBA.
int pngColourType(const std::string& path) {
    // The byte follows the signature (8), the chunk's length and type (4 + 4), width and height (4
    // + 4) and the bit depth (1), which makes offset 25. A missing or shorter file gives -1.
    const auto bytes = engine::fs::readFile(path);
    return bytes && bytes->size() > 25 ? static_cast<unsigned char>((*bytes)[25]) : -1;
}

}  // namespace

TEST(PngFile, RgbDropsTheAlphaChannelAndKeepsTheColours) {
    // One pixel is fully transparent and one half. Multiplying by alpha would turn the first
    // black, so the check below also shows that the colours are stored as given.
    engine::PixelImage image{2, 1, {10, 20, 30, 0, 200, 100, 50, 128}};
    const auto dir = scratchDir();
    const auto rgb = (dir / "rgb.png").string();
    const auto rgba = (dir / "rgba.png").string();
    ASSERT_TRUE(engine::png::write(rgb, image, nullptr, engine::png::Channels::Rgb));
    ASSERT_TRUE(engine::png::write(rgba, image));
    EXPECT_EQ(pngColourType(rgb), 2);
    EXPECT_EQ(pngColourType(rgba), 6);

    engine::PixelImage back;
    ASSERT_TRUE(engine::png::read(rgb, back));
    EXPECT_EQ(back.rgba, (std::vector<std::uint8_t>{10, 20, 30, 255, 200, 100, 50, 255}));
}
