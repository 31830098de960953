// SPDX-License-Identifier: MIT
// libFuzzer target: the issue builder's release source reader (fuzz/source_entries.h).
#include "fuzz/source_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_entry::release_source(data, size);
    return 0;
}
