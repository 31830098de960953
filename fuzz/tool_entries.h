// SPDX-License-Identifier: MIT
// The host tools' reader fuzz targets' bodies, shared with the regression
// test that feeds tests/regressions/* through them. Everything stays in
// memory; a broken promise traps.
#pragma once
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

// The indexed PNG reader behind png2gif and the builder. Promises: an
// accepted picture is within the limits, has a pixel for each place and
// at most 256 colours; nothing is allocated beyond what the file can hold
// (the fuzzer's memory limit catches a header that asks for more).
inline void png_reader(const uint8_t* data, size_t size) {
    IndexedImage image;
    std::string error;
    if (!read_indexed_png_data(data, size, "fuzzed.png", GifPictureLimits, image, error)) {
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
