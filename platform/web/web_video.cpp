// The canvas: the graphics page or the text page, drawn through the DAC and
// handed to the page, which scales it to 4:3. Frames are shown at most once
// per retrace, and only when something the reader sees has changed.
#include <emscripten.h>

#include <cstring>

#include "platform/common/screen_render.h"
#include "platform/common/video_pages.h"
#include "platform/platform.h"
#include "platform/vga_font.h"
#include "platform/web/web_machine.h"

// clang-format off
EM_JS(void, js_show_frame, (const uint8_t* rgba, int width, int height), {
    Module.ziruvazi.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
// clang-format on

namespace web {

Machine machine;

namespace {

struct Shown {
    bool valid = false;
    uint8_t mode = 0;
    uint8_t frame[64000];
    uint8_t text[4000];
    uint8_t dac[768];
    uint8_t cursor_column = 0, cursor_row = 0, cursor_start = 0, cursor_end = 0;
    bool blink_visible = true, cursor_visible = true;
    uint64_t retrace = ~uint64_t{0};
};
Shown shown;
ColourTable colours{RgbaInMemory};
uint32_t rgba[640 * 400];  // bytes red, green, blue, alpha: the canvas's ImageData

uint64_t live_retrace() {
    double ms = browser_now_ms() - machine.started_ms;
    return ms <= 0 ? 0 : static_cast<uint64_t>(ms * RetracesPerSecond / 1000.0);
}

// The VGA blinks characters every 16 retraces and the cursor every 8. A
// scripted run shows both in their steady phase, as the headless renders do.
bool blink_phase(uint64_t retrace) { return scripted() || (retrace / 16) % 2 == 0; }
bool cursor_phase(uint64_t retrace) { return scripted() || (retrace / 8) % 2 == 0; }

bool text_blinks(const uint8_t* cells) {
    for (int i = 0; i < 2000; ++i)
        if (cells[i * 2 + 1] & 0x80) return true;
    return false;
}

void show(int width, int height) { js_show_frame(reinterpret_cast<const uint8_t*>(rgba), width, height); }

}  // namespace

void present(bool force) {
    uint64_t retrace = live_retrace();
    if (!force && shown.valid && shown.retrace == retrace) return;
    bool text = machine.video.mode != GraphicsMode;
    bool blink = text_blinks(machine.video.text) ? blink_phase(retrace) : true;
    bool cursor = cursor_phase(retrace);
    bool changed = force || !shown.valid || shown.mode != machine.video.mode || std::memcmp(shown.dac, machine.video.dac, 768) != 0;
    if (text) {
        changed = changed || std::memcmp(shown.text, machine.video.text, 4000) != 0 || blink != shown.blink_visible ||
                  cursor != shown.cursor_visible || shown.cursor_column != machine.video.cursor_column ||
                  shown.cursor_row != machine.video.cursor_row || shown.cursor_start != machine.video.cursor_start ||
                  shown.cursor_end != machine.video.cursor_end;
    } else {
        changed = changed || std::memcmp(shown.frame, machine.video.frame, 64000) != 0;
    }
    if (!changed) return;

    update_colour_table(colours, machine.video.dac);
    if (text) {
        TextView view{machine.video.text,         machine.video.dac,        machine.video.cursor_column, machine.video.cursor_row,
                      machine.video.cursor_start, machine.video.cursor_end, blink,                 cursor};
        render_text_rows_packed(view, colours, 0, TextRows, rgba, TextPixelWidth);
        show(TextPixelWidth, TextPixelHeight);
    } else {
        render_graphics_rows_packed(machine.video.frame, colours, 0, GraphicsPixelHeight, rgba, GraphicsPixelWidth);
        show(GraphicsPixelWidth, GraphicsPixelHeight);
    }
    shown.valid = true;
    shown.retrace = retrace;
    shown.mode = machine.video.mode;
    std::memcpy(shown.dac, machine.video.dac, 768);
    std::memcpy(shown.text, machine.video.text, 4000);
    std::memcpy(shown.frame, machine.video.frame, 64000);
    shown.blink_visible = blink;
    shown.cursor_visible = cursor;
    shown.cursor_column = machine.video.cursor_column;
    shown.cursor_row = machine.video.cursor_row;
    shown.cursor_start = machine.video.cursor_start;
    shown.cursor_end = machine.video.cursor_end;
}

// The run has ended: its last text screen stays on the canvas, as it stays
// on the DOS console, without blinking any more.
void show_last_text_screen() {
    TextView view{last_text_screen(machine.video),   machine.video.dac, machine.video.cursor_column, machine.video.cursor_row, machine.video.cursor_start,
                  machine.video.cursor_end,   true,        true};
    uint8_t text_dac[768];
    if (machine.video.mode == GraphicsMode) {
        load_default_text_dac(text_dac);
        view.dac = text_dac;
    }
    update_colour_table(colours, view.dac);
    render_text_rows_packed(view, colours, 0, TextRows, rgba, TextPixelWidth);
    show(TextPixelWidth, TextPixelHeight);
}

}  // namespace web

using web::machine;

VideoPages& video_pages() { return machine.video; }

void wait_for_retrace() {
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

