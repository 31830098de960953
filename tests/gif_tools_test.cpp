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

// Draws indexed pictures from a seed, encodes them as GIF and compares what comes back by three
// routes: the in-memory decoder, Pillow, and the two commands run as separate programs. picture()
// supplies the starting image of each test, so the expected pixels and palette are at hand. The
// decoder route fills a page 320 bytes wide and a six-bit palette, and the comparisons allow for
// both. The other routes pass through files named relative to the current directory.
const std::string Tool = ZIRUVAZI_BINARY_DIR "/bin/ziruvazi-tool";

// Gives the exit code, or -1 when the program did not exit normally, so a crash matches neither 0
// nor an expected failure code. The arguments reach the shell unquoted: file names must hold no
// spaces. Error output is dropped because some calls fail on purpose.
int run(const std::string& arguments) {
    const int status = std::system((Tool + " " + arguments + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

IndexedImage picture(int width, int height, uint8_t bits, uint32_t seed) {
    IndexedImage image{width, height, test_picture(width, height, bits, seed), {}};
    // Three bytes for each of the 2^bits colours. The shift leaves the two low bits zero, so a
    // component survives a six-bit palette unharmed: i = 1 with seed 328 gives 365 << 2, stored as
    // 180, and 180 >> 2 is 45.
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
        // Reading back the right pixels would not show that too many bits were spent on each, so
        // the depth is checked by itself.
        ASSERT_EQ(gif_bits_per_pixel(image), c.bits);
        std::vector<uint8_t> page(64000, 0);
        uint8_t palette[768] = {};
        GifHeader header;
        ASSERT_TRUE(gif_decode_memory(gif.data(), static_cast<uint32_t>(gif.size()), page.data(), palette, &header));
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.interlaced, c.interlaced);
        // One flag for the whole picture: a broken decode gives one failure line, not up to
        // 64,000. The page keeps its 320-byte rows for narrower pictures too, so in the 200-pixel
        // case x = 3, y = 2 is page byte 643 but source pixel 403.
        bool same = true;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (page[y * 320 + x] != image.pixels[size_t(y) * c.width + x]) same = false;
        EXPECT_TRUE(same) << c.width << "x" << c.height << " " << int(c.bits) << " bits";
        // The decoder's palette holds components of 0 to 63, the encoder's input 0 to 255.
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
        // The exact palette size expected below needs every remainder modulo colours_used to turn
        // up among these 64,000 pixels.
        IndexedImage image = picture(320, 200, 8, c.colours_used);
        // The first component is the index itself, so no two entries are equal until twins are
        // made on purpose.
        for (unsigned i = 0; i < 256; ++i)  // 256 different colours
            std::copy_n(std::initializer_list<uint8_t>{uint8_t(i), uint8_t(255 - i / 2), uint8_t(i * 7)}.begin(), 3,
                        &image.palette[3 * i]);
        for (uint8_t& pixel : image.pixels) {
            // Spreads the used indices over the whole table. With 17 colours the step is 15: pixel
            // 200 leaves remainder 13 and becomes 195, and the highest index is 240.
            pixel = uint8_t(pixel % c.colours_used * (256 / c.colours_used));
            // Every third pixel moves to the neighbouring index, 195 to 196, which gets the same
            // colour below. The steps used with twins, 128 and 15, keep that neighbour clear of
            // the other used indices.
            if (c.twin_entries && (&pixel - image.pixels.data()) % 3 == 0) pixel = uint8_t(pixel + 1);
        }
        // The bound of 255 keeps i + 1 inside the table: in steps of 15 the next i after 240 would
        // be 255, and its twin entry 256.
        if (c.twin_entries)
            for (unsigned i = 0; i < 255; i += 256 / c.colours_used)
                std::copy_n(&image.palette[3 * i], 3, &image.palette[3 * (i + 1)]);
        const IndexedImage compact = with_used_colours(image);
        // Twins must be merged and the palette not padded: 17 colours give 51 bytes, though their
        // 5 bits could number 32.
        EXPECT_EQ(compact.palette.size(), 3 * size_t(c.colours_used)) << c.colours_used;
        EXPECT_EQ(gif_bits_per_pixel(compact), c.bits) << c.colours_used;
        const std::vector<uint8_t> gif = encode_gif87a(compact, false);
        std::vector<uint8_t> page(64000, 0);
        uint8_t palette[768] = {};
        ASSERT_TRUE(gif_decode_memory(gif.data(), static_cast<uint32_t>(gif.size()), page.data(), palette));
        bool same = true;
        // Compares colours, not indices, since compacting may renumber them. The picture fills the
        // page exactly, so one offset serves both.
        for (size_t i = 0; i < page.size(); ++i)
            for (int k = 0; k < 3; ++k) same &= palette[3 * page[i] + k] == image.palette[3 * image.pixels[i] + k] >> 2;
        EXPECT_TRUE(same) << c.colours_used << " colours";
    }
}

// Fixtures for the shapes a code stream can take.
IndexedImage one_colour(int width, int height) {
    return {width, height, std::vector<uint8_t>(size_t(width) * height, 0), {200, 40, 8}};
}

// Each pixel one of `colours` colours from `first` on, at random: the string
// table fills quickly and never grows better strings.
IndexedImage noise(int width, int height, unsigned colours, uint32_t seed, unsigned first = 0) {
    IndexedImage image{width, height, std::vector<uint8_t>(size_t(width) * height), {}};
    uint32_t state = seed;
    for (uint8_t& pixel : image.pixels) {
        state = state * 1103515245u + 12345u;
        pixel = static_cast<uint8_t>(first + (state >> 16) % colours);
    }
    for (unsigned i = 0; i < 3 * (first + colours); ++i) image.palette.push_back(static_cast<uint8_t>(i * 53 + 7));
    return image;
}

// The top half in four colours, the bottom half in four others: a table of
// the top's strings is of no use below.
IndexedImage two_halves(uint32_t seed) {
    IndexedImage image = noise(320, 200, 4, seed);
    const IndexedImage bottom = noise(320, 100, 4, seed + 1, 4);
    std::copy(bottom.pixels.begin(), bottom.pixels.end(), image.pixels.begin() + 320 * 100);
    image.palette = bottom.palette;
    return image;
}

// One colour, four-colour noise, the colour again: the table learns long
// strings of the colour, fills in the noise and meets the colour again.
IndexedImage flat_noise_flat(uint32_t seed) {
    IndexedImage image = noise(320, 200, 4, seed);
    std::fill(image.pixels.begin(), image.pixels.begin() + 320 * 40, 0);
    std::fill(image.pixels.begin() + 320 * 120, image.pixels.end(), 0);
    return image;
}

// How a file's code stream goes: the clear codes after the first one, and
// the codes read while the decoder's table is full.
struct StreamShape {
    unsigned later_clears = 0;
    unsigned codes_on_a_full_table = 0;
};

StreamShape shape_of(const std::vector<uint8_t>& gif) {
    size_t at = 13 + (gif[10] & 0x80 ? 3u << ((gif[10] & 7) + 1) : 0) + 10;  // at the minimum code size
    const unsigned m = gif[at++], clear = 1u << m, end = clear + 1;
    std::vector<uint8_t> data;
    while (at < gif.size() && gif[at] != 0) {
        data.insert(data.end(), gif.begin() + long(at) + 1, gif.begin() + long(at) + 1 + gif[at]);
        at += 1u + gif[at];
    }
    StreamShape shape;
    uint64_t bit = 0;
    unsigned codes_since_clear = 0;
    bool first = true;
    for (;;) {
        const unsigned next = std::min(end + 1 + (codes_since_clear ? codes_since_clear - 1 : 0), 4096u);
        unsigned width = m + 1;
        while (width < 12 && (1u << width) <= next) ++width;
        if (bit + width > data.size() * 8) break;
        unsigned code = 0;
        for (unsigned i = 0; i < width; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1u) << i;
        if (code == end) break;
        if (code == clear) {
            shape.later_clears += first ? 0 : 1;
            first = false;
            codes_since_clear = 0;
            continue;
        }
        shape.codes_on_a_full_table += next == 4096 ? 1 : 0;
        ++codes_since_clear;
    }
    return shape;
}

// Round trips through the magazine's decoder of every kind of stream: one
// colour, two, a few, 256; a table that fills and is kept to the end; one
// that is better started afresh; runs longer than the decoder's string
// stack would take as one string.
TEST(GifEncoder, EveryKindOfStreamDecodesToItsPixels) {
    enum class Clears { Any, None, Some };
    const struct {
        const char* what;
        IndexedImage image;
        bool interlaced;
        Clears clears;
        bool fills_table;
    } cases[] = {
        {"one colour", one_colour(320, 200), false, Clears::None, false},
        {"two colours", noise(320, 200, 2, 3), false, Clears::Any, true},
        {"five colours, interlaced", noise(320, 200, 5, 4), true, Clears::Any, true},
        {"256 colours, each table cleared before it fills", noise(320, 200, 256, 5), false, Clears::Some, false},
        {"a full table kept to the end", noise(320, 80, 4, 6), false, Clears::None, true},
        {"a table started afresh", two_halves(7), false, Clears::Some, true},
        {"a wide run of one colour", one_colour(20000, 40), false, Clears::Any, false},
        {"long strings met again on a full table", flat_noise_flat(9), false, Clears::Any, true},
        {"a picture",
         {320, 200, test_picture(320, 200, 6, 8), std::vector<uint8_t>(3 * 64, 90)},
         false,
         Clears::Any,
         true},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> gif = encode_gif87a(c.image, c.interlaced);
        const StreamShape shape = shape_of(gif);
        // No longer than the plain encoders: clear codes when the table fills,
        // or none at all (on a page's worth of pixels, where neither makes a
        // string longer than the decoder holds).
        const uint8_t m = std::max<uint8_t>(gif_bits_per_pixel(c.image), 2);
        const std::vector<uint8_t> stored =
            c.interlaced ? interlace_rows(c.image.pixels, c.image.width, c.image.height) : c.image.pixels;
        const size_t plain = std::min(lzw_codes(stored, m, true).size(), lzw_codes(stored, m, false).size());
        if (c.image.pixels.size() <= 64000) {
            EXPECT_LE(gif.size(), 13 + (3u << gif_bits_per_pixel(c.image)) + 11 + plain + plain / 255 + 3) << c.what;
        }
        if (c.clears == Clears::None) {
            EXPECT_EQ(shape.later_clears, 0u) << c.what;
        } else if (c.clears == Clears::Some) {
            EXPECT_GT(shape.later_clears, 0u) << c.what;
        }
        EXPECT_EQ(shape.codes_on_a_full_table > 0, c.fills_table) << c.what;

        std::vector<uint8_t> page(64000, 0xEE);
        uint8_t palette[768] = {};
        ASSERT_TRUE(gif_decode_memory(gif.data(), static_cast<uint32_t>(gif.size()), page.data(), palette)) << c.what;
        bool same = true;
        for (int y = 0; y < std::min(c.image.height, 200); ++y)
            for (int x = 0; x < std::min(c.image.width, 320); ++x)
                same &= page[y * 320 + x] == c.image.pixels[size_t(y) * c.image.width + x];
        EXPECT_TRUE(same) << c.what;
        for (size_t i = 0; i < c.image.palette.size(); ++i) EXPECT_EQ(palette[i], c.image.palette[i] >> 2) << c.what;
    }
}

// Another reader takes our streams as we meant them: a full table kept to
// the end, clear codes where a new table pays, strings cut at the length
// the magazine's decoder holds.
TEST(GifEncoder, PillowReadsOurFilesAsWritten) {
    if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0)
        SKIP_OUTSIDE_CI() << "Pillow for /usr/bin/python3 is not installed (Debian: python3-pil)";
    shell_test::TempFolder folder;
    const struct {
        const char* what;
        IndexedImage image;
        bool interlaced;
    } cases[] = {
        {"a picture", picture(320, 200, 8, 5), false},
        {"a picture, interlaced", picture(320, 200, 8, 5), true},
        {"a full table kept to the end", noise(320, 80, 4, 6), false},
        {"a table started afresh", two_halves(7), false},
        {"256 colours", noise(320, 200, 256, 5), false},
        {"a wide run of one colour", one_colour(20000, 40), false},
    };
    for (const auto& c : cases) {
        write_file("OURS.GIF", encode_gif87a(c.image, c.interlaced));
        ASSERT_EQ(std::system("/usr/bin/python3 -c \"from PIL import Image; open('ours.idx','wb')"
                              ".write(bytes(Image.open('OURS.GIF').getdata()))\""),
                  0)
            << c.what;
        EXPECT_TRUE(read_file("ours.idx") == c.image.pixels) << c.what;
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
