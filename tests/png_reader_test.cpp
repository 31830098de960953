// SPDX-License-Identifier: MIT
// The indexed PNG reader behind png2gif and the issue builder: a header that
// asks for more than the picture may be, or more than the file can hold, is
// refused before anything is allocated; a damaged file gives one line (ours,
// never libpng's beside it) and leaks nothing.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tool_folder.h"
#include "tools/lib/png.h"

namespace fs = std::filesystem;

namespace {

const std::string Tool = ZIRUVAZI_BINARY_DIR "/bin/ziruvazi-tool";

void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    put32(png, uint32_t(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

// A palette PNG whose header claims width x height, with `rows` rows of
// zero pixels in its data (fewer than the header claims, for a short file).
std::vector<uint8_t> png_claiming(uint32_t width, uint32_t height, uint32_t rows, bool interlaced = false) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 3, 0, 0, uint8_t(interlaced ? 1 : 0)});
    chunk(png, "IHDR", header);
    chunk(png, "PLTE", {0, 0, 0, 255, 255, 255});
    const std::vector<uint8_t> raw(size_t(rows) * (width + 1), 0);
    std::vector<uint8_t> packed(compressBound(uLong(raw.size())));
    uLongf packed_size = uLongf(packed.size());
    compress2(packed.data(), &packed_size, raw.data(), uLong(raw.size()), 9);
    packed.resize(packed_size);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    return png;
}

using PngReader = tool_test::InFolder;

TEST_F(PngReader, AHeaderAskingTooMuchIsRefusedBeforeAllocating) {
    const struct {
        const char* what;
        std::vector<uint8_t> png;
        PngLimits limits;
        const char* says;
    } cases[] = {
        {"a million square, 3 KB", png_claiming(1000000, 1000000, 2), GifPictureLimits, "larger than 65535x65535"},
        {"wider than a GIF", png_claiming(70000, 1, 1), GifPictureLimits, "the picture is 70000x1, larger than"},
        {"65535 square, 1 KB", png_claiming(65535, 65535, 1), GifPictureLimits, "too short to hold a 65535x65535"},
        {"interlaced, 1 KB", png_claiming(60000, 60000, 1, true), GifPictureLimits, "too short"},
        {"a builder picture of the wrong size", png_claiming(320, 201, 201), PngLimits{320, 200, true},
         "the picture is 320x201, it must be 320x200"},
        {"smaller than it must be", png_claiming(16, 16, 16), PngLimits{320, 200, true}, "it must be 320x200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IndexedImage image;
        std::string error;
        EXPECT_FALSE(read_indexed_png_data(c.png.data(), c.png.size(), "big.png", c.limits, image, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.rfind("big.png: ", 0), 0u) << error;
        EXPECT_TRUE(image.pixels.empty());
    }
    // A picture that is just the size allowed, with all its data, is read.
    const std::vector<uint8_t> fits = png_claiming(320, 200, 200);
    IndexedImage image;
    std::string error;
    EXPECT_TRUE(read_indexed_png_data(fits.data(), fits.size(), "fits.png", PngLimits{320, 200, true}, image, error))
        << error;
    EXPECT_EQ(image.pixels.size(), 64000u);
}

// Cut anywhere, the file gives one line of ours; under the sanitizers
// nothing leaks (libpng's longjmp skips no destructor).
TEST_F(PngReader, ADamagedFileGivesOneLineOfOurs) {
    const std::vector<uint8_t> whole = png_claiming(64, 64, 64);
    for (size_t keep : {size_t(8), size_t(20), size_t(40), whole.size() - 30, whole.size() - 13}) {
        SCOPED_TRACE(keep);
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(keep));
        IndexedImage image;
        std::string error;
        EXPECT_FALSE(read_indexed_png_data(cut.data(), cut.size(), "cut.png", GifPictureLimits, image, error));
        EXPECT_EQ(error.rfind("cut.png: not a readable PNG file", 0), 0u) << error;

        std::ofstream(folder / "cut.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(cut.data()), std::streamsize(cut.size()));
        const std::string command = Tool + " png2gif " + (folder / "cut.png").string() + " " +
                                    (folder / "out.gif").string() + " 2>" + (folder / "errors.txt").string();
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
        std::ifstream in(folder / "errors.txt");
        const std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(errors.find("libpng"), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(folder / "out.gif"));
    }
}

TEST_F(PngReader, Png2gifRefusesWhatAGifCannotHold) {
    IndexedImage wide{70000, 1, std::vector<uint8_t>(70000, 1), {0, 0, 0, 255, 255, 255}};
    std::string error;
    ASSERT_TRUE(write_indexed_png((folder / "wide.png").string(), wide, error)) << error;
    const std::string command =
        Tool + " png2gif " + (folder / "wide.png").string() + " " + (folder / "wide.gif").string() + " 2>/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_FALSE(fs::exists(folder / "wide.gif"));
}

}  // namespace
