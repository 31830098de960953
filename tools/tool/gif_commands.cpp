// SPDX-License-Identifier: MIT
// png2gif and gif2png: our GIF87a encoder, and the magazine's own decoder
// run on a file (an archive at an offset, or a single image).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codecs/gif_decode_core.h"
#include "tools/lib/gif_encoder.h"
#include "platform/common/printable_text.h"
#include "tools/lib/output_file.h"
#include "tools/lib/png.h"
#include "tools/tool/commands.h"

namespace {

// Converts pictures between indexed PNG and GIF87a, one command for each direction. png2gif reads,
// encodes and writes; gif2png takes the whole input file into memory, decodes the image at an
// offset onto a full-size page, cuts out the part the image covers and writes that with its
// palette. Each step runs only if the one before it worked, and the output is written last, so bad
// input is refused before OUT is touched.
bool parse_offset(const char* text, uint32_t& offset) {
    if (!text[0] || text[0] == '-') return false;
    errno = 0;
    char* end = nullptr;
    // Base 0 lets the prefix choose the notation: "16", "0x10" and "020" all give 16. errno is
    // cleared first because strtoull sets it on overflow but does not reset it on success.
    const unsigned long long value = std::strtoull(text, &end, 0);
    // Text left over after the number, as in "12x", leaves end short of the terminator and is
    // refused, as is a value that does not fit 32 bits.
    if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFull) return false;
    offset = static_cast<uint32_t>(value);
    return true;
}

}  // namespace

int png2gif_command(const ParsedArguments& arguments) {
    IndexedImage image;
    std::string error;
    if (!read_indexed_png(arguments.operands[0], image, error)) return fail(error);
    const std::vector<uint8_t> gif = encode_gif87a(image, false);
    if (!write_output(arguments.operands[1], gif.data(), gif.size(), OutputMode::Truncate, error)) return fail(error);
    return 0;
}

int gif2png_command(const ParsedArguments& arguments) {
    const std::vector<std::string>& operands = arguments.operands;
    uint32_t offset = 0;
    // Only three operands include an offset; with two it stays 0. The input is first and the
    // output last in both forms, hence front() and back() below.
    if (operands.size() == 3 && !parse_offset(operands[1].c_str(), offset))
        return bad_operand("gif2png", "OFFSET must be a number of bytes, not \"" + printable_text(operands[1]) + "\"");
    const std::string in = operands.front(), out = operands.back();

    std::error_code code;
    if (!std::filesystem::is_regular_file(in, code)) return fail(in + ": not a readable file");
    std::ifstream file(in, std::ios::binary);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return fail(in + ": cannot be read");
    // Refuses an empty file too, since 0 >= 0, and keeps the size passed to the decoder from going
    // below zero.
    if (offset >= data.size()) return fail(in + ": no image at offset " + std::to_string(offset));

    std::vector<uint8_t> page(size_t{GifPageWidth} * GifPageHeight, 0);
    uint8_t palette[768] = {};
    GifHeader header;
    if (!gif_decode_memory(data.data() + offset, static_cast<uint32_t>(data.size() - offset), page.data(), palette,
                           &header))
        return fail(in + ": no GIF87a image at offset " + std::to_string(offset));

    // The image as the magazine shows it: its top-left part of the page.
    IndexedImage image;
    // The header may state a size larger than the page; the limit keeps the row copies below
    // inside the page buffer.
    image.width = std::min<int>(header.width, GifPageWidth);
    image.height = std::min<int>(header.height, GifPageHeight);
    if (image.width == 0 || image.height == 0)
        return fail(in + ": the image at offset " + std::to_string(offset) + " is empty");
    for (int y = 0; y < image.height; ++y) {
        // Rows in the page lie GifPageWidth apart whatever the image's width, while the PNG's
        // pixels are packed without gaps.
        const auto row = page.begin() + static_cast<std::ptrdiff_t>(y) * GifPageWidth;
        image.pixels.insert(image.pixels.end(), row, row + image.width);
    }
    // 6-bit colours stored as four times their value, as the pictures are.
    for (uint8_t component : palette) image.palette.push_back(static_cast<uint8_t>(component << 2));
    std::string error;
    if (!write_indexed_png(out, image, error)) return fail(error);
    return 0;
}
