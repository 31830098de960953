// SPDX-License-Identifier: MIT
// The resources the program carries: every packed stream unpacks to its
// size and to its source, and the unpacked resources have their forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "codecs/implode.h"
#include "resources/resources.h"
#include "tools/lib/issue_builder.h"
#include "tools/lib/png.h"
#include "tests/built_issue.h"

namespace {

// Compares the data linked into the program with the issue folder it was built from. The
// ResourcesPacked tests unpack each stream into a buffer or the frame buffer and match it against
// pictures and records read by the builder's own library. The ResourcesHeld tests read the data
// that is stored unpacked: the scroller strip, the ticker, the start-up screen, the article blocks
// and the shot offsets. Tests that draw share the headless machine's frame buffer, so they reset
// it and set the graphics mode before touching a pixel.
const std::string IssueDir = BuiltIssueDir;

// The resource is held by reference, so the checks run on the program's own data and on the two
// bytes stored ahead of its stream.
struct NamedResource {
    const char* name;
    const PackedResource& resource;
    uint16_t flags;
};
const NamedResource PackedResources[] = {
    {"ReleaseIndexData", ReleaseIndexData, 6}, {"ReviewTextPart1", ReviewTextPart1, 6},
    {"ReviewTextPart2", ReviewTextPart2, 6},   {"ReviewTextPart3", ReviewTextPart3, 6},
    {"TitlePicture", TitlePicture, 0},         {"AdvertPicture1", AdvertPicture1, 0},
    {"AdvertPicture2", AdvertPicture2, 0},     {"AdvertPicture4", AdvertPicture4, 0},
};

// The flags are a little-endian word in the two bytes just before the stream pointer, so bytes 06
// 00 give 6. A resource can be passed here only if its stream has those two bytes in front of it.
uint16_t flags_of(const PackedResource& resource) {
    return static_cast<uint16_t>(resource.stream[-2] | resource.stream[-1] << 8);
}

// A failed read is recorded but the image is still returned, because a gtest ASSERT cannot be used
// in a function that returns a value. Callers that go on to index the pixels check the dimensions
// or the size first.
IndexedImage source_picture(const std::string& file) {
    IndexedImage image;
    std::string error;
    EXPECT_TRUE(read_indexed_png(IssueDir + "/pictures/" + file, image, error)) << error;
    return image;
}

TEST(ResourcesPacked, EveryStreamUnpacksToExactlyItsSizeWithItsFlags) {
    for (const NamedResource& r : PackedResources) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(flags_of(r.resource), r.flags);
        EXPECT_EQ(unpacked_size(r.resource), r.resource.unpacked_size);
        // A small issue's review text may end before its last parts.
        if (r.resource.unpacked_size == 0) continue;
        // Given more room than it needs, the stream still stops at its size.
        std::vector<uint8_t> area(65536, 0xEE);
        UnpackReport report = unpack_stream_counted(r.resource.stream, area.data(), r.resource.packed_size, 65536);
        EXPECT_EQ(report.result, UnpackResult::Ok);
        EXPECT_EQ(report.produced, r.resource.unpacked_size);
        // unpack writes the same bytes and nothing past the size.
        std::vector<uint8_t> exact(r.resource.unpacked_size + 16, 0xEE);
        unpack(r.resource, exact.data());
        EXPECT_TRUE(std::equal(exact.begin(), exact.begin() + r.resource.unpacked_size, area.begin()));
        EXPECT_EQ(std::vector<uint8_t>(exact.end() - 16, exact.end()), std::vector<uint8_t>(16, 0xEE));
    }
}

TEST(ResourcesPacked, PicturesAndPalettesAreTheirSources) {
    const struct {
        const char* file;
        const PackedResource& picture;
        const uint8_t* palette;
        int rows;
    } cases[] = {
        {"TITLE.png", TitlePicture, TitlePaletteData, 200},
        {"ADVERT1.png", AdvertPicture1, AdvertPalette1Data, 200},
        {"ADVERT2.png", AdvertPicture2, AdvertPalette2Data, 199},
        {"ADVERT4.png", AdvertPicture4, AdvertPalette4Data, 199},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const IndexedImage source = source_picture(c.file);
        ASSERT_EQ(source.width, 320);
        ASSERT_EQ(source.height, c.rows);
        EXPECT_EQ(unpacked_size(c.picture), 320 * c.rows);
        std::vector<uint8_t> pixels(64000);
        unpack(c.picture, pixels.data());
        // The buffer has room for a full screen, but a 199-row picture fills only 63680 bytes.
        // Cutting it to the picture's size makes the vector comparison cover length as well as
        // content.
        pixels.resize(320 * c.rows);
        EXPECT_EQ(pixels, source.pixels);
        uint8_t palette[768];
        picture_palette(source, palette);
        EXPECT_EQ(std::memcmp(palette, c.palette, 768), 0);
        // The VGA DAC takes six bits for each colour component, so 63 is the brightest value.
        for (int i = 0; i < 768; ++i) ASSERT_LE(c.palette[i], 63) << "component " << i;
    }
}

