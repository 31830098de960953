// libFuzzer target for the screen-shot viewer's decoder as the program runs
// it: show_gif on a fuzzed archive file, at offset 0 and at an offset taken
// from the input. Input: a 16-bit offset, then the archive's bytes.
#include <cstdint>

#include "fuzz/engine/fuzz_machine.h"
#include "shell/state.h"
#include "shots/shots.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_machine::enter_scratch_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint32_t offset = uint32_t(data[0] | data[1] << 8);
    fuzz_machine::write_file(ShotArchiveFileName, data + 2, size - 2);
    fuzz_machine::start_program();
    set_video_mode(GraphicsMode);
    fuzz_machine::run_to_end([&] {
        show_gif(ShotArchiveFileName, 0);
        show_gif(ShotArchiveFileName, offset);
    });
    if (headless::blocks_in_use() != 0) __builtin_trap();  // every working block given back
    return 0;
}
