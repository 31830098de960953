// SPDX-License-Identifier: MIT
// What the source-parser targets share: the issue builder's readers take a
// path, so each input is written to one scratch file first.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/scratch_folder.h"

namespace source_file {

// One file per target process, in its scratch folder, written whole for every input.
inline const std::string& write(const uint8_t* data, size_t size, const char* suffix) {
    static std::string path;
    if (path.empty()) path = fuzz_scratch::folder() + "/source" + suffix;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) std::abort();
    return path;
}

}  // namespace source_file
