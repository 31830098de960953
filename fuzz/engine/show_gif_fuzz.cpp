// SPDX-License-Identifier: MIT
// libFuzzer target: show_gif on a fuzzed shot archive (fuzz/engine/entries.h).
#include "fuzz/engine/entries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_machine::enter_scratch_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_entry::show_gif_archive(data, size);
    return 0;
}
