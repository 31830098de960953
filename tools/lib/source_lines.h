// SPDX-License-Identifier: MIT
// What the readers of the text sources share: the "file:line: " that
// starts each of their messages, and a field without its blanks.
#pragma once
#include <cstddef>
#include <string>

inline std::string at(const std::string& path, size_t line) { return path + ":" + std::to_string(line) + ": "; }

inline std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}
