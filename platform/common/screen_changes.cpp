// SPDX-License-Identifier: MIT
#include "platform/common/screen_changes.h"

#include <cstring>

#include "platform/platform.h"

namespace {

// Compares the picture last shown with the current pages and reduces the difference to one band of
// rows, or to the whole screen when mode or colours differ. The order is screen_update, drawing,
// then remember_shown with the same update and phases, which copies just the drawn rows into the
// shown state. The pages must stay unchanged from the comparison to the copy: a change inside the
// band after drawing would be noted as shown, and the next comparison would miss it.
constexpr int TextRowBytes = TextColumns * 2;

ScreenUpdate whole_screen(uint8_t mode) { return {true, 0, mode == GraphicsMode ? ScreenHeight : TextPixelHeight}; }

// Both ends are inclusive: text rows 2..4 at height 16 give first_row 32 and row_count 48. A last
// below first means no row changed and gives row_count 0.
ScreenUpdate band(int first, int last, int row_height) {
    if (last < first) return {};
    return {false, first * row_height, (last - first + 1) * row_height};
}

bool row_blinks(const uint8_t* cells, int row) {
    for (int column = 0; column < TextColumns; ++column)
        if (cells[cell_offset(column, row) + 1] & 0x80) return true;
    return false;
}

// A row compared eight bytes at a time: the page's C library compares byte
// by byte, and every frame compares the whole picture.
bool same_row(const uint8_t* a, const uint8_t* b) {
    // With a remainder the last eight-byte step would read past the row.
    static_assert(ScreenWidth % 8 == 0);
    for (int x = 0; x < ScreenWidth; x += 8) {
        uint64_t wa, wb;
        // Copying avoids an unaligned or wrongly typed read through the byte pointers.
        std::memcpy(&wa, a + x, 8);
        std::memcpy(&wb, b + x, 8);
        if (wa != wb) return false;
    }
    return true;
}

ScreenUpdate graphics_update(const ShownScreen& shown, const VideoPages& video) {
    // The scan closes in from both ends. Equal pages leave first at ScreenHeight, above last, so
    // the band is empty; if only rows 50 and 120 differ, the band still covers all of 50..120.
    int first = 0, last = ScreenHeight - 1;
    auto same = [&](int y) { return same_row(shown.frame + pixel_offset(0, y), video.frame + pixel_offset(0, y)); };
    while (first <= last && same(first)) ++first;
    while (last > first && same(last)) --last;
    return band(first, last, 1);
}

ScreenUpdate text_update(const ShownScreen& shown, const VideoPages& video, bool blink, bool cursor) {
    const bool cursor_moved = cursor != shown.cursor_visible || shown.cursor_column != video.cursor_column ||
                              shown.cursor_row != video.cursor_row || shown.cursor_start != video.cursor_start ||
                              shown.cursor_end != video.cursor_end;
    const bool blinked = blink != shown.blink_visible;
    // These start values make an empty band if no row changes.
    int first = TextRows, last = -1;
    for (int row = 0; row < TextRows; ++row) {
        bool changed =
            std::memcmp(shown.text + cell_offset(0, row), video.text + cell_offset(0, row), TextRowBytes) != 0;
        // Cursor rows count from 1. The old row must be drawn again to erase the cursor, the new
        // one to show it.
        changed = changed || (cursor_moved && (row + 1 == shown.cursor_row || row + 1 == video.cursor_row));
        changed = changed || (blinked && (row_blinks(shown.text, row) || row_blinks(video.text, row)));
        if (!changed) continue;
        if (row < first) first = row;
        last = row;
    }
    return band(first, last, TextCellHeight);
}

}  // namespace

ScreenUpdate screen_update(const ShownScreen& shown, const VideoPages& video, bool blink, bool cursor) {
    // valid is tested first because the arrays of a fresh ShownScreen hold no set values. A new
    // DAC can recolour pixels whose bytes are unchanged, so comparing rows would not find them.
    if (!shown.valid || shown.mode != video.mode || std::memcmp(shown.dac, video.dac, DacBytes) != 0)
        return whole_screen(video.mode);
    return video.mode == GraphicsMode ? graphics_update(shown, video) : text_update(shown, video, blink, cursor);
}

void remember_shown(ShownScreen& shown, const VideoPages& video, bool blink, bool cursor, const ScreenUpdate& update) {
    if (update.whole) {
        std::memcpy(shown.frame, video.frame, sizeof shown.frame);
        std::memcpy(shown.text, video.text, sizeof shown.text);
    } else if (video.mode == GraphicsMode) {
        const int at = update.first_row * ScreenWidth;
        std::memcpy(shown.frame + at, video.frame + at, static_cast<size_t>(update.row_count) * ScreenWidth);
    } else {
        // Pixel rows go back to cell rows: first_row 32 is cell row 2.
        const int at = update.first_row / TextCellHeight * TextRowBytes;
        std::memcpy(shown.text + at, video.text + at,
                    static_cast<size_t>(update.row_count / TextCellHeight) * TextRowBytes);
    }
    shown.valid = true;
    shown.mode = video.mode;
    std::memcpy(shown.dac, video.dac, DacBytes);
    shown.blink_visible = blink;
    shown.cursor_visible = cursor;
    shown.cursor_column = video.cursor_column;
    shown.cursor_row = video.cursor_row;
    shown.cursor_start = video.cursor_start;
    shown.cursor_end = video.cursor_end;
}

// The view points at the cells and the DAC without copying them, so they must outlive it.
TextView text_view(const VideoPages& video, bool blink, bool cursor) {
    return {video.text, video.dac, video.cursor_column, video.cursor_row, video.cursor_start, video.cursor_end,
            blink,      cursor};
}
