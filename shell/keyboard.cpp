// SPDX-License-Identifier: MIT
// Reading keys as key codes, and the wait that dismisses a full-screen picture.
#include "shell/keyboard.h"

#include <cctype>

#include "platform/platform.h"

uint16_t read_key_code() {
    if (!key_waiting()) return 0;
    uint8_t byte = read_key_byte();
    if (byte == 0) return extended_key_code(read_key_byte());
    return static_cast<uint16_t>(std::toupper(byte));
}

void wait_for_key_or_click() {
    while (true) {
        if (key_waiting()) break;
        if (mouse_pressed()) break;
    }
    // Whichever ended the wait, a key that came with the click goes too, so
    // that it cannot reach the screen that follows.
    if (key_waiting() && read_key_byte() == 0) read_key_byte();
}
