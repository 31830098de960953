// SPDX-License-Identifier: MIT
// GIF87a encoding. The string table is an open-addressed hash of
// (prefix code, character) pairs; it is emptied with each clear code.
#include "tools/lib/gif_encoder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t TableLimit = 4096;  // a clear code goes out once the table is full
constexpr uint32_t HashSize = 8191;    // prime, twice the table

struct CodeWriter {
    std::vector<uint8_t> bytes;  // the code stream, before it is cut into sub-blocks
    uint32_t accumulator = 0;
    uint8_t bit_count = 0;

    void put(uint16_t code, uint8_t size) {
        accumulator |= uint32_t{code} << bit_count;
        bit_count = static_cast<uint8_t>(bit_count + size);
        while (bit_count >= 8) {
            bytes.push_back(static_cast<uint8_t>(accumulator));
            accumulator >>= 8;
            bit_count = static_cast<uint8_t>(bit_count - 8);
        }
    }
    void flush() {
        if (bit_count > 0) bytes.push_back(static_cast<uint8_t>(accumulator));
        accumulator = 0;
        bit_count = 0;
    }
};

struct StringTable {
    uint32_t keys[HashSize];  // (prefix << 8 | character) + 1; 0 is free
    uint16_t codes[HashSize];

    void clear() { std::memset(keys, 0, sizeof keys); }
    uint32_t slot(uint32_t key) const {
        uint32_t index = (key * 2654435761u) % HashSize;
        while (keys[index] != 0 && keys[index] != key) index = (index + 1) % HashSize;
        return index;
    }
};

void put_word(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The rows in the order the file stores them.
std::vector<int> row_order(int height, bool interlaced) {
    std::vector<int> rows;
    if (!interlaced) {
        for (int row = 0; row < height; ++row) rows.push_back(row);
        return rows;
    }
    static constexpr int Start[4] = {0, 4, 2, 1};
    static constexpr int Step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int row = Start[pass]; row < height; row += Step[pass]) rows.push_back(row);
    return rows;
}

std::vector<uint8_t> compress(const IndexedImage& image, bool interlaced, uint8_t min_code_size) {
    const uint16_t clear_code = static_cast<uint16_t>(1u << min_code_size);
    const uint16_t end_code = clear_code + 1;
    static StringTable table;
    CodeWriter writer;
    uint8_t code_size = static_cast<uint8_t>(min_code_size + 1);
    uint16_t next_code = end_code + 1;

    // Every code but the clear code may make the decoder's codes one bit longer.
    auto emit = [&](uint16_t code) {
        writer.put(code, code_size);
        if (next_code >= (1u << code_size) && code_size < 12) ++code_size;
    };
    auto restart = [&] {
        writer.put(clear_code, code_size);
        code_size = static_cast<uint8_t>(min_code_size + 1);
        next_code = end_code + 1;
        table.clear();
    };

    restart();
    bool have_prefix = false;
    uint16_t prefix = 0;
    for (int row : row_order(image.height, interlaced)) {
        const uint8_t* pixels = image.pixels.data() + static_cast<size_t>(row) * image.width;
        for (int x = 0; x < image.width; ++x) {
            const uint8_t character = pixels[x];
            if (!have_prefix) {
                prefix = character;
                have_prefix = true;
                continue;
            }
            const uint32_t key = ((uint32_t{prefix} << 8) | character) + 1;
            const uint32_t slot = table.slot(key);
            if (table.keys[slot] == key) {
                prefix = table.codes[slot];
                continue;
            }
            emit(prefix);
            if (next_code >= TableLimit) {
                restart();
            } else {
                table.keys[slot] = key;
                table.codes[slot] = next_code++;
            }
            prefix = character;
        }
    }
    if (have_prefix) emit(prefix);
    emit(end_code);
    writer.flush();
    return writer.bytes;
}

}  // namespace

uint8_t gif_bits_per_pixel(const IndexedImage& image) {
    size_t colours = std::max<size_t>(image.palette.size() / 3, 2);
    for (uint8_t pixel : image.pixels) colours = std::max<size_t>(colours, size_t{pixel} + 1);
    uint8_t bits = 1;
    while ((size_t{1} << bits) < colours) ++bits;
    return bits;
}

std::vector<uint8_t> encode_gif87a(const IndexedImage& image, bool interlaced) {
    const uint8_t bits = gif_bits_per_pixel(image);
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '7', 'a'};
    put_word(out, static_cast<uint16_t>(image.width));
    put_word(out, static_cast<uint16_t>(image.height));
    out.push_back(static_cast<uint8_t>(0x80 | ((bits - 1) << 4) | (bits - 1)));
    out.push_back(0);  // background colour
    out.push_back(0);  // aspect
    for (size_t i = 0; i < (size_t{3} << bits); ++i) out.push_back(i < image.palette.size() ? image.palette[i] : 0);

    out.push_back(',');
    put_word(out, 0);
    put_word(out, 0);
    put_word(out, static_cast<uint16_t>(image.width));
    put_word(out, static_cast<uint16_t>(image.height));
    out.push_back(interlaced ? 0x40 : 0x00);
    const uint8_t min_code_size = std::max<uint8_t>(bits, 2);
    out.push_back(min_code_size);

    const std::vector<uint8_t> codes = compress(image, interlaced, min_code_size);
    for (size_t at = 0; at < codes.size(); at += 255) {
        const size_t count = std::min<size_t>(255, codes.size() - at);
        out.push_back(static_cast<uint8_t>(count));
        out.insert(out.end(), codes.begin() + static_cast<long>(at), codes.begin() + static_cast<long>(at + count));
    }
    out.push_back(0);
    out.push_back(';');
    return out;
}

IndexedImage with_used_colours(const IndexedImage& image) {
    bool used[256] = {};
    for (uint8_t pixel : image.pixels) used[pixel] = true;
    IndexedImage compact{image.width, image.height, {}, {}};
    uint8_t new_index[256] = {};
    auto colour_of = [&](unsigned index) {
        uint32_t rgb = 0;
        for (unsigned c = 0; c < 3; ++c)
            rgb = rgb << 8 | (3 * index + c < image.palette.size() ? image.palette[3 * index + c] : 0u);
        return rgb;
    };
    for (unsigned index = 0; index < 256; ++index) {
        if (!used[index]) continue;
        const uint32_t rgb = colour_of(index);
        size_t found = 0;
        while (found < compact.palette.size() / 3 &&
               (uint32_t(compact.palette[3 * found]) << 16 | uint32_t(compact.palette[3 * found + 1]) << 8 |
                compact.palette[3 * found + 2]) != rgb)
            ++found;
        if (found == compact.palette.size() / 3)
            compact.palette.insert(compact.palette.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
        new_index[index] = uint8_t(found);
    }
    compact.pixels.reserve(image.pixels.size());
    for (uint8_t pixel : image.pixels) compact.pixels.push_back(new_index[pixel]);
    return compact;
}
