// SPDX-License-Identifier: MIT
// The codes inside a text that change how what follows is drawn: a code
// byte, then one character that says how. The byte constants are for the
// code that reads texts; a text is written with the macros, which give code
// and character as one string literal, so that a constant table and a string
// built at run time write a colour the same way (a colour chosen at run
// time is the code byte and its digit):
//     COLOUR_CODE("1") "Game Name:" COLOUR_CODE("4") FONT_CODE("2") "Ashen Crown Saga"
#pragma once
#include <cstdint>

// The glyph fonts of the graphics screens: a colour 0..9, a font 1 or 2.
constexpr uint8_t ColourCode = 0xFA;
constexpr uint8_t FontCode = 0xFB;
#define COLOUR_CODE(digit) "\xFA" digit
#define FONT_CODE(digit) "\xFB" digit

// The colour text page: a foreground colour 0..9 or A..F, a background
// colour 0..7; the code byte twice is the character itself.
constexpr uint8_t ForegroundCode = 0xF9;
constexpr uint8_t BackgroundCode = 0xFE;
#define FOREGROUND_CODE(digit) "\xF9" digit
#define BACKGROUND_CODE(digit) "\xFE" digit