TEST(ResourcesPacked, ShortAdvertLeavesTheBottomRowAsItWas) {
    for (const PackedResource* picture : {&AdvertPicture2, &AdvertPicture4}) {
        // Two different fills are needed: with 0 alone, a picture that wrote a black bottom row
        // would pass unnoticed.
        for (uint8_t before : {uint8_t{0}, uint8_t{77}}) {
            headless::reset();
            set_video_mode(GraphicsMode);
            std::memset(frame_buffer(), before, 64000);
            unpack(*picture, frame_buffer());
            const uint8_t* bottom = frame_buffer() + 199 * 320;
            EXPECT_EQ(std::vector<uint8_t>(bottom, bottom + 320), std::vector<uint8_t>(320, before));
        }
    }
}

TEST(ResourcesPacked, TitlePictureGoesStraightOntoTheScreen) {
    headless::reset();
    set_video_mode(GraphicsMode);
    // The screen starts in a known colour, so a pixel the picture fails to write shows up as 9
    // unless the source has 9 there too.
    std::memset(frame_buffer(), 9, 64000);
    show_title_picture();
    EXPECT_EQ(std::vector<uint8_t>(frame_buffer(), frame_buffer() + 64000), source_picture("TITLE.png").pixels);
}

TEST(ResourcesPacked, ReleaseDataIsTheReleaseSources) {
    IssueReleases releases;
    std::string error;
    ASSERT_TRUE(read_release_sources(IssueDir, releases, error)) << error;
    std::vector<uint8_t> index(ReleaseIndexData.unpacked_size);
    unpack(ReleaseIndexData, index.data());
    // The unpacked index is compared as raw bytes with an array of ReleaseRecord, so the struct's
    // size and field layout are part of the data format. The size must match first, or memcmp
    // could read past the records.
    ASSERT_EQ(index.size(), releases.records.size() * sizeof(ReleaseRecord));
    EXPECT_EQ(std::memcmp(index.data(), releases.records.data(), index.size()), 0);

    std::vector<uint8_t> text;
    for (const PackedResource* part : {&ReviewTextPart1, &ReviewTextPart2, &ReviewTextPart3}) {
        std::vector<uint8_t> block(part->unpacked_size);
        unpack(*part, block.data());
        text.insert(text.end(), block.begin(), block.end());
    }
    EXPECT_EQ(text, releases.review_text);
    // Only the joined text is a whole number of 60-byte units. A full part of 64000 bytes is 1066
    // units and 40 bytes over, so a unit may run across two parts.
    EXPECT_EQ(text.size() % 60, 0u);
    // The first two parts are full working blocks; the rest is in the third.
    if (text.size() > 128000) {
        EXPECT_EQ(ReviewTextPart1.unpacked_size, 64000);
        EXPECT_EQ(ReviewTextPart2.unpacked_size, 64000);
    }
}

TEST(ResourcesHeld, ScrollerTickerAndStartupScreenHaveTheirForms) {
    const IndexedImage strip = source_picture("SCROLLER.png");
    ASSERT_EQ(strip.pixels.size(), 1752u);
    EXPECT_EQ(std::memcmp(strip.pixels.data(), ScrollerStripData, 1752), 0);
    for (uint8_t pixel : strip.pixels) EXPECT_TRUE(pixel == 0 || (pixel >= 101 && pixel <= 112));

    // The first byte is the length and the characters follow from index 1. The text must not be
    // empty and may hold no control codes below 0x20.
    EXPECT_GE(AdvertTicker[0], 1);
    for (int i = 1; i <= AdvertTicker[0]; ++i) EXPECT_GE(AdvertTicker[i], 0x20);

    // Three little-endian words come before the cells: columns, rows and the cell bytes, 80 * 25 *
    // 2 = 4000.
    EXPECT_EQ(StartupScreen[0] | StartupScreen[1] << 8, 80);
    EXPECT_EQ(StartupScreen[2] | StartupScreen[3] << 8, 25);
    EXPECT_EQ(StartupScreen[4] | StartupScreen[5] << 8, 4000);
    int logo_cells = 0;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            // Six header bytes are skipped, then each cell takes a character and an attribute
            // byte. Row 13, column 0 is therefore at 6 + 13 * 160 = 2086.
            const uint8_t* cell = StartupScreen + 6 + (row * 80 + column) * 2;
            // Rows count from 0 here, so this is the 14th row and below, which must be blank in
            // the normal attribute.
            if (row >= 13) {
                EXPECT_EQ(cell[0], ' ') << "row " << row + 1 << " column " << column + 1;
                EXPECT_EQ(cell[1], 0x07) << "row " << row + 1 << " column " << column + 1;
            } else if (cell[0] != ' ') {
                ++logo_cells;
            }
        }
    }
    EXPECT_GT(logo_cells, 300) << "the logo fills rows 1 to 13";
}

