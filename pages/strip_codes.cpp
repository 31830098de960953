// SPDX-License-Identifier: MIT
// A page line as plain text: the colour and font codes taken out.
#include "display/colour_codes.h"
#include "display/display.h"
#include "pages/pages.h"

std::string strip_colour_codes(std::string_view line) {
    std::string plain;
    plain.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const uint8_t byte = static_cast<uint8_t>(line[i]);
        if (byte == ColourCode || byte == FontCode) {
            ++i;  // the code's character goes with it; a code at the end goes alone
            continue;
        }
        plain.push_back(line[i]);
    }
    return plain;
}
