// SPDX-License-Identifier: MIT
// The number formats of every page and panel.
#include <cmath>
#include <cstdint>

#include "releases/releases.h"

std::string format_integer(int32_t value) { return std::to_string(value); }

// Commas go between the digits only, so a negative value keeps its sign in
// front ("-1,234") rather than a comma after it.
std::string format_with_commas(int32_t value) {
    std::string text = format_integer(value);
    size_t digits_start = value < 0 ? 1 : 0;
    for (size_t digits = 3; text.size() - digits_start > digits;) {
        size_t position = text.size() - digits;
        if (position <= digits_start) break;
        text.insert(position, 1, ',');
        digits += 4;  // three more digits and the comma just placed
    }
    return text;
}

// Tenths, a half going away from zero. A score is a sum of halves, whole
// points and a size share, so a value meant to lie halfway (12.25, 0.15 + 1)
// can come out a hair below it in binary; such values still count as halfway.
std::string format_score(double value) {
    double tenths = std::fabs(value) * 10.0;
    double whole = std::floor(tenths);
    if (tenths - whole >= 0.5 - 1e-9) whole += 1.0;
    uint64_t rounded = static_cast<uint64_t>(whole);
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(rounded / 10);
    text += '.';
    text += static_cast<char>('0' + rounded % 10);
    return text;
}
