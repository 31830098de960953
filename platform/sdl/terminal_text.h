// SPDX-License-Identifier: MIT
// The last text screen as the terminal shows it when the window program
// ends, as it would stay on the DOS console.
#pragma once
#include <cstdint>
#include <string>

// Every row up to the last one with something on it, and at least the rows
// above the cursor's row, so that an empty line written last stays and the
// shell's prompt comes where the cursor was. With `colours`, each run of
// cells in ANSI colours; without, plain UTF-8 text. Trailing blanks go.
std::string terminal_text(const uint8_t* cells4000, int cursor_row, bool colours);
