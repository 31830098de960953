// SPDX-License-Identifier: MIT
// libFuzzer target: the release menus, release pages and rankings built from a fuzzed ZIRUVAZI.IDX and ZIRUVAZI.TXT (fuzz/engine/entries.h).
#include "fuzz/engine/entries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_machine::enter_scratch_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_entry::release_files(data, size);
    return 0;
}
