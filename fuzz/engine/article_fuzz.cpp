// libFuzzer target for the article line breaker: the input is the shown
// text of an article block (its 16-bit count is made to fit), laid out into
// the page document and drawn page by page in the pager's layout.
#include <cstdint>
#include <vector>

#include "fuzz/engine/fuzz_machine.h"
#include "pages/pages.h"
#include "releases/releases.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_machine::enter_scratch_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFD) return 0;
    // Exactly the count and the text: a read past them is the sanitizer's.
    std::vector<uint8_t> block(size + 2);
    block[0] = uint8_t((size + 2) & 0xFF);
    block[1] = uint8_t((size + 2) >> 8);
    for (size_t i = 0; i < size; ++i) block[2 + i] = data[i];
    fuzz_machine::start_program();
    set_video_mode(GraphicsMode);
    fuzz_machine::run_to_end([&] {
        for (ShortString<60>& line : PageBuffer.lines) line.clear();
        PageBuffer.line_count = 0;
        PageBuffer.lines_per_page = 29;
        clear_current_release();
        lay_out_article(block.data());
        if (PageBuffer.line_count > PageLineCapacity) __builtin_trap();
        for (int top = 1; top <= PageBuffer.line_count; top += PageBuffer.lines_per_page) draw_page(int16_t(top));
    });
    return 0;
}
