// SPDX-License-Identifier: MIT
// The canvas: the graphics page or the text page, drawn through the DAC and
// handed to the page, which scales it to 4:3. Frames are shown at most once
// per retrace, and only when something the reader sees has changed.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/common/screen_changes.h"
#include "platform/common/screen_render.h"
#include "platform/common/video_pages.h"
#include "platform/platform.h"
#include "platform/vga_font.h"
#include "platform/web/web_machine.h"

// clang-format off
EM_JS(void, js_show_frame, (const uint8_t* rgba, int width, int height, int first_row, int row_count), {
    Module.ziruvazi.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, first_row, row_count);
});
// clang-format on

namespace web {

Machine machine;

namespace {

ShownScreen shown;
uint64_t shown_retrace = ~uint64_t{0};
ColourTable colours{RgbaInMemory};
uint32_t rgba[TextPixelWidth * TextPixelHeight];  // bytes red, green, blue, alpha: the canvas's ImageData

uint64_t live_retrace() {
    double ms = browser_now_ms() - machine.started_ms;
    return ms <= 0 ? 0 : static_cast<uint64_t>(ms * RetracesPerSecond / 1000.0);
}

// A scripted run shows the blinking characters and the cursor in their
// steady phase, as the headless renders do.
bool blink_phase(uint64_t retrace) { return scripted() || (retrace / BlinkRetraces) % 2 == 0; }
bool cursor_phase(uint64_t retrace) { return scripted() || (retrace / CursorRetraces) % 2 == 0; }

// A sleep for the reader ends after this at the latest, should a wake-up
// ever be missed.
constexpr uint32_t LongestSleepMs = 1000;

bool text_blinks(const uint8_t* cells) {
    for (int i = 0; i < 2000; ++i)
        if (cells[i * 2 + 1] & 0x80) return true;
    return false;
}

// The rows first_row .. first_row + row_count - 1 of the picture changed.
void show(int width, int height, int first_row, int row_count) {
    js_show_frame(reinterpret_cast<const uint8_t*>(rgba), width, height, first_row, row_count);
}

// Draws what changed since the last frame (everything when forced).
void show_changes(uint64_t retrace, bool force) {
    const bool text = machine.video.mode != GraphicsMode;
    const bool blink = text && text_blinks(machine.video.text) ? blink_phase(retrace) : true;
    const bool cursor = cursor_phase(retrace);
    if (force) shown.valid = false;
    const ScreenUpdate update = screen_update(shown, machine.video, blink, cursor);
    if (update.row_count == 0) return;

    // Only the changed rows are converted and handed to the canvas.
    update_colour_table(colours, machine.video.dac);
    if (text) {
        render_text_rows_packed(text_view(machine.video, blink, cursor), colours, update.first_row / TextCellHeight,
                                update.row_count / TextCellHeight, rgba, TextPixelWidth);
        show(TextPixelWidth, TextPixelHeight, update.first_row, update.row_count);
    } else {
        render_graphics_rows_packed(machine.video.frame, colours, update.first_row, update.row_count, rgba,
                                    ScreenWidth);
        show(ScreenWidth, ScreenHeight, update.first_row, update.row_count);
    }
    remember_shown(shown, machine.video, blink, cursor, update);
    shown_retrace = retrace;
}

}  // namespace

void present(bool force) {
    const uint64_t retrace = live_retrace();
    if (!force && shown.valid && shown_retrace == retrace) return;
    show_changes(retrace, force);
}

void present_now() { show_changes(live_retrace(), false); }

void sleep_until_reader() {
    present_now();
    uint32_t sleep_ms = LongestSleepMs;
    // The text page changes by itself at the next phase of its cursor (every
    // blink phase is one too); the graphics page never does.
    if (machine.video.mode != GraphicsMode && !scripted()) {
        const uint64_t next = (live_retrace() / CursorRetraces + 1) * CursorRetraces;
        const double left = next * 1000.0 / RetracesPerSecond - (browser_now_ms() - machine.started_ms);
        sleep_ms = static_cast<uint32_t>(std::clamp(std::ceil(left), 1.0, double{LongestSleepMs}));
    }
    yield_to_browser(sleep_ms);
}

// The run has ended: its last text screen stays on the canvas, as it stays
// on the DOS console, without blinking any more.
void show_last_text_screen() {
    TextView view = text_view(machine.video, true, true);
    view.cells = last_text_screen(machine.video);
    uint8_t text_dac[DacBytes];
    if (machine.video.mode == GraphicsMode) {
        load_default_text_dac(text_dac);
        view.dac = text_dac;
    }
    update_colour_table(colours, view.dac);
    render_text_rows_packed(view, colours, 0, TextRows, rgba, TextPixelWidth);
    show(TextPixelWidth, TextPixelHeight, 0, TextPixelHeight);
    shown.valid = false;
}

}  // namespace web

using web::machine;

VideoPages& video_pages() { return machine.video; }

void wait_for_retrace() {
    ++machine.waits;
    pace_retrace(machine.pace);
    if (web::scripted()) {
        web::advance_to_next_retrace();
        return;
    }
    double period = 1000.0 / RetracesPerSecond;
    double since = web::browser_now_ms() - machine.started_ms;
    double next = (static_cast<uint64_t>(since / period) + 1) * period;
    web::present(false);
    while (true) {
        web::collect_input();
        double left = next - (web::browser_now_ms() - machine.started_ms);
        if (left <= 0) break;
        web::yield_to_browser(static_cast<uint32_t>(left));
    }
    web::present(false);
}
