// SPDX-License-Identifier: MIT
// Key codes: the typed character upper-cased, or 255 plus the scan code of
// an extended key.
#pragma once
#include <cstdint>

constexpr uint16_t KeyEnter = 13, KeyEsc = 27, KeyTab = 9;
constexpr uint16_t KeyShiftTab = 270, KeyAltQ = 271, KeyAltE = 273;
constexpr uint16_t KeyUp = 327, KeyPageUp = 328, KeyDown = 335, KeyPageDown = 336;
constexpr uint16_t KeyDelete = 338;

// Reads one key if one is waiting; 0 when none is.
uint16_t read_key_code();

// Loops until a key is waiting or the left button was pressed; a waiting key
// is consumed whole (both bytes of an extended key).
void wait_for_key_or_click();
