// SPDX-License-Identifier: MIT
#include "platform/common/type_ahead.h"

#include "platform/platform.h"

// Takes typed bytes and mouse presses out of the input shared with the backend; keys still
// buffered are handed out before closed input yields its Esc.
uint8_t read_key_byte() {
    ReaderInput& input = reader_input();
    while (input.keys.empty()) {
        if (input.closed) return 27;
        key_waiting();
    }
    uint8_t byte = input.keys.front();
    input.keys.pop_front();
    return byte;
}

bool take_mouse_press(ReaderInput& input) {
    bool pressed = input.mouse_pending;
    input.mouse_pending = false;
    input.click_deferred = false;
    return pressed;
}

bool pointer_press(uint16_t& x, uint16_t& y) {
    // Without a press, x and y are left untouched.
    if (!mouse_pressed()) return false;
    const ReaderInput& input = reader_input();
    x = input.press_x;
    y = input.press_y;
    return true;
}