// The article blocks in the program are the builder's blocks of the sources;
// a source without a final newline gives a block without the closing CR LF.
TEST(ResourcesHeld, ArticleBlocksFollowTheirSources) {
    IssueReleases releases;
    std::string error;
    ASSERT_TRUE(read_release_sources(IssueDir, releases, error)) << error;
    int blocks_without_closing = 0;
    for (int code = 200; code <= 208; ++code) {
        SCOPED_TRACE(code);
        const uint8_t* block = find_article_block(static_cast<uint8_t>(code));
        // The issue's articles are the files it has.
        const bool source_there = std::filesystem::exists(IssueDir + "/articles/" + std::to_string(code) + ".txt");
        ASSERT_EQ(block != nullptr, source_there);
        if (!block) continue;
        std::vector<uint8_t> expected;
        ASSERT_TRUE(
            read_article_block(IssueDir + "/articles/" + std::to_string(code) + ".txt", releases, expected, error))
            << error;
        // The count includes its own two bytes but not the closing CR LF. With 100 shown bytes it
        // is 102, and the whole block is 104 bytes, or 102 without the closing pair.
        const uint16_t count = static_cast<uint16_t>(block[0] | block[1] << 8);
        // The count field, the L - 2 shown bytes, then CR LF or nothing.
        ASSERT_TRUE(expected.size() == count || expected.size() == count + 2u) << expected.size();
        EXPECT_EQ(std::memcmp(block, expected.data(), expected.size()), 0);
        if (expected.size() == count) ++blocks_without_closing;
        // No shown line is longer than a page line.
        size_t line_length = 0;
        // The subtraction is done in int, so a count below 2 gives no passes instead of wrapping
        // round.
        for (uint16_t i = 0; i < count - 2; ++i) {
            const uint8_t byte = block[2 + i];
            line_length = byte == '\r' || byte == '\n' ? 0 : line_length + 1;
            EXPECT_LE(line_length, 60u);
        }
    }
    // The codes on either side of 200 to 208 must find no block.
    EXPECT_EQ(find_article_block(199), nullptr);
    EXPECT_EQ(find_article_block(209), nullptr);
    if (built_for_own_issue()) {
        EXPECT_GE(blocks_without_closing, 1) << "one block of the issue ends right after its shown text";
    }
}

// The offset table in the program locates each shot of issue/shots/ in the
// archive built beside it; a shot without a picture points at the end.
TEST(ResourcesHeld, ShotOffsetsLocateTheShotsInTheArchive) {
    std::ifstream in(std::string(ZIRUVAZI_BINARY_DIR "/generated/") + ShotArchiveFileName, std::ios::binary);
    ASSERT_TRUE(in) << "the build writes the archive";
    const std::vector<uint8_t> archive(std::istreambuf_iterator<char>(in), {});
    ASSERT_GE(ShotTableSize, 1);
    uint32_t previous = 0;
    // Entry 0 is not checked, as shots are numbered from 1 and shot 7 is the file 07.png.
    for (int shot = 1; shot < ShotTableSize; ++shot) {
        SCOPED_TRACE(shot);
        char name[32];
        std::snprintf(name, sizeof name, "/shots/%02d.png", shot);
        const uint32_t offset = ShotOffsetTable[shot];
        if (!std::filesystem::exists(IssueDir + name)) {
            EXPECT_EQ(offset, archive.size());
            // Skipping the rest leaves previous at the last shot that has a picture, so the rising
            // order is checked across gaps.
            continue;
        }
        // All six signature bytes must lie inside the archive before they are read.
        ASSERT_LT(offset + 6u, archive.size());
        EXPECT_EQ(std::string(archive.begin() + offset, archive.begin() + offset + 6), "GIF87a");
        if (shot == 1) {
            EXPECT_EQ(offset, 0u);
        } else {
            EXPECT_GT(offset, previous);
        }
        previous = offset;
    }
}

}  // namespace
