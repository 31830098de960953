// SPDX-License-Identifier: MIT
#include "platform/common/printable_text.h"

#include <cstdio>

std::string printable_text(std::string_view text) {
    std::string shown;
    // Unsigned, so that byte 0xE9 compares as 233 and prints as \xE9 instead of a sign-extended
    // negative number.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            shown += char(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        }
    }
    return shown;
}
