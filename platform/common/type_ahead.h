// The keyboard's type-ahead buffer as the BIOS keeps it: 15 keys and a
// little more; an extended key is a 0 byte followed by its scan code. A key
// that does not fit is lost, as on the PC.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

constexpr size_t TypeAheadBytes = 32;

inline void put_key(std::deque<uint8_t>& keys, uint8_t character) {
    if (keys.size() + 1 <= TypeAheadBytes) keys.push_back(character);
}
inline void put_extended(std::deque<uint8_t>& keys, uint8_t scan) {
    if (keys.size() + 2 <= TypeAheadBytes) {
        keys.push_back(0);
        keys.push_back(scan);
    }
}

// Scan codes of the letter keys a..z, for Alt with a letter.
inline constexpr uint8_t LetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
