// SPDX-License-Identifier: MIT
// The keyboard and the mouse of the page, as the PC's BIOS hands them over:
// characters, or 0 and the scan code for the keys without one. The page
// collects the browser's key presses (its KeyboardEvent key and code) and
// left clicks; they are taken here, inside a poll or a wait.
#include <emscripten.h>

#include <cstring>
#include <string_view>

#include "shell/hot_regions.h"
#include "platform/common/type_ahead.h"
#include "platform/platform.h"
#include "platform/web/web_machine.h"

// The next key press the page collected: its key and code names, and the
// modifiers (1 Alt, 2 Ctrl, 4 Shift); -1 when none is left.
// clang-format off
EM_JS(int, js_next_key, (char* key, int key_size, char* code, int code_size), {
    const press = Module.ziruvazi.takeKey();
    if (!press) return -1;
    stringToUTF8(press.key, key, key_size);
    stringToUTF8(press.code, code, code_size);
    return (press.alt ? 1 : 0) | (press.ctrl ? 2 : 0) | (press.shift ? 4 : 0);
});
// The last press on the canvas since the last call: its place on the
// graphics page as X * 65536 + Y (65535 each for none), or -1 for no press.
EM_JS(int, js_take_click, (), {
    const press = Module.ziruvazi.takeClick();
    return press ? press.x * 65536 + press.y : -1;
});
EM_JS(void, js_waiting_for_reader, (int mode), { Module.ziruvazi.waitingForReader(mode); });
// clang-format on

namespace web {

namespace {

constexpr int Alt = 1, Ctrl = 2, Shift = 4;

void put_key(uint8_t character) { ::put_key(machine.input.keys, character); }
void put_extended(uint8_t scan) { ::put_extended(machine.input.keys, scan); }

struct ExtendedKey {
    const char* key;
    uint8_t scan;
};
// The keypad's movement keys arrive under the same names when Num Lock is off.
const ExtendedKey ExtendedKeys[] = {
    {"ArrowUp", ScanCode::Up},     {"ArrowDown", ScanCode::Down},
    {"ArrowLeft", ScanCode::Left}, {"ArrowRight", ScanCode::Right},
    {"PageUp", ScanCode::PageUp},  {"PageDown", ScanCode::PageDown},
    {"Home", ScanCode::Home},      {"End", ScanCode::End},
    {"Delete", ScanCode::Delete},  {"Insert", ScanCode::Insert},
    {"F1", ScanCode::F1},          {"F2", ScanCode::F2},
    {"F3", ScanCode::F3},          {"F4", ScanCode::F4},
    {"F5", ScanCode::F5},          {"F6", ScanCode::F6},
    {"F7", ScanCode::F7},          {"F8", ScanCode::F8},
    {"F9", ScanCode::F9},          {"F10", ScanCode::F10},
};

// The key's place on the keyboard, whatever it types: 'a'..'z' for a
// "KeyA".."KeyZ" code, '0'..'9' for "Digit0".."Digit9", else 0.
char place_of(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<char>(code[3] - 'A' + 'a');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') return code[5];
    return 0;
}

}  // namespace

void key_down(std::string_view key, std::string_view code, int modifiers) {
    bool alt = modifiers & Alt, ctrl = modifiers & Ctrl, shift = modifiers & Shift;
    char place = place_of(code);
    // Ctrl+C is the browser's copy; only Ctrl+Break (named Cancel) and
    // Ctrl+Pause are the break key.
    if (key == "Cancel" || (ctrl && key == "Pause")) on_break_key();
    for (const ExtendedKey& extended : ExtendedKeys) {
        if (key == extended.key) {
            put_extended(extended.scan);
            return;
        }
    }
    if (key == "Escape") return put_key(27);
    if (key == "Enter") return put_key(13);
    if (key == "Backspace") return put_key(8);
    if (key == "Tab") return shift ? put_extended(ScanCode::ShiftTab) : put_key(9);
    if (alt) return put_alt_key(machine.input.keys, place);
    if (ctrl) return put_ctrl_key(machine.input.keys, place);
    // The browser has applied Shift, Caps Lock and the keyboard layout.
    if (key.size() == 1 && key[0] >= 32 && key[0] <= 126) put_key(static_cast<uint8_t>(key[0]));
}

void collect_input() {
    char key[32], code[32];
    while (true) {
        int modifiers = js_next_key(key, sizeof key, code, sizeof code);
        if (modifiers < 0) break;
        // A scripted run takes its keys from the script alone.
        if (!scripted()) key_down(key, code, modifiers);
    }
    const int press = js_take_click();
    if (press >= 0 && !scripted()) {
        machine.input.mouse_pending = true;
        machine.input.press_x = static_cast<uint16_t>(press >> 16);
        machine.input.press_y = static_cast<uint16_t>(press & 0xFFFF);
    }
}

}  // namespace web

using web::machine;

ReaderInput& reader_input() { return machine.input; }

bool key_waiting() {
    if (web::scripted()) return web::scripted_key_waiting();
    if (!machine.input.keys.empty()) return true;
    web::collect_input();
    web::present(false);
    if (!machine.input.keys.empty()) return true;
    if (web::feed_link_key()) return true;
    js_waiting_for_reader(machine.video.mode);
    // A loop that waits between its polls (the scroller's steps, the
    // advert's retraces) gives the browser its turn in those waits, and its
    // polls add nothing to its step. A loop that only polls waits for the
    // reader: the page sleeps until a key or a press comes, or until the
    // screen changes by itself.
    static uint64_t waits_at_last_poll = ~uint64_t{0};
    const bool only_polling = machine.waits == waits_at_last_poll;
    waits_at_last_poll = machine.waits;
    if (only_polling) web::sleep_until_reader();
    return false;
}

// The bytes a key press gives, for the browser test's table of keys; the
// break keys are left out, since they end the run.
extern "C" EMSCRIPTEN_KEEPALIVE int ziruvazi_key_bytes(const char* key, const char* code, int modifiers,
                                                       uint8_t* out4) {
    std::deque<uint8_t> waiting;
    waiting.swap(machine.input.keys);
    web::key_down(key, code, modifiers);
    int count = 0;
    while (!machine.input.keys.empty() && count < 4) {
        out4[count++] = machine.input.keys.front();
        machine.input.keys.pop_front();
    }
    waiting.swap(machine.input.keys);
    return count;
}

// The page turns the pointer behaviour on where it is used by touch, or
// asked for with ?mouse=1: before the run begins (the run then starts with
// it), or during the run.
extern "C" EMSCRIPTEN_KEEPALIVE void ziruvazi_use_pointer(int on) {
    machine.pointer_chosen = on != 0;
    pointer_selects = on != 0;
}

bool mouse_pressed() {
    if (!web::scripted()) web::collect_input();
    bool pressed = take_mouse_press(machine.input);
    if (pressed && web::scripted()) web::note_scripted_click_taken();
    return pressed;
}
