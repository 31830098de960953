// SPDX-License-Identifier: MIT
// The host tools' reader fuzz targets' bodies, shared with the regression
// test that feeds tests/regressions/* through them. Everything stays in
// memory; a broken promise traps.
#pragma once
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/png.h"
#include "tools/lib/zip_archive.h"

namespace fuzz_entry {

// The zip reader behind unzip: the directory, the checks before anything
// is written, and every entry the plan would write. Promises: the planned
// entries' data do not overlap, so all they unpack to stays within what the
// archive's bytes can hold; an unpacked entry has the size it claims.
inline void zip_archive(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> archive(data, data + size);
    std::vector<ZipEntry> entries, plan;
    std::string error;
    if (!read_zip_directory(archive, entries, error) || !plan_zip_extraction(archive, entries, plan, error)) return;
    uint64_t packed = 0, unpacked = 0;
    std::vector<uint8_t> contents;
    for (const ZipEntry& entry : plan) {
        packed += entry.packed_size;
        if (zip_path_of(entry.name).empty() || !zip_name_is_safe(entry.name)) __builtin_trap();
        if (!extract_zip_entry(archive, entry, contents, error)) continue;
        if (contents.size() != entry.size) __builtin_trap();
        unpacked += contents.size();
    }
    if (packed > size || unpacked > 160 * uint64_t(size) + 1024 * uint64_t(plan.size())) __builtin_trap();
}

// Every chunk's CRC-32 made right, so that a mutated header or palette
// reaches the reader's checks instead of failing libpng's CRC check first.
inline std::vector<uint8_t> with_chunk_crcs_mended(const uint8_t* data, size_t size) {
    std::vector<uint8_t> png(data, data + size);
    auto be32 = [&](size_t at) {
        return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
    };
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint64_t length = be32(at);
        if (at + 12 + length > png.size()) break;
        const uint32_t crc = uint32_t(crc32_z(0, png.data() + at + 4, size_t(length) + 4));
        for (int k = 0; k < 4; ++k) png[at + 8 + length + k] = uint8_t(crc >> (24 - 8 * k));
        at += 12 + length;
    }
    return png;
}

// The indexed PNG reader behind png2gif and the builder, on the input with
// its chunks' CRCs mended. Promises: an accepted picture is within the
// limits, has a pixel for each place and at most 256 colours; nothing is
// allocated beyond what the file can hold (the fuzzer's memory limit
// catches a header that asks for more).
inline void png_reader(const uint8_t* data, size_t size) {
    IndexedImage image;
    std::string error;
    const std::vector<uint8_t> png = with_chunk_crcs_mended(data, size);
    if (!read_indexed_png_data(png.data(), png.size(), "fuzzed.png", GifPictureLimits, image, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
        return;
    }
    if (image.width < 1 || image.height < 1 || uint32_t(image.width) > GifPictureLimits.max_width ||
        uint32_t(image.height) > GifPictureLimits.max_height ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) || image.palette.size() > 768 ||
        image.palette.size() % 3 != 0)
        __builtin_trap();
}

}  // namespace fuzz_entry
