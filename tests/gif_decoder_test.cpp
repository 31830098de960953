// SPDX-License-Identifier: MIT
// show_gif on the headless machine: third-party files decode to the indices
// Pillow reads from them, hand-built streams reach the table's corners, and
// a file that is not a GIF87a image changes nothing.
#include "tests/skip_outside_ci.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "file_faults.h"
#include "shell/files.h"
#include "shell/run_error.h"
#include "shots/shots.h"
#include "tests/gif_test_support.h"
#include "tests/shell_fixture.h"
#include "tools/lib/gif_encoder.h"

namespace {

using namespace gif_test;

// Runs show_gif on files written by other encoders, on hand-made code streams and on damaged or
// refused input, then compares the headless screen, DAC and block count with what should be there.
// Most tests follow one path: build bytes, write them to a file, paint a known pattern, show the
// file and compare the whole page, so that stray writes count as failures too. The pattern has to
// be painted before the image is shown. File faults and a memory limit drive the paths on which
// the run ends, which arrive here as a ProcessEnded exception.
constexpr const char* Python = "/usr/bin/python3";

// Every test starts in graphics mode on a reset machine, with no armed file fault and an all-zero
// GifPalette, since colours can otherwise carry over from an earlier image.
class GifDecoder : public ::testing::Test {
protected:
    shell_test::TempFolder folder;
    void SetUp() override {
        headless::reset();
        clear_file_faults();
        set_video_mode(GraphicsMode);
        std::memset(GifPalette, 0, sizeof GifPalette);
    }
    // A fault that its test never reached would stay armed and hit a file call of a later test.
    void TearDown() override { clear_file_faults(); }

    // A screen that tells every pixel apart from a decoded one.
    static void fill_screen_pattern() {
        // The factor 7 is odd, so any 256 neighbouring pixels hold 256 different values. One row
        // down the product moves by 320 * 7 = 2240, which is 192 modulo 256, so the pixel below
        // differs as well and a shifted row shows up.
        for (int i = 0; i < 64000; ++i) frame_buffer()[i] = static_cast<uint8_t>(0xA5 ^ (i * 7));
    }
    static std::vector<uint8_t> screen() { return {frame_buffer(), frame_buffer() + 64000}; }
    static std::vector<uint8_t> dac_now() { return {headless::dac(), headless::dac() + 768}; }

    // The screen as it should be: the pattern with the image at the top left.
    static std::vector<uint8_t> expected_screen(const std::vector<uint8_t>& pixels, int width, int height) {
        // This paints the real screen, not just a copy. Callers rely on that: they call this first
        // and show_gif second, and pixels outside the image must still hold the pattern
        // afterwards.
        fill_screen_pattern();
        std::vector<uint8_t> out = screen();
        // Rows are clipped to the page, but the source index steps by the image's full width. In
        // an image 400 wide, the first pixel of row 1 is read from index 400 and lands at 320.
        for (int y = 0; y < std::min(height, 200); ++y)
            for (int x = 0; x < std::min(width, 320); ++x) out[y * 320 + x] = pixels[size_t(y) * width + x];
        return out;
    }

    // The 6-bit colours of a file's global colour table.
    static std::vector<uint8_t> table_of(const std::vector<uint8_t>& gif) {
        // The low three bits hold the table's size as a power of two less one: 7 gives 256
        // entries, 0 gives 2. The table starts at byte 13, after the 6-byte signature and the
        // 7-byte screen descriptor, and the file must have one. The shift turns 8-bit levels into
        // the DAC's 6 bits, 255 into 63.
        const uint32_t entries = 1u << ((gif[10] & 7) + 1);
        std::vector<uint8_t> out;
        for (uint32_t i = 0; i < entries * 3; ++i) out.push_back(gif[13 + i] >> 2);
        return out;
    }

