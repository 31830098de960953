// SPDX-License-Identifier: MIT
// The source-parser fuzz targets' bodies, shared with the regression test
// that feeds tests/regressions/* through them. A broken promise traps.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/source_file.h"
#include "tools/lib/art_sources.h"
#include "tools/lib/release_source.h"
#include "tools/lib/text_source.h"

namespace fuzz_entry {

// The release sources: a first byte that is even makes the rest a release
// file (NNN.txt), odd a groups.txt. An accepted release keeps its review
// within the text it appended.
inline void release_source(const uint8_t* data, size_t size) {
    if (size < 1) return;
    const std::string& path = source_file::write(data + 1, size - 1, ".txt");
    std::string error;
    if (data[0] & 1) {
        GroupRow groups[12];
        read_groups_file(path, groups, error);
        return;
    }
    ReleaseRecord record{};
    std::vector<uint8_t> review_text(ReviewLineSize * 3, 0);  // three lines of earlier releases
    if (read_release_file(path, record, review_text, error)) {
        const size_t lines = review_text.size() / ReviewLineSize;
        if (review_text.size() % ReviewLineSize != 0 || record.first_review_line != 3 ||
            size_t(record.first_review_line) + record.review_line_count != lines ||
            record.review_line_count > MaxReviewLines)
            __builtin_trap();
    }
}

// The art sources: the first byte picks the reader (the palette, glyph font
// 1 or 2, the bitmap font); the rest is the file. An accepted palette holds
// 6-bit values only.
inline void art_source(const uint8_t* data, size_t size) {
    if (size < 1) return;
    const std::string& path = source_file::write(data + 1, size - 1, ".src");
    std::string error;
    switch (data[0] % 4) {
        case 0: {
            uint8_t palette[768];
            if (read_palette_file(path, palette, error))
                for (uint8_t component : palette)
                    if (component > 63) __builtin_trap();
            break;
        }
        case 1:
        case 2: {
            static uint8_t glyphs[4160];
            read_glyph_font(path, data[0] % 4, glyphs, error);
            break;
        }
        default: {
            static uint8_t glyphs[4096];
            read_bitmap_font(path, glyphs, error);
            break;
        }
    }
}

// The text sources' decoder: accepted text never grows (every character and
// code becomes at most as many bytes as it was written in), its visible
// length is at most its byte count, and a refusal always says why.
inline void text_source(const uint8_t* data, size_t size) {
    std::string_view utf8(reinterpret_cast<const char*>(data), size);
    std::string bytes, error;
    if (text_source_to_bytes(utf8, bytes, error)) {
        if (bytes.size() > size || visible_length(bytes) > bytes.size()) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
}

}  // namespace fuzz_entry
