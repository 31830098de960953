// SPDX-License-Identifier: MIT
// libFuzzer target: the indexed PNG reader behind png2gif and the issue
// builder (fuzz/tool_entries.h).
#include "fuzz/tool_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_entry::png_reader(data, size);
    return 0;
}
