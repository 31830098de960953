// libFuzzer target for the working files read while the program runs: the
// release index ZIRUVAZI.IDX and the review text ZIRUVAZI.TXT can be changed
// under the program, so the release menus of both sort orders, every release
// page, both rankings and the drawn pages are built from fuzzed files.
// Input: a 16-bit length of the index part, the index, then the review text.
#include <cstdint>

#include "fuzz/engine/fuzz_machine.h"
#include "pages/pages.h"
#include "releases/releases.h"
#include "shell/state.h"

namespace {

constexpr size_t DrawnPages = 4;

void build_everything(size_t record_count) {
    for (uint8_t sort_type : {uint8_t{1}, uint8_t{2}}) rebuild_release_menus(sort_type);
    set_video_mode(GraphicsMode);
    const size_t pages = record_count < 151 ? record_count : 151;
    for (size_t number = 0; number < pages; ++number) {
        build_page(static_cast<uint8_t>(number));
        // Drawing is the slow part; the first records are drawn in full.
        if (number >= DrawnPages) continue;
        draw_page(1);
        if (PageBuffer.line_count > PageBuffer.lines_per_page) draw_page(1 + PageBuffer.lines_per_page);
    }
    for (uint8_t rankings : {uint8_t{160}, uint8_t{161}}) {
        build_page(rankings);
        draw_page(1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_machine::enter_scratch_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t index_size = size_t(data[0] | data[1] << 8);
    if (index_size > size - 2) index_size = size - 2;
    const uint8_t* index = data + 2;
    fuzz_machine::write_file(ReleaseIndexFileName, index, index_size);
    fuzz_machine::write_file(ReviewTextFileName, index + index_size, size - 2 - index_size);
    fuzz_machine::start_program();
    fuzz_machine::run_to_end([&] { build_everything(index_size / ReleaseRecordSize); });
    return 0;
}
