// SPDX-License-Identifier: MIT
// The scripted run: the page opened with ?script=... takes its keys from the
// script as the headless player does, on the same virtual clock, so that
// each screen it reaches is the headless player's screen byte for byte.
// Each token is taken when the program polls for input and nothing is
// waiting; shot:NAME keeps the page (graphics page or text page) and the
// DAC at that moment for the test to read. When the script is used up the
// reader takes over, on the browser's clock.
#include <emscripten.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/pace.h"
#include "platform/common/script_run.h"
#include "platform/common/screen_render.h"
#include "platform/common/script_tokens.h"
#include "platform/platform.h"
#include "platform/web/web_machine.h"

// clang-format off
EM_JS(void, js_script_used_up, (), { Module.ziruvazi.scriptUsedUp(); });
// clang-format on

namespace web {

namespace {

constexpr double YieldEveryMs = 25;  // of the browser's time: the page stays responsive

// A kept screen: the page of its mode, the DAC and the cursor.
struct Shot {
    std::string name;
    uint8_t mode;
    std::vector<uint8_t> page;  // 64,000 bytes of frame, or 4,000 bytes of text cells
    uint8_t dac[DacBytes];
    uint8_t cursor_column, cursor_row, cursor_start, cursor_end;
};

void keep_shot(const ScriptToken& token);
void hand_over_to_reader();
void clock_moved();

struct Script {
    // The browser's turn comes after each call that moves the clock, never
    // from inside it: a call through a pointer cannot be suspended.
    ScriptRun run{.named_token = keep_shot, .used_up = hand_over_to_reader};
    double last_yield_ms = 0;
    std::vector<Shot> shots;
};
Script script;

// The page text of page:NAME is the headless player's; the page shows no file.
void keep_shot(const ScriptToken& token) {
    if (token.kind != ScriptToken::Shot) return;
    Shot shot;
    shot.name = token.bytes;
    shot.mode = machine.video.mode;
    if (machine.video.mode == GraphicsMode) shot.page.assign(machine.video.frame, machine.video.frame + FrameBytes);
    else shot.page.assign(machine.video.text, machine.video.text + TextPageBytes);
    std::memcpy(shot.dac, machine.video.dac, DacBytes);
    shot.cursor_column = machine.video.cursor_column;
    shot.cursor_row = machine.video.cursor_row;
    shot.cursor_start = machine.video.cursor_start;
    shot.cursor_end = machine.video.cursor_end;
    script.shots.push_back(std::move(shot));
}

// The script is used up: from now on the reader types, in real time.
void hand_over_to_reader() {
    script.run.active = false;
    machine.started_ms = browser_now_ms();
    machine.pace = Pace{};  // the reader's clock starts now
    present(true);
    js_script_used_up();
}

// Virtual time passes at once; the browser still gets its turn now and then.
void clock_moved() {
    double now = browser_now_ms();
    if (now - script.last_yield_ms >= YieldEveryMs) {
        collect_input();
        present(true);
        yield_to_browser(0);
        script.last_yield_ms = browser_now_ms();
    }
}

}  // namespace

bool scripted() { return script.run.active; }

void note_scripted_click_taken() { script_click_taken(script.run); }

bool start_script(const std::string& text, std::string& error) {
    if (!parse_script(text, script.run.tokens, error)) return false;
    script.run.active = true;
    script.last_yield_ms = browser_now_ms();
    return true;
}

void scripted_delay(uint32_t milliseconds) {
    script_delay(script.run, milliseconds);
    clock_moved();
}

void advance_to_next_retrace() {
    script_retrace(script.run);
    clock_moved();
}

// The walk to the page's address goes first; the script then goes on from
// where it arrived.
bool scripted_key_waiting() {
    if (!machine.input.keys.empty()) return true;
    if (feed_link_key()) return true;
    const bool waiting = script_key_waiting(script.run, machine.input);
    clock_moved();
    return waiting;
}

}  // namespace web

// ---- read by the browser test ------------------------------------------------

namespace {

const web::Shot* shot_at(int index) {
    if (index < 0 || static_cast<size_t>(index) >= web::script.shots.size()) return nullptr;
    return &web::script.shots[static_cast<size_t>(index)];
}
uint8_t shot_rgb[TextPixelWidth * TextPixelHeight * 3];

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int ziruvazi_shot_count() { return static_cast<int>(web::script.shots.size()); }
EMSCRIPTEN_KEEPALIVE const char* ziruvazi_shot_name(int index) {
    const web::Shot* shot = shot_at(index);
    return shot ? shot->name.c_str() : "";
}
EMSCRIPTEN_KEEPALIVE int ziruvazi_shot_mode(int index) {
    const web::Shot* shot = shot_at(index);
    return shot ? shot->mode : -1;
}
// The graphics page (64,000 bytes) or the text cells (4,000 bytes).
EMSCRIPTEN_KEEPALIVE const uint8_t* ziruvazi_shot_page(int index) {
    const web::Shot* shot = shot_at(index);
    return shot ? shot->page.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE const uint8_t* ziruvazi_shot_dac(int index) {
    const web::Shot* shot = shot_at(index);
    return shot ? shot->dac : nullptr;
}
// The shot as the reader sees it in its steady phase: 320x200 or 640x400 RGB.
EMSCRIPTEN_KEEPALIVE const uint8_t* ziruvazi_shot_rgb(int index) {
    const web::Shot* shot = shot_at(index);
    if (!shot) return nullptr;
    if (shot->mode == GraphicsMode) {
        render_graphics_page(shot->page.data(), shot->dac, shot_rgb);
    } else {
        TextView view{shot->page.data(),
                      shot->dac,
                      shot->cursor_column,
                      shot->cursor_row,
                      shot->cursor_start,
                      shot->cursor_end,
                      true,
                      true};
        render_text_page(view, shot_rgb);
    }
    return shot_rgb;
}
EMSCRIPTEN_KEEPALIVE int ziruvazi_video_mode() { return web::machine.video.mode; }
EMSCRIPTEN_KEEPALIVE const uint8_t* ziruvazi_frame_buffer() { return web::machine.video.frame; }
EMSCRIPTEN_KEEPALIVE const uint8_t* ziruvazi_text_page() { return web::machine.video.text; }
// The text page the reader saw last (in the graphics mode, the one left for it).
EMSCRIPTEN_KEEPALIVE const uint8_t* ziruvazi_last_text_screen() { return last_text_screen(web::machine.video); }
EMSCRIPTEN_KEEPALIVE const uint8_t* ziruvazi_dac() { return web::machine.video.dac; }
EMSCRIPTEN_KEEPALIVE int ziruvazi_scripted() { return web::scripted() ? 1 : 0; }

}  // extern "C"
