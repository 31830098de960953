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
#include "platform/common/screen_render.h"
#include "platform/common/script_tokens.h"
#include "platform/platform.h"
#include "platform/web/web_machine.h"

// clang-format off
EM_JS(void, js_script_used_up, (), {
    Module.ziruvazi.scriptUsedUp = true;
    Module.ziruvazi.scriptUsedAt = performance.now();
});
// clang-format on

namespace web {

namespace {

constexpr double RetraceIntervalUs = 1e6 / 70.0;
constexpr uint64_t IdlePollUs = 1000;      // a poll that finds nothing gives away 1 ms
constexpr double YieldEveryMs = 25;        // of the browser's time: the page stays responsive

// The headless player's script language, token for token.
using Token = ScriptToken;

// A kept screen: the page of its mode, the DAC and the cursor.
struct Shot {
    std::string name;
    uint8_t mode;
    std::vector<uint8_t> page;  // 64,000 bytes of frame, or 4,000 bytes of text cells
    uint8_t dac[768];
    uint8_t cursor_column, cursor_row, cursor_start, cursor_end;
};

struct Script {
    bool active = false;
    std::vector<Token> tokens;
    size_t next_token = 0;
    uint64_t now_us = 0;
    Pace pace;
    uint64_t click_taken_us = UINT64_MAX;  // when a mouse poll last took a click
    uint64_t waiting_until_us = 0;
    double last_yield_ms = 0;
    std::vector<Shot> shots;
};
Script script;

void keep_shot(const std::string& name) {
    Shot shot;
    shot.name = name;
    shot.mode = machine.video.mode;
    if (machine.video.mode == GraphicsMode) shot.page.assign(machine.video.frame, machine.video.frame + 64000);
    else shot.page.assign(machine.video.text, machine.video.text + 4000);
    std::memcpy(shot.dac, machine.video.dac, 768);
    shot.cursor_column = machine.video.cursor_column;
    shot.cursor_row = machine.video.cursor_row;
    shot.cursor_start = machine.video.cursor_start;
    shot.cursor_end = machine.video.cursor_end;
    script.shots.push_back(std::move(shot));
}

// The script is used up: from now on the reader types, in real time.
void hand_over_to_reader() {
    script.active = false;
    machine.started_ms = browser_now_ms();
    machine.pace = Pace{};  // the reader's clock starts now
    present(true);
    js_script_used_up();
}

// Hands over the next script input; true when a key is now waiting.
bool take_script_input() {
    while (script.active) {
        if (script.next_token >= script.tokens.size()) {
            hand_over_to_reader();
            return false;
        }
        const Token token = script.tokens[script.next_token++];
        switch (token.kind) {
            case Token::Bytes:
                for (char c : token.bytes) machine.keys.push_back(static_cast<uint8_t>(c));
                return true;
            case Token::Click:
                machine.mouse_pending = true;
                return false;
            case Token::Break:
                on_break_key();
            case Token::Wait:
                script.waiting_until_us = script.now_us + uint64_t{token.wait_ms} * 1000;
                return false;
            case Token::Shot:
                keep_shot(token.bytes);
                break;
            case Token::PageText:
                break;  // the page text is the headless player's; the page shows no file
        }
    }
    return false;
}

}  // namespace

bool scripted() { return script.active; }

void note_scripted_click_taken() { script.click_taken_us = script.now_us; }

bool start_script(const std::string& text, std::string& error) {
    if (!parse_script(text, script.tokens, error)) return false;
    script.active = true;
    script.last_yield_ms = browser_now_ms();
    return true;
}

// Virtual time passes at once; the browser still gets its turn now and then.
void advance_virtual_clock(uint64_t microseconds) {
    script.now_us += microseconds;
    double now = browser_now_ms();
    if (now - script.last_yield_ms >= YieldEveryMs) {
        collect_input();
        present(true);
        yield_to_browser(0);
        script.last_yield_ms = browser_now_ms();
    }
}

// Time from the pace's base, as on the headless machine: the polls between
// the steps of a paced loop add nothing to its pace.
void scripted_delay(uint32_t milliseconds) {
    const uint64_t due = pace_delay(script.pace, script.now_us, milliseconds);
    if (due > script.now_us) advance_virtual_clock(due - script.now_us);
}

void advance_to_next_retrace() {
    uint64_t next = static_cast<uint64_t>(script.now_us / RetraceIntervalUs) + 1;
    uint64_t at = static_cast<uint64_t>(next * RetraceIntervalUs + 0.999);
    advance_virtual_clock(at - script.now_us);
    pace_retrace(script.pace);
}

bool scripted_key_waiting() {
    if (!machine.keys.empty()) return true;
    // A script token after a click comes later than the click, never in the
    // moment the click is taken.
    if (script.now_us == script.click_taken_us) {
        advance_virtual_clock(IdlePollUs);
        return false;
    }
    // A pending click is input too: the next script token waits one poll,
    // so that a wait for a key or a click sees the click first.
    bool leave_to_mouse = machine.mouse_pending && !machine.click_deferred;
    if (leave_to_mouse) machine.click_deferred = true;
    if (script.now_us < script.waiting_until_us || leave_to_mouse) {
        advance_virtual_clock(IdlePollUs);
        return false;
    }
    if (take_script_input()) return true;
    if (script.active) advance_virtual_clock(IdlePollUs);
    return false;
}

}  // namespace web

// ---- read by the browser test ------------------------------------------------

namespace {

const web::Shot* shot_at(int index) {
    if (index < 0 || static_cast<size_t>(index) >= web::script.shots.size()) return nullptr;
    return &web::script.shots[static_cast<size_t>(index)];
}
uint8_t shot_rgb[640 * 400 * 3];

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
        TextView view{shot->page.data(),  shot->dac,        shot->cursor_column, shot->cursor_row,
                      shot->cursor_start, shot->cursor_end, true,                true};
        render_text_page(view, shot_rgb);
    }
    return shot_rgb;
}
EMSCRIPTEN_KEEPALIVE int ziruvazi_video_mode() { return web::machine.video.mode; }
EMSCRIPTEN_KEEPALIVE const uint8_t* ziruvazi_frame_buffer() { return web::machine.video.frame; }
EMSCRIPTEN_KEEPALIVE const uint8_t* ziruvazi_text_page() { return web::machine.video.text; }
EMSCRIPTEN_KEEPALIVE const uint8_t* ziruvazi_dac() { return web::machine.video.dac; }
EMSCRIPTEN_KEEPALIVE int ziruvazi_scripted() { return web::scripted() ? 1 : 0; }

}  // extern "C"