    // Shows a file from offset 0 and checks page, colours and memory. The pixels are in display
    // order, top row first, even for an interlaced file.
    static void expect_shown(const std::string& name, const std::vector<uint8_t>& pixels, int width, int height,
                             const std::string& what) {
        const std::vector<uint8_t> gif = read_file(name);
        const std::vector<uint8_t> wanted = expected_screen(pixels, width, height);
        show_gif(name, 0);
        // Compared inside EXPECT_TRUE so that a mismatch prints the case's name and not 64000
        // bytes.
        EXPECT_TRUE(screen() == wanted) << what;
        const std::vector<uint8_t> table = table_of(gif);
        // Only the entries the file defines are compared: a two-colour file checks 6 DAC bytes and
        // says nothing about the other 762.
        EXPECT_TRUE(std::equal(table.begin(), table.end(), headless::dac())) << what << ": DAC";
        EXPECT_EQ(headless::blocks_in_use(), 0u) << what;
    }
};

// ---- third-party encoders ---------------------------------------------------

// Writes the test pictures with Pillow and netpbm, and for each NAME.gif
// the indices Pillow reads from it as NAME.idx after a "W H" line.
constexpr const char* ThirdPartyScript = R"PY(
import random, subprocess, sys
from PIL import Image

def record(name):
    im = Image.open(name + ".gif")
    assert im.mode == "P", name
    with open(name + ".idx", "wb") as out:
        out.write(b"%d %d\n" % im.size)
        out.write(bytes(im.getdata()))

def picture(w, h, bits, kind, seed):
    rng = random.Random(seed)
    n = 1 << bits
    if kind == "flat":
        return [seed % n] * (w * h)
    return [rng.randrange(n) if rng.random() < 0.4 else ((x % w) // 9 + (x // w) // 5) % n for x in range(w * h)]

for bits in range(2, 9):
    for interlace in (0, 1):
        for kind in ("random", "flat"):
            name = "pil_%d_%d_%s" % (bits, interlace, kind)
            im = Image.new("P", (320, 200))
            im.putpalette([random.Random(bits).randrange(256) for _ in range(3 << bits)])
            im.putdata(picture(320, 200, bits, kind, bits * 10 + interlace))
            im.save(name + ".gif", interlace=bool(interlace), optimize=False)
            record(name)
for interlace in (0, 1):
    name = "pil_narrow_%d" % interlace
    im = Image.new("P", (200, 120))
    im.putpalette([random.Random(5).randrange(256) for _ in range(768)])
    im.putdata(picture(200, 120, 8, "random", 77))
    im.save(name + ".gif", interlace=bool(interlace), optimize=False)
    record(name)

for bits in (1, 3, 5, 8):
    for interlace in (0, 1):
        for kind in ("random", "flat"):
            name = "pbm_%d_%d_%s" % (bits, interlace, kind)
            rng = random.Random(bits)
            colours = [bytes(rng.randrange(256) for _ in range(3)) for _ in range(1 << bits)]
            pixels = picture(320, 200, bits, kind, bits + interlace)
            if kind == "flat":
                pixels[0] = (pixels[0] + 1) % (1 << bits)   # two colours at least
            with open(name + ".ppm", "wb") as out:
                out.write(b"P6 320 200 255\n" + b"".join(colours[p] for p in pixels))
            args = ["pamtogif"] + (["-interlace"] if interlace else []) + [name + ".ppm"]
            with open(name + ".gif", "wb") as out:
                subprocess.run(args, stdout=out, stderr=subprocess.DEVNULL, check=True)
            record(name)
)PY";

// Leaves the first tool not found in the string, which must come in empty because the result is
// read from it. Python is looked for first, since the Pillow check has to run it.
bool third_party_tools(std::string& missing) {
    if (!std::filesystem::exists(Python)) missing = Python;
    else if (std::system((std::string(Python) + " -c 'import PIL' 2>/dev/null").c_str()) != 0) missing = "python3-pil";
    else if (std::system("command -v pamtogif >/dev/null 2>&1") != 0) missing = "netpbm";
    return missing.empty();
}

TEST_F(GifDecoder, ThirdPartyFilesDecodeToTheIndicesPillowReads) {
    std::string missing;
    if (!third_party_tools(missing)) SKIP_OUTSIDE_CI() << missing << " is not installed (Debian: python3-pil, netpbm)";
    // The length comes from strlen, so the literal's closing zero does not end up in the script.
    write_file("make.py", std::vector<uint8_t>(ThirdPartyScript, ThirdPartyScript + std::strlen(ThirdPartyScript)));
    ASSERT_EQ(std::system((std::string(Python) + " make.py").c_str()), 0);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().extension() == ".gif") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the order of failures the same from run to
    // run.
    std::sort(names.begin(), names.end());
    // Pillow writes 7 depths * 2 interlace settings * 2 kinds = 28 files and 2 narrow ones;
    // pamtogif writes 4 * 2 * 2 = 16. A wrong total means that the script and this count have
    // drifted apart.
    ASSERT_EQ(names.size(), 28u + 2u + 16u);
    std::vector<bool> bits_seen(9, false);
    for (const std::string& name : names) {
        const std::vector<uint8_t> gif = read_file(name + ".gif");
        // show_gif leaves the screen alone for a GIF89a file, so an encoder that chose that format
        // is reported here and not as a decoding error.
        ASSERT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF87a") << name;
        // Taken from the file's header and not from its name, because an encoder may settle on
        // another depth than the one asked for.
        bits_seen[(gif[10] & 7) + 1] = true;
        const std::vector<uint8_t> idx = read_file(name + ".idx");
        // Sixteen bytes are ample for the size line, "320 200" and its newline being 8. The
        // newline also stops the number, so pixel bytes that look like digits cannot join the
        // height.
        std::istringstream head(std::string(idx.begin(), idx.begin() + 16));
        int width = 0, height = 0;
        head >> width >> height;
        // The first newline ends the size line. Pixels of value 10 are newlines too, but they come
        // after it.
        const size_t start = std::string(idx.begin(), idx.end()).find('\n') + 1;
        const std::vector<uint8_t> pixels(idx.begin() + static_cast<long>(start), idx.end());
        // expected_screen indexes by width and height without a check of its own, so a short list
        // must stop the test here.
        ASSERT_EQ(pixels.size(), size_t(width) * height) << name;
        headless::reset();
        set_video_mode(GraphicsMode);
        expect_shown(name + ".gif", pixels, width, height, name);
    }
    // One bit per pixel is asked for only in the pamtogif loop of the script; the Pillow loop
    // starts at two.
    for (int bits = 1; bits <= 8; ++bits) EXPECT_TRUE(bits_seen[bits]) << bits << " bits per pixel not covered";
}

// ---- hand-built streams --------------------------------------------------------

TEST_F(GifDecoder, HandBuiltStreamsDecodeToTheirPixels) {
    // Here m is the minimum code size written to the file. It equals the depth except for two
    // colours, where GIF uses 2. The seed also picks the kind of picture: 4 or less means noise.
    const struct {
        const char* what;
        int width, height;
        uint8_t bits, m;
        bool interlaced, clear_when_full;
        uint32_t seed;
    } cases[] = {
        // Random 8-bit pixels fill the table early; it stays full for the
        // rest, with 12-bit codes, and the data runs into the overflow block.
        {"table fills without a clear code", 320, 200, 8, 8, false, false, 3},
        {"full table, interlaced", 320, 200, 8, 8, true, false, 4},
        {"clear codes when full", 320, 200, 8, 8, false, true, 5},
        {"two colours", 320, 200, 1, 2, false, true, 6},
        {"two colours, no clear when full", 320, 200, 1, 2, true, false, 7},
        {"16 colours", 320, 200, 4, 4, true, true, 8},
        {"200 pixels wide", 200, 200, 8, 8, false, true, 9},
        {"interlaced, 3 rows", 320, 3, 8, 8, true, true, 10},
        {"interlaced, 1 row", 320, 1, 8, 8, true, true, 11},
    };
    for (const auto& c : cases) {
        headless::reset();
        set_video_mode(GraphicsMode);
        std::vector<uint8_t> pixels = test_picture(c.width, c.height, c.bits, c.seed);
        // The noise takes the top 8 bits of each generator step, so it can hold any value up to
        // 255. A new case with fewer than 8 bits therefore needs a seed above 4.
        if (c.seed <= 4) {  // noise only: the table fills within a few rows
            uint32_t state = c.seed;
            for (uint8_t& p : pixels) p = static_cast<uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
        }
        // Only the coded order changes: three interlaced rows are stored as 0, 2, 1. The picture
        // itself stays in display order for the comparison.
        const std::vector<uint8_t> order = c.interlaced ? interlace_rows(pixels, c.width, c.height) : pixels;
        GifFields f;
        f.width = static_cast<uint16_t>(c.width);
        f.height = static_cast<uint16_t>(c.height);
        f.bits = c.bits;
        f.min_code_size = c.m;
        f.interlaced = c.interlaced;
        const std::vector<uint8_t> codes = lzw_codes(order, c.m, c.clear_when_full);
        // Noise hardly compresses. With the table full it costs nearly one 12-bit code a pixel, so
        // 64000 pixels come to roughly 90000 bytes. If the block size grew past that, these cases
        // would no longer reach the second block, and this check would tell.
        if (c.seed <= 4) {
            EXPECT_GT(codes.size(), GifBlockBytes) << c.what << ": the data must need the overflow block";
        }
        write_file("HAND.GIF", build_gif(f, codes, c.seed));
        expect_shown("HAND.GIF", pixels, c.width, c.height, c.what);
    }
}

// A code above the next free code is taken as the code being defined: the
// last string and its first character, and decoding goes on.
TEST_F(GifDecoder, ACodePastTheNextFreeCodeDecodesOn) {
    // With four colours, 4 is the clear code, 5 the end code and 6 the first free entry. Each code
    // after the first literal defines one entry, which is how the numbers below are reached.
    CodeStream s;
    s.put(4, 3);  // clear: 4 colours, m = 2
    s.put(0, 3);
    s.put(1, 3);  // entry 6
    s.put(2, 3);  // entry 7; the code size grows to 4
    s.put(3, 4);  // entry 8: the next free code is 9
    // Entry 9 is the next to be defined, so 12 does not exist yet. The last string is "3"; adding
    // its own first character gives "3 3", which brings the row to 0 1 2 3 3 3.
    s.put(12, 4);
    s.put(5, 4);  // end
    GifFields f;
    // Four literals and the two pixels of the last string fill the row exactly.
    f.width = 6;
    f.height = 1;
    f.bits = 2;
    f.min_code_size = 2;
    write_file("PAST.GIF", build_gif(f, s.finish()));
    expect_shown("PAST.GIF", {0, 1, 2, 3, 3, 3}, 6, 1, "12 after 3: the string 3 3");
}

// Codes that other GIF readers take the same way: a clear code after a clear
// code changes nothing, an end code after a clear ends the image, and the
// image ends where its data ends; pixels not decoded keep what the screen had.
TEST_F(GifDecoder, RepeatedClearsAndTheEndOfTheDataEndAsOtherReadersDo) {
    // One code and the number of bits it is written with. The sizes are given by hand because the
    // streams are not what an encoder would produce.
    struct Code {
        uint16_t value;
        uint8_t size;
    };
    const struct {
        const char* what;
        uint8_t bits;
        int width, height;
        std::vector<Code> codes;
        std::vector<int> pixels;  // -1: the screen's own pixel stays
    } cases[] = {
        {"a second clear code is skipped", 1, 2, 1, {{4, 3}, {4, 3}, {1, 3}, {1, 3}, {5, 3}}, {1, 1}},
        {"an end code right after a clear", 1, 2, 1, {{4, 3}, {5, 3}, {1, 3}, {1, 3}}, {-1, -1}},
        // 8-bit codes fill their bytes, so nothing past the last code is data;
        // a row shows once it is whole.
        {"the data ends before the image", 7, 2, 2, {{128, 8}, {1, 8}, {2, 8}, {3, 8}}, {1, 2, -1, -1}},
    };
    for (const auto& c : cases) {
        headless::reset();
        set_video_mode(GraphicsMode);
        CodeStream stream;
        for (const Code& code : c.codes) stream.put(code.value, code.size);
        GifFields f;
        f.width = static_cast<uint16_t>(c.width);
        f.height = static_cast<uint16_t>(c.height);
        f.bits = c.bits;
        // One-bit images still use a minimum code size of 2, which is why their clear and end
        // codes above are 4 and 5 in 3 bits.
        f.min_code_size = c.bits == 1 ? 2 : c.bits;
        write_file("CODES.GIF", build_gif(f, stream.finish()));
        // The wanted screen starts as a copy of the pattern, so a pixel marked -1 passes only if
        // show_gif left it alone.
        fill_screen_pattern();
        std::vector<uint8_t> wanted = screen();
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (int pixel = c.pixels[y * c.width + x]; pixel >= 0)
                    wanted[y * 320 + x] = static_cast<uint8_t>(pixel);
        show_gif("CODES.GIF", 0);
        EXPECT_TRUE(screen() == wanted) << c.what;
        EXPECT_EQ(headless::blocks_in_use(), 0u) << c.what;
    }
}

TEST_F(GifDecoder, ImagePositionIsIgnored) {
    // At left 150 and top 90 the image would still fit, reaching 250 by 140. A decoder that
    // honoured the position would draw it there in full, and the check at the top left would fail.
    const std::vector<uint8_t> pixels = test_picture(100, 50, 8, 21);
    GifFields f;
    f.width = 100;
    f.height = 50;
    f.left = 150;
    f.top = 90;
    write_file("PLACED.GIF", build_gif(f, lzw_codes(pixels, 8, true)));
    expect_shown("PLACED.GIF", pixels, 100, 50, "left 150, top 90");
}

// Colours: entries past 2^n keep what they held, and an image without a
// colour table shows in the colours of the one before it.
TEST_F(GifDecoder, ColoursCarryOverFromTheImageBefore) {
    const std::vector<uint8_t> first_pixels = test_picture(320, 200, 8, 31);
    GifFields first;
    const std::vector<uint8_t> first_gif = build_gif(first, lzw_codes(first_pixels, 8, true), 31);
    write_file("FIRST.GIF", first_gif);
    show_gif("FIRST.GIF", 0);
    const std::vector<uint8_t> first_dac = dac_now();
    // The steps below build on this DAC, so the test stops if it is wrong. Equality also needs a
    // full table of 768 bytes.
    ASSERT_TRUE(first_dac == table_of(first_gif));

    GifFields small;
    // Two bits make a table of 4 entries, so 12 bytes are replaced at the front of the wanted DAC
    // and 756 stay.
    small.bits = 2;
    small.min_code_size = 2;
    const std::vector<uint8_t> small_gif = build_gif(small, lzw_codes(test_picture(320, 200, 2, 32), 2, true), 32);
    write_file("SMALL.GIF", small_gif);
    show_gif("SMALL.GIF", 0);
    std::vector<uint8_t> wanted = first_dac;
    const std::vector<uint8_t> small_table = table_of(small_gif);
    std::copy(small_table.begin(), small_table.end(), wanted.begin());
    EXPECT_TRUE(dac_now() == wanted) << "entries 4..255 keep the first image's colours";

    GifFields bare;
    // The wanted colours are still those after the second image: its 4 entries, then 252 of the
    // first. The three files must be shown in this order.
    bare.colour_table = false;
    const std::vector<uint8_t> bare_pixels = test_picture(320, 200, 8, 33);
    write_file("BARE.GIF", build_gif(bare, lzw_codes(bare_pixels, 8, true)));
    // Worked out before show_gif because it paints the pattern over the screen.
    const std::vector<uint8_t> wanted_screen = expected_screen(bare_pixels, 320, 200);
    show_gif("BARE.GIF", 0);
    EXPECT_TRUE(screen() == wanted_screen);
    EXPECT_TRUE(dac_now() == wanted) << "no colour table: the colours before";
}

TEST_F(GifDecoder, ImagesInsideAFileAreFoundByTheirOffsets) {
    IndexedImage a{320, 200, test_picture(320, 200, 8, 41), {}};
    IndexedImage b{320, 200, test_picture(320, 200, 8, 42), {}};
    for (int i = 0; i < 768; ++i) {
        // The mask keeps levels to multiples of 4, which lose nothing when cut to 6 bits: 252
        // becomes 63. The two factors give the images different palettes.
        a.palette.push_back(static_cast<uint8_t>((i * 4) & 0xFC));
        b.palette.push_back(static_cast<uint8_t>((i * 12) & 0xFC));
    }
    std::vector<uint8_t> archive = encode_gif87a(a, false);
    // Taken before the second image is appended, while the archive's size is still that image's
    // offset.
    const uint32_t second = static_cast<uint32_t>(archive.size());
    const std::vector<uint8_t> gif_b = encode_gif87a(b, true);
    archive.insert(archive.end(), gif_b.begin(), gif_b.end());
    write_file("ARCHIVE.DAT", archive);
    // The two pictures come from different seeds, so showing the first image by mistake does not
    // match.
    const std::vector<uint8_t> wanted = expected_screen(b.pixels, 320, 200);
    show_gif("ARCHIVE.DAT", second);
    EXPECT_TRUE(screen() == wanted);
}

// ---- nothing shown ---------------------------------------------------------

TEST_F(GifDecoder, NoImageChangesNeitherScreenNorColours) {
    const std::vector<uint8_t> good = build_gif(GifFields{}, lzw_codes(test_picture(320, 200, 8, 51), 8, true));
    std::vector<uint8_t> gif89a = good;
    // Turns "GIF87a" into "GIF89a" and leaves every other byte valid, so the signature alone
    // decides.
    gif89a[4] = '9';
    write_file("GOOD.GIF", good);
    write_file("GIF89A.GIF", gif89a);
    // After the 13 header bytes, 87 remain for the table: 29 of its 256 entries.
    write_file("SHORT.GIF", std::vector<uint8_t>(good.begin(), good.begin() + 100));
    const struct {
        const char* what;
        const char* name;
        uint32_t offset;
    } cases[] = {
        {"GIF89a", "GIF89A.GIF", 0},
        {"offset inside an image", "GOOD.GIF", 1},
        {"offset past the end", "GOOD.GIF", 1000000},
        {"missing file", "NOWHERE.GIF", 0},
        {"file ends inside the colour table", "SHORT.GIF", 0},
    };
    std::vector<uint8_t> colours(768);
    // Values run from 0 to 60, inside the DAC's 6-bit range, so they read back unchanged.
    for (int i = 0; i < 768; ++i) colours[i] = static_cast<uint8_t>(i % 61);
    for (const auto& c : cases) {
        fill_screen_pattern();
        load_dac(0, colours.data(), 256);
        // Both the DAC and the palette in memory get known colours, so a write to either one is
        // noticed.
        std::memcpy(GifPalette, colours.data(), 768);
        const std::vector<uint8_t> before = screen();
        // Counting loads also catches a DAC load that happens to write the same colours again,
        // which comparing the contents would miss.
        const size_t loads = headless::dac_loads().size();
        show_gif(c.name, c.offset);
        EXPECT_TRUE(screen() == before) << c.what;
        EXPECT_TRUE(dac_now() == colours) << c.what;
        EXPECT_EQ(headless::dac_loads().size(), loads) << c.what;
        EXPECT_TRUE(std::equal(colours.begin(), colours.end(), GifPalette)) << c.what;
        EXPECT_EQ(headless::blocks_in_use(), 0u) << c.what;
    }
}

TEST_F(GifDecoder, FailedSeekShowsNothing) {
    write_file("GOOD.GIF", build_gif(GifFields{}, lzw_codes(test_picture(320, 200, 8, 52), 8, true)));
    fill_screen_pattern();
    const std::vector<uint8_t> before = screen();
    // The file is valid and would be shown otherwise, so an unchanged screen means the failed seek
    // was heeded. It also shows that show_gif seeks even for offset 0.
    inject_file_fault(FileOperation::Seek, 1, 6);
    show_gif("GOOD.GIF", 0);
    EXPECT_TRUE(screen() == before);
    EXPECT_EQ(headless::blocks_in_use(), 0u);
}

// ---- the run ends ------------------------------------------------------------

std::vector<std::string> text_left;
// Keeps the text page as it stands when text mode is first left, since the error screen replaces
// those lines. Later changes are ignored once something is kept, so text_left must be emptied
// before each use.
void keep_text(uint8_t from_mode, uint8_t) {
    if (from_mode == TextMode && text_left.empty()) text_left = headless::text_lines();
}

TEST_F(GifDecoder, NoMemoryEndsTheRunInTextMode) {
    write_file("GOOD.GIF", build_gif(GifFields{}, lzw_codes(test_picture(320, 200, 8, 53), 8, true)));
    install_error_screen();
    text_left.clear();
    headless::set_mode_change_handler(keep_text);
    // One byte less than a single GIF block needs.
    headless::set_memory_limit(GifBlockBytes - 1);
    // Stays -1 if show_gif returns normally, so the check for 0 also proves that the run ended.
    int status = -1;
    try {
        show_gif("GOOD.GIF", 0);
    } catch (const headless::ProcessEnded& ended) {
        status = ended.status;
    }
    // Removed before any check can leave the test, so that later mode changes do not reach
    // keep_text.
    headless::set_mode_change_handler(nullptr);
    EXPECT_EQ(status, 0);
    ASSERT_FALSE(text_left.empty());
    // Read from the kept page; the live page already shows the error screen, whose fourth line is
    // checked next.
    EXPECT_EQ(text_left[0], "Out of MEMORY");
    const std::vector<std::string> lines = headless::text_lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3].rfind("  Runtime Error : 0 [", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find("] at 0:0"), std::string::npos) << lines[3];
}

