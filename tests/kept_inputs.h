// SPDX-License-Identifier: MIT
// The inputs kept in tests/regressions/: a large one is kept gzipped as
// NAME.gz and read back unpacked.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace kept_inputs {

inline const std::filesystem::path Folder = std::filesystem::path(ZIRUVAZI_SOURCE_DIR) / "tests" / "regressions";

inline std::vector<uint8_t> read_kept(const std::filesystem::path& path) {
    if (path.extension() != ".gz") {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<uint8_t> data;
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) return data;
    uint8_t buffer[65536];
    int got;
    while ((got = gzread(in, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + got);
    gzclose(in);
    return data;
}

}  // namespace kept_inputs
