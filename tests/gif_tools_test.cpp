// SPDX-License-Identifier: MIT
// Our GIF87a encoder and the png2gif / gif2png commands: Pillow reads our
// files as we wrote them, and gif2png gives back the picture png2gif took.
#include "tests/skip_outside_ci.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/gif_test_support.h"
#include "tests/shell_fixture.h"
#include "codecs/gif_decode_core.h"
#include "tools/lib/gif_encoder.h"
#include "tools/lib/png.h"

namespace {

using namespace gif_test;

const std::string Tool = ZIRUVAZI_BINARY_DIR "/bin/ziruvazi-tool";

int run(const std::string& arguments) {
    const int status = std::system((Tool + " " + arguments + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

IndexedImage picture(int width, int height, uint8_t bits, uint32_t seed) {
    IndexedImage image{width, height, test_picture(width, height, bits, seed), {}};
    for (uint32_t i = 0; i < (3u << bits); ++i) image.palette.push_back(static_cast<uint8_t>((i * 37 + seed) << 2));
    return image;
}

TEST(GifEncoder, OurDecoderReadsBackEveryPixel) {
    const struct {
        int width, height;
        uint8_t bits;
        bool interlaced;
    } cases[] = {{320, 200, 8, false}, {320, 200, 8, true}, {320, 200, 1, false}, {320, 200, 3, true},
                 {200, 77, 5, true},   {1, 1, 1, false},    {320, 5, 8, true}};
    for (const auto& c : cases) {
        IndexedImage image = picture(c.width, c.height, c.bits, c.width + c.bits);
        const std::vector<uint8_t> gif = encode_gif87a(image, c.interlaced);
        ASSERT_EQ(gif_bits_per_pixel(image), c.bits);
        std::vector<uint8_t> page(64000, 0);
        uint8_t palette[768] = {};
        GifHeader header;
        ASSERT_TRUE(gif_decode_memory(gif.data(), static_cast<uint32_t>(gif.size()), page.data(), palette, &header));
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.interlaced, c.interlaced);
        bool same = true;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (page[y * 320 + x] != image.pixels[size_t(y) * c.width + x]) same = false;
        EXPECT_TRUE(same) << c.width << "x" << c.height << " " << int(c.bits) << " bits";
        for (size_t i = 0; i < image.palette.size(); ++i) EXPECT_EQ(palette[i], image.palette[i] >> 2);
    }
}

// A full palette cut down to the colours the pixels show: each colour once
// (a colour under two indices is one), the fewest bits for them, and every
// pixel decoded to the colour it had.
TEST(GifEncoder, UsedColoursOnlyKeepEveryPixelsColour) {
    const struct {
        unsigned colours_used;
        bool twin_entries;  // the used colours also stand under a second index
        uint8_t bits;
    } cases[] = {{1, false, 1}, {2, true, 1}, {3, false, 2}, {17, true, 5}, {128, false, 7}, {256, false, 8}};
    for (const auto& c : cases) {
        IndexedImage image = picture(320, 200, 8, c.colours_used);
        for (unsigned i = 0; i < 256; ++i)  // 256 different colours
            std::copy_n(std::initializer_list<uint8_t>{uint8_t(i), uint8_t(255 - i / 2), uint8_t(i * 7)}.begin(), 3,
                        &image.palette[3 * i]);
        for (uint8_t& pixel : image.pixels) {
            pixel = uint8_t(pixel % c.colours_used * (256 / c.colours_used));
            if (c.twin_entries && (&pixel - image.pixels.data()) % 3 == 0) pixel = uint8_t(pixel + 1);
        }
        if (c.twin_entries)
            for (unsigned i = 0; i < 255; i += 256 / c.colours_used)
                std::copy_n(&image.palette[3 * i], 3, &image.palette[3 * (i + 1)]);
        const IndexedImage compact = with_used_colours(image);
        EXPECT_EQ(compact.palette.size(), 3 * size_t(c.colours_used)) << c.colours_used;
        EXPECT_EQ(gif_bits_per_pixel(compact), c.bits) << c.colours_used;
        const std::vector<uint8_t> gif = encode_gif87a(compact, false);
        std::vector<uint8_t> page(64000, 0);
        uint8_t palette[768] = {};
        ASSERT_TRUE(gif_decode_memory(gif.data(), static_cast<uint32_t>(gif.size()), page.data(), palette));
        bool same = true;
        for (size_t i = 0; i < page.size(); ++i)
            for (int k = 0; k < 3; ++k) same &= palette[3 * page[i] + k] == image.palette[3 * image.pixels[i] + k] >> 2;
        EXPECT_TRUE(same) << c.colours_used << " colours";
    }
}

TEST(GifEncoder, PillowReadsOurFilesAsWritten) {
    if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0)
        SKIP_OUTSIDE_CI() << "Pillow for /usr/bin/python3 is not installed (Debian: python3-pil)";
    shell_test::TempFolder folder;
    const IndexedImage image = picture(320, 200, 8, 5);
    for (bool interlaced : {false, true}) {
        write_file("OURS.GIF", encode_gif87a(image, interlaced));
        ASSERT_EQ(std::system("/usr/bin/python3 -c \"from PIL import Image; open('ours.idx','wb')"
                              ".write(bytes(Image.open('OURS.GIF').getdata()))\""),
                  0);
        EXPECT_TRUE(read_file("ours.idx") == image.pixels) << (interlaced ? "interlaced" : "not interlaced");
    }
}

TEST(GifCommands, Gif2pngGivesBackWhatPng2gifTook) {
    if (!std::filesystem::exists(Tool)) SKIP_OUTSIDE_CI() << Tool << " has not been built";
    shell_test::TempFolder folder;
    const IndexedImage first = picture(320, 200, 8, 11), second = picture(200, 120, 4, 12);
    std::string error;
    ASSERT_TRUE(write_indexed_png("first.png", first, error)) << error;
    ASSERT_TRUE(write_indexed_png("second.png", second, error)) << error;
    ASSERT_EQ(run("png2gif first.png first.gif"), 0);
    ASSERT_EQ(run("png2gif second.png second.gif"), 0);
    std::vector<uint8_t> archive = read_file("first.gif");
    const size_t offset = archive.size();
    const std::vector<uint8_t> tail = read_file("second.gif");
    archive.insert(archive.end(), tail.begin(), tail.end());
    write_file("ARCHIVE.DAT", archive);

    ASSERT_EQ(run("gif2png first.gif back1.png"), 0);
    ASSERT_EQ(run("gif2png ARCHIVE.DAT " + std::to_string(offset) + " back2.png"), 0);
    const struct {
        const char* file;
        const IndexedImage* source;
    } cases[] = {{"back1.png", &first}, {"back2.png", &second}};
    for (const auto& c : cases) {
        IndexedImage back;
        ASSERT_TRUE(read_indexed_png(c.file, back, error)) << error;
        EXPECT_EQ(back.width, c.source->width) << c.file;
        EXPECT_EQ(back.height, c.source->height) << c.file;
        EXPECT_TRUE(back.pixels == c.source->pixels) << c.file;
        EXPECT_TRUE(std::equal(c.source->palette.begin(), c.source->palette.end(), back.palette.begin())) << c.file;
    }
    // Failures: no image at the offset, an offset that is no number, a
    // missing input, the wrong number of arguments.
    EXPECT_EQ(run("gif2png ARCHIVE.DAT 1 bad.png"), 1);
    EXPECT_EQ(run("gif2png ARCHIVE.DAT 99999999 bad.png"), 1);
    EXPECT_EQ(run("gif2png ARCHIVE.DAT 12x bad.png"), 2);
    EXPECT_EQ(run("gif2png NOWHERE.GIF bad.png"), 1);
    EXPECT_EQ(run("png2gif first.png"), 2);
    EXPECT_EQ(run("png2gif NOWHERE.PNG x.gif"), 1);
    EXPECT_FALSE(std::filesystem::exists("bad.png"));
}

// icon makes its folder, however deep, and writes every size into it; a
// folder that cannot be made is one line and status 1.
TEST(IconCommand, MakesItsFolderAndEverySize) {
    if (!std::filesystem::exists(Tool)) SKIP_OUTSIDE_CI() << Tool << " has not been built";
    shell_test::TempFolder folder;
    const std::string title = ZIRUVAZI_SOURCE_DIR "/issue/pictures/TITLE.png";
    ASSERT_EQ(run("icon " + title + " 29 12 48 made/deeper"), 0);
    for (const char* file : {"ziruvazi-16.png", "ziruvazi-32.png", "ziruvazi-48.png", "ziruvazi-64.png",
                             "ziruvazi-128.png", "ziruvazi-256.png", "window_icon.cpp"})
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path("made/deeper") / file)) << file;
    write_file("in-the-way", {1});
    EXPECT_EQ(run("icon " + title + " 29 12 48 in-the-way/icons"), 1);
}

}  // namespace