TEST_F(GifDecoder, FailedCloseEndsTheRunOnTheErrorScreen) {
    write_file("GOOD.GIF", build_gif(GifFields{}, lzw_codes(test_picture(320, 200, 8, 54), 8, true)));
    // A refused file has to be closed too. This one takes the path that shows nothing, while
    // GOOD.GIF takes the path that draws, and a failed close must end the run on both.
    write_file("BAD.GIF", {'G', 'I', 'F', '8', '9', 'a'});
    for (const char* name : {"GOOD.GIF", "BAD.GIF"}) {
        headless::reset();
        set_video_mode(GraphicsMode);
        install_error_screen();
        // Armed after the files are written, so the first close counted from here belongs to
        // show_gif. The code 6 comes back in the error line below.
        inject_file_fault(FileOperation::Close, 1, 6);
        int status = -1;
        try {
            show_gif(name, 0);
        } catch (const headless::ProcessEnded& ended) {
            status = ended.status;
        }
        // If show_gif never closed the file, the fault would still be armed for the next round.
        clear_file_faults();
        EXPECT_EQ(status, 0) << name;
        const std::vector<std::string> lines = headless::text_lines();
        ASSERT_GE(lines.size(), 4u) << name;
        EXPECT_EQ(lines[3].rfind("  Runtime Error : 6 [", 0), 0u) << name << ": " << lines[3];
    }
}

