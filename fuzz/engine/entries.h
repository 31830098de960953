// SPDX-License-Identifier: MIT
// The engine fuzz targets' bodies, shared with the regression test that
// feeds tests/regressions/* through them in the normal test binary. Each
// runs in the current directory; a broken promise traps.
#pragma once
#include <cstdint>
#include <vector>

#include "fuzz/engine/fuzz_machine.h"
#include "pages/pages.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "shell/state.h"
#include "shots/shots.h"

namespace fuzz_entry {

// The working files read while the program runs: the release index and the
// review text can be changed under the program, so the release menus of both
// sort orders, every release page, both rankings and the first pages drawn
// are built from them. Input: a 16-bit length of the index part, the index,
// then the review text.
inline void release_files(const uint8_t* data, size_t size) {
    constexpr size_t DrawnPages = 4;  // drawing is the slow part
    if (size < 2) return;
    size_t index_size = size_t(data[0] | data[1] << 8);
    if (index_size > size - 2) index_size = size - 2;
    const uint8_t* index = data + 2;
    fuzz_machine::write_file(ReleaseIndexFileName, index, index_size);
    fuzz_machine::write_file(ReviewTextFileName, index + index_size, size - 2 - index_size);
    fuzz_machine::start_program();
    const size_t records = index_size / ReleaseRecordSize;
    fuzz_machine::run_to_end([&] {
        for (SortType sort_type : {SortType::ByGroup, SortType::ByGameType}) rebuild_release_menus(sort_type);
        set_video_mode(GraphicsMode);
        for (size_t number = 0; number < records && number <= 150; ++number) {
            build_page(static_cast<uint8_t>(number));
            if (PageBuffer.line_count > PageLineCapacity) __builtin_trap();
            if (number >= DrawnPages) continue;
            draw_page(1);
            if (PageBuffer.line_count > PageBuffer.lines_per_page) draw_page(1 + PageBuffer.lines_per_page);
        }
        for (uint8_t rankings : {uint8_t{160}, uint8_t{161}}) {
            build_page(rankings);
            draw_page(1);
        }
    });
}

// show_gif on an archive file, at offset 0 and at an offset from the input.
// Input: a 16-bit offset, then the archive's bytes.
inline void show_gif_archive(const uint8_t* data, size_t size) {
    if (size < 2) return;
    const uint32_t offset = uint32_t(data[0] | data[1] << 8);
    fuzz_machine::write_file(ShotArchiveFileName, data + 2, size - 2);
    fuzz_machine::start_program();
    set_video_mode(GraphicsMode);
    const bool ended = fuzz_machine::run_to_end([&] {
        show_gif(ShotArchiveFileName, 0);
        show_gif(ShotArchiveFileName, offset);
    });
    if (!ended && headless::blocks_in_use() != 0) __builtin_trap();  // every working block given back
}

// The article line breaker: the input is the shown text of an article block
// (its 16-bit count made to fit), laid out into the page document and drawn
// page by page in the pager's layout.
inline void article(const uint8_t* data, size_t size) {
    if (size > 0xFFFD) return;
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
}

}  // namespace fuzz_entry
