// SPDX-License-Identifier: MIT
// Shared by the GIF tests: hand-built GIF87a files and a fresh graphics
// screen in a scratch folder.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "codecs/gif_decode_core.h"

namespace gif_test {

// An LSB-first code stream as the decoder reads it.
struct CodeStream {
    std::vector<uint8_t> bytes;
    uint32_t accumulator = 0;
    uint8_t bits = 0;
    void put(uint16_t code, uint8_t size) {
        accumulator |= uint32_t{code} << bits;
        bits = static_cast<uint8_t>(bits + size);
        while (bits >= 8) {
            bytes.push_back(static_cast<uint8_t>(accumulator));
            accumulator >>= 8;
            bits = static_cast<uint8_t>(bits - 8);
        }
    }
    std::vector<uint8_t> finish() {
        if (bits) bytes.push_back(static_cast<uint8_t>(accumulator));
        bits = 0;
        accumulator = 0;
        return bytes;
    }
};

struct GifFields {
    const char* signature = "GIF87a";
    uint16_t width = 320, height = 200;
    uint8_t bits = 8;  // n
    bool colour_table = true;
    uint16_t left = 0, top = 0;
    bool interlaced = false;
    uint8_t min_code_size = 8;
};

// The colour table entry i: 8-bit components that shift to distinct 6-bit ones.
inline uint8_t table_component(uint32_t i, int k, uint32_t seed) {
    return static_cast<uint8_t>(((i * 7 + static_cast<uint32_t>(k) * 85 + seed * 31) & 63) << 2);
}

// Header, optional colour table, image descriptor, the code stream in
// sub-blocks of up to 255 bytes, the block terminator and the trailer.
inline std::vector<uint8_t> build_gif(const GifFields& f, const std::vector<uint8_t>& codes, uint32_t seed = 1) {
    std::vector<uint8_t> out(f.signature, f.signature + 6);
    auto word = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    word(320);
    word(200);
    out.push_back(static_cast<uint8_t>((f.colour_table ? 0x80 : 0) | (f.bits - 1)));
    out.push_back(0);
    out.push_back(0);
    if (f.colour_table)
        for (uint32_t i = 0; i < (1u << f.bits); ++i)
            for (int k = 0; k < 3; ++k) out.push_back(table_component(i, k, seed));
    out.push_back(',');
    word(f.left);
    word(f.top);
    word(f.width);
    word(f.height);
    out.push_back(f.interlaced ? 0x40 : 0);
    out.push_back(f.min_code_size);
    for (size_t at = 0; at < codes.size(); at += 255) {
        const size_t count = std::min<size_t>(255, codes.size() - at);
        out.push_back(static_cast<uint8_t>(count));
        out.insert(out.end(), codes.begin() + static_cast<long>(at), codes.begin() + static_cast<long>(at + count));
    }
    out.push_back(0);
    out.push_back(';');
    return out;
}

// LZW codes for the pixels, in the file's row order, written as the format
// describes the compressor and apart from the program's own encoder, so that
// each checks the other: the longest string of the table taken at each
// step, and each code as wide as the decoder's table needs when it reads
// that code. A string of the table is known by the code of the string one
// pixel shorter and its last pixel. A clear code starts the stream; with
// `clear_when_full` another one follows once the table holds 4,095 codes,
// otherwise the full table stays as it is to the end.
inline std::vector<uint8_t> lzw_codes(const std::vector<uint8_t>& pixels, uint8_t m, bool clear_when_full) {
    const unsigned clear = 1u << m, end = clear + 1;
    constexpr unsigned TableSize = 4096, WidestCode = 12;
    std::map<std::pair<unsigned, uint8_t>, unsigned> longer_strings;
    unsigned codes_since_clear = 0;
    CodeStream stream;
    // The decoder adds a string for every code but the first after a clear,
    // and reads each code one bit wider once its table's next code needs it.
    auto put = [&](unsigned code) {
        unsigned width = m + 1u;
        if (codes_since_clear > 0) {
            const unsigned decoder_next = std::min(end + codes_since_clear, TableSize);
            while ((1u << width) <= decoder_next && width < WidestCode) ++width;
        }
        stream.put(static_cast<uint16_t>(code), static_cast<uint8_t>(width));
        ++codes_since_clear;
    };
    auto put_clear = [&] {
        put(clear);
        codes_since_clear = 0;
        longer_strings.clear();
    };
    put_clear();
    bool have_string = false;
    unsigned string = 0;  // the code of the string read so far
    for (uint8_t pixel : pixels) {
        if (!have_string) {
            string = pixel;
            have_string = true;
            continue;
        }
        const auto found = longer_strings.find({string, pixel});
        if (found != longer_strings.end()) {
            string = found->second;
            continue;
        }
        put(string);
        const unsigned next = end + 1 + static_cast<unsigned>(longer_strings.size());
        if (clear_when_full && next >= TableSize - 1) put_clear();
        else if (next < TableSize) longer_strings[{string, pixel}] = next;
        string = pixel;
    }
    if (have_string) put(string);
    put(end);
    return stream.finish();
}

// The rows of an image in the order an interlaced file stores them.
inline std::vector<uint8_t> interlace_rows(const std::vector<uint8_t>& pixels, int width, int height) {
    std::vector<uint8_t> out;
    static constexpr int Start[4] = {0, 4, 2, 1}, Step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int row = Start[pass]; row < height; row += Step[pass])
            out.insert(out.end(), pixels.begin() + row * width, pixels.begin() + (row + 1) * width);
    return out;
}

inline void write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixels of a picture with runs and noise: compresses like a screen shot.
inline std::vector<uint8_t> test_picture(int width, int height, uint8_t bits, uint32_t seed) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            const uint32_t noise = (state >> 16) & 7;
            pixels[size_t(y) * width + x] = static_cast<uint8_t>(
                ((x / 13 + y / 7) + (noise == 0 ? noise + (state >> 20) : 0)) & ((1u << bits) - 1));
        }
    return pixels;
}

}  // namespace gif_test