// ---- damaged images ----------------------------------------------------------

// None of these may read or write outside a buffer (the sanitizer build
// runs them); the page outside the image's clipped rectangle is untouched.
TEST_F(GifDecoder, DamagedImagesStayInsideTheirBuffers) {
    const std::vector<uint8_t> pixels = test_picture(320, 200, 8, 61);
    const std::vector<uint8_t> codes = lzw_codes(pixels, 8, true);
    // Changes header fields only. The codes stay those of a sound 320 by 200 picture, so each case
    // has just the damage its name tells.
    auto with = [&](auto change) {
        GifFields f;
        change(f);
        return build_gif(f, codes);
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    cases.push_back({"wider and taller than the page", with([](GifFields& f) {
                         f.width = 1000;
                         f.height = 1000;
                     })});
    cases.push_back({"65535 by 65535, interlaced", with([](GifFields& f) {
                         f.width = 65535;
                         f.height = 65535;
                         f.interlaced = true;
                     })});
    // With no width or no height every pixel counts as outside, so the whole page must keep the
    // pattern.
    cases.push_back({"no width", with([](GifFields& f) { f.width = 0; })});
    cases.push_back({"no height", with([](GifFields& f) { f.height = 0; })});
    // Codes start one bit wider than this size: 11 still gives 12-bit codes, the widest GIF has,
    // while 12 would need 13.
    cases.push_back({"code size 11", with([](GifFields& f) { f.min_code_size = 11; })});
    cases.push_back({"code size 12", with([](GifFields& f) { f.min_code_size = 12; })});
    // Size 0 puts the end code at 2, which a one-bit code cannot hold.
    cases.push_back({"code size 0", with([](GifFields& f) { f.min_code_size = 0; })});
    cases.push_back({"code size 1", with([](GifFields& f) { f.min_code_size = 1; })});
    {
        std::vector<uint8_t> cut = build_gif(GifFields{}, codes);
        cut.resize(cut.size() / 2);  // the data ends without its end code
        cases.push_back({"stream cut in half", cut});
    }
    {
        std::vector<uint8_t> long_block = build_gif(GifFields{}, {});
        // Drops the closing empty block and the trailer, so the next byte is read as a block
        // length: 200 announced, 50 present.
        long_block.resize(long_block.size() - 2);
        long_block.push_back(200);  // a sub-block longer than the file
        long_block.insert(long_block.end(), 50, 0x55);
        cases.push_back({"sub-block past the end", long_block});
    }
    {
        CodeStream s;
        s.put(256, 9);
        // After a clear the first free entry is 258 and there is no last string to build on, so
        // 300 has nothing to stand for.
        s.put(300, 9);  // undefined right after the clear code
        s.put(400, 9);  // past the table
        s.put(257, 9);
        cases.push_back({"codes past the table", build_gif(GifFields{}, s.finish())});
    }
    {
        CodeStream s;
        // The codes are all written in 9 bits, while a decoder widens its codes as the table
        // fills, so it soon reads them across their real borders.
        for (int i = 0; i < 3000; ++i) s.put(static_cast<uint16_t>(i % 256), 9);  // no clear code first
        cases.push_back({"no clear code first", build_gif(GifFields{}, s.finish())});
    }
    {
        // One colour, never cleared, on a page of 65535 interlaced rows:
        // strings grow past the string stack.
        std::vector<uint8_t> flat(2000000, 0);
        GifFields f;
        f.width = 320;
        f.height = 65535;
        f.interlaced = true;
        // In a flat run each new code stands for one pixel more than the last. About 2000 codes
        // cover the 2000000 pixels, and the longest strings are about 2000 long.
        cases.push_back({"strings longer than the stack", build_gif(f, lzw_codes(flat, 8, false))});
    }
    {
        // 9-bit codes without compression, far beyond both blocks.
        CodeStream s;
        // A clear at every 250th code keeps the table below 512 entries and the codes at 9 bits.
        // The stream takes 200000 * 9 / 8 = 225000 bytes.
        for (int i = 0; i < 200000; ++i) s.put(i % 250 == 0 ? 256 : static_cast<uint16_t>(i & 0xFF), 9);
        GifFields f;
        // The stream holds 199200 pixels, over three pages' worth, so the image must be tall
        // enough not to end first.
        f.height = 65535;
        f.interlaced = true;
        cases.push_back({"data longer than both blocks", build_gif(f, s.finish())});
    }
    {
        std::vector<uint8_t> noise = build_gif(GifFields{}, {});
        // The noise starts where the first block length is expected, so lengths and codes alike
        // are random.
        noise.resize(noise.size() - 2);
        uint32_t state = 99;
        for (int i = 0; i < 150000; ++i)
            noise.push_back(static_cast<uint8_t>((state = state * 1664525u + 1013904223u) >> 24));
        cases.push_back({"noise after the header", noise});
    }
    for (const auto& [what, bytes] : cases) {
        headless::reset();
        set_video_mode(GraphicsMode);
        write_file("DAMAGED.GIF", bytes);
        // Width and height are read back from the file. The image descriptor follows 13 header
        // bytes and a table of 768, with the width at its byte 5 and the height at 7, low byte
        // first: E8 03 is 1000. This holds only while every case keeps a 256-colour table.
        const uint16_t width = static_cast<uint16_t>(bytes[13 + 768 + 5] | (bytes[13 + 768 + 6] << 8));
        const uint16_t height = static_cast<uint16_t>(bytes[13 + 768 + 7] | (bytes[13 + 768 + 8] << 8));
        fill_screen_pattern();
        const std::vector<uint8_t> before = screen();
        show_gif("DAMAGED.GIF", 0);
        EXPECT_EQ(headless::blocks_in_use(), 0u) << what;
        // Pixels inside the image may hold anything, since damaged data has no right answer. For
        // images that cover the page nothing lies outside, and the block count is what remains to
        // check.
        bool outside_untouched = true;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if ((x >= width || y >= height) && frame_buffer()[y * 320 + x] != before[y * 320 + x])
                    outside_untouched = false;
        EXPECT_TRUE(outside_untouched) << what;
    }
}

TEST_F(GifDecoder, WideImagesAreClippedToThePage) {
    // 80 columns and 60 rows lie beyond the page. They must still be decoded, or the pixels after
    // them would shift.
    const std::vector<uint8_t> pixels = test_picture(400, 260, 8, 71);
    GifFields f;
    f.width = 400;
    f.height = 260;
    for (bool interlaced : {false, true}) {
        // The passes run over all 260 rows: the first stores rows 0, 8 and so on to 256, 33 in
        // all, of which 25 are on the page. Counting by the page's 200 rows would put later passes
        // on wrong lines.
        f.interlaced = interlaced;
        write_file("WIDE.GIF",
                   build_gif(f, lzw_codes(interlaced ? interlace_rows(pixels, 400, 260) : pixels, 8, true)));
        expect_shown("WIDE.GIF", pixels, 400, 260, interlaced ? "interlaced" : "not interlaced");
    }
}

}  // namespace
