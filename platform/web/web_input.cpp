// The keyboard and the mouse of the page, as the PC's BIOS hands them over:
// characters, or 0 and the scan code for the keys without one. The page
// collects the browser's key presses (its KeyboardEvent key and code) and
// left clicks; they are taken here, inside a poll or a wait.
#include <emscripten.h>

#include <cstring>
#include <string_view>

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
EM_JS(int, js_take_click, (), { return Module.ziruvazi.takeClick() ? 1 : 0; });
EM_JS(void, js_waiting_for_reader, (int mode), { Module.ziruvazi.waitingForReader(mode); });
// clang-format on

namespace web {

namespace {

constexpr int Alt = 1, Ctrl = 2, Shift = 4;

void put_key(uint8_t character) { ::put_key(machine.keys, character); }
void put_extended(uint8_t scan) { ::put_extended(machine.keys, scan); }

struct ExtendedKey {
    const char* key;
    uint8_t scan;
};
// The keypad's movement keys arrive under the same names when Num Lock is off.
const ExtendedKey ExtendedKeys[] = {
    {"ArrowUp", 72}, {"ArrowDown", 80}, {"ArrowLeft", 75}, {"ArrowRight", 77}, {"PageUp", 73},
    {"PageDown", 81}, {"Home", 71},     {"End", 79},       {"Delete", 83},     {"Insert", 82},
    {"F1", 59},      {"F2", 60},        {"F3", 61},        {"F4", 62},         {"F5", 63},
    {"F6", 64},      {"F7", 65},        {"F8", 66},        {"F9", 67},         {"F10", 68},
};

// The letter of a "KeyA".."KeyZ" code, or 0.
char letter_of(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<char>(code[3] - 'A' + 'a');
    return 0;
}

}  // namespace

void key_down(std::string_view key, std::string_view code, int modifiers) {
    bool alt = modifiers & Alt, ctrl = modifiers & Ctrl, shift = modifiers & Shift;
    char letter = letter_of(code);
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
    if (key == "Tab") return shift ? put_extended(15) : put_key(9);
    if (alt) {
        if (letter) put_extended(LetterScanCodes[letter - 'a']);
        else if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '1' && code[5] <= '9')
            put_extended(static_cast<uint8_t>(120 + code[5] - '1'));
        else if (code == "Digit0") put_extended(129);
        return;
    }
    if (ctrl) {
        if (letter) put_key(static_cast<uint8_t>(letter - 'a' + 1));
        return;
    }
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
    if (js_take_click() && !scripted()) machine.mouse_pending = true;
}

}  // namespace web

using web::machine;

bool key_waiting() {
    if (web::scripted()) return web::scripted_key_waiting();
    if (!machine.keys.empty()) return true;
    web::collect_input();
    web::present(false);
    if (!machine.keys.empty()) return true;
    js_waiting_for_reader(machine.video.mode);
    // Nothing waiting: the browser gets its turn, except in a paced loop
    // (the scroller), which gives it in its own delays: a turn costs the
    // page at least 4 ms, the whole of the scroller's step.
    if (!pace_running(machine.pace, web::clock_us())) web::yield_to_browser(1);
    return false;
}

uint8_t read_key_byte() {
    while (machine.keys.empty()) key_waiting();
    uint8_t byte = machine.keys.front();
    machine.keys.pop_front();
    return byte;
}

// The bytes a key press gives, for the browser test's table of keys; the
// break keys are left out, since they end the run.
extern "C" EMSCRIPTEN_KEEPALIVE int ziruvazi_key_bytes(const char* key, const char* code, int modifiers,
                                                        uint8_t* out4) {
    std::deque<uint8_t> waiting;
    waiting.swap(machine.keys);
    web::key_down(key, code, modifiers);
    int count = 0;
    while (!machine.keys.empty() && count < 4) {
        out4[count++] = machine.keys.front();
        machine.keys.pop_front();
    }
    waiting.swap(machine.keys);
    return count;
}

bool mouse_pressed() {
    if (!web::scripted()) web::collect_input();
    bool pressed = machine.mouse_pending;
    machine.mouse_pending = false;
    machine.click_deferred = false;
    if (pressed && web::scripted()) web::note_scripted_click_taken();
    return pressed;
}
