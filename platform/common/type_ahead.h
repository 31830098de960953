// SPDX-License-Identifier: MIT
// The keyboard's type-ahead buffer as the BIOS keeps it: 15 keys and a
// little more; an extended key is a 0 byte followed by its scan code. A key
// that does not fit is lost, as on the PC. Beside it, the mouse button's
// latch that mouse_pressed reads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/platform.h"

constexpr size_t TypeAheadBytes = 32;
// A press's place on the 320x200 graphics page; a press without one (off
// the picture, or a plain click of a script) is on no hot region.
constexpr uint16_t PressWidth = 320, PressHeight = 200, NoPressPosition = 0xFFFF;

// What the reader typed and clicked, as the backend collected it.
struct ReaderInput {
    std::deque<uint8_t> keys;                                       // the type-ahead buffer
    bool mouse_pending = false;                                     // the left button went down since the last query
    uint16_t press_x = NoPressPosition, press_y = NoPressPosition;  // where it went down last
    bool click_deferred = false;  // a scripted key poll already left a pending click to a mouse poll
    bool closed = false;          // nobody can type any more: a wait for a key gets Esc
};

// The input of the running backend; each backend defines it once.
// read_key_byte is shared through it.
ReaderInput& reader_input();

inline void put_key(std::deque<uint8_t>& keys, uint8_t character) {
    if (keys.size() + 1 <= TypeAheadBytes) keys.push_back(character);
}
inline void put_extended(std::deque<uint8_t>& keys, uint8_t scan) {
    if (keys.size() + 2 <= TypeAheadBytes) {
        keys.push_back(0);
        keys.push_back(scan);
    }
}

// The pending click, taken: true when the button went down since the last time.
bool take_mouse_press(ReaderInput& input);


// A key code typed: a character as it is, an extended key as 0 and its scan code.
inline void put_key_code(std::deque<uint8_t>& keys, uint16_t code) {
    if (code > ExtendedKeyBase) put_extended(keys, static_cast<uint8_t>(code - ExtendedKeyBase));
    else put_key(keys, static_cast<uint8_t>(code));
}

// Scan codes of the letter keys a..z, for Alt with a letter.
inline constexpr uint8_t LetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Alt with a letter key ('a'..'z') or a digit key ('0'..'9'): its extended
// code. Other keys give nothing with Alt.
inline void put_alt_key(std::deque<uint8_t>& keys, char key) {
    if (key >= 'a' && key <= 'z') put_extended(keys, LetterScanCodes[key - 'a']);
    else if (key >= '1' && key <= '9') put_extended(keys, static_cast<uint8_t>(ScanCode::AltDigit1 + key - '1'));
    else if (key == '0') put_extended(keys, ScanCode::AltDigit0);
}
// Ctrl with a letter key: the control character 1..26. Other keys give nothing.
inline void put_ctrl_key(std::deque<uint8_t>& keys, char key) {
    if (key >= 'a' && key <= 'z') put_key(keys, static_cast<uint8_t>(key - 'a' + 1));
}
