// SPDX-License-Identifier: MIT
// libFuzzer target: the issue builder's art source reader (fuzz/source_entries.h).
#include "fuzz/source_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_entry::art_source(data, size);
    return 0;
}
