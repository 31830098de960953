// SPDX-License-Identifier: MIT
// libFuzzer target: the zip archive reader behind unzip (fuzz/tool_entries.h).
#include "fuzz/tool_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_entry::zip_archive(data, size);
    return 0;
}
