// SPDX-License-Identifier: MIT
// The issue the tests were built for (-DZIRUVAZI_ISSUE_DIR). A test that
// compares the program with the issue's sources reads them from here, so it
// holds for every issue; a test that pins the content of the project's own
// issue in issue/ (its reference pictures, its walk, its releases and
// menus) runs for that issue and skips with a message for any other.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "display/colour_codes.h"
#include "resources/resources.h"

inline const std::string BuiltIssueDir = ZIRUVAZI_ISSUE_DIR;

inline bool built_for_own_issue() {
    std::error_code ec;
    return std::filesystem::equivalent(ZIRUVAZI_ISSUE_DIR, ZIRUVAZI_SOURCE_DIR "/issue", ec);
}

#define SKIP_UNLESS_OWN_ISSUE()                                                                                        \
    do {                                                                                                               \
        if (!built_for_own_issue())                                                                                    \
            GTEST_SKIP() << "pins the content of " ZIRUVAZI_SOURCE_DIR "/issue; this build is of " ZIRUVAZI_ISSUE_DIR; \
    } while (0)

// One character of a closing line as the text page shows it, with the
// foreground colour its codes left it in (-1 before the line's first code).
struct ShownCharacter {
    char character;
    int foreground;
};

// A closing line of the built issue as the closing screen shows it: the
// codes taken out, a code byte written twice kept as its character.
inline std::vector<ShownCharacter> closing_line_shown(int line) {
    std::vector<ShownCharacter> shown;
    int foreground = -1;
    const std::string text = ClosingLines[line];
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (byte == ForegroundCode || byte == BackgroundCode) {
            if (++i == text.size()) break;
            if (text[i] == text[i - 1]) shown.push_back({text[i], foreground});
            else if (byte == ForegroundCode) foreground = std::stoi(std::string(1, text[i]), nullptr, 16);
            continue;
        }
        shown.push_back({text[i], foreground});
    }
    return shown;
}

// The three lines of the closing screen, as plain text.
inline std::vector<std::string> closing_screen_lines() {
    std::vector<std::string> lines;
    for (int line = 0; line < 3; ++line) {
        std::string text;
        for (const ShownCharacter& shown : closing_line_shown(line)) text += shown.character;
        lines.push_back(text);
    }
    return lines;
}

// The closing screen as a program writes it on its standard output.
inline std::string closing_screen_text() {
    std::string text;
    for (const std::string& line : closing_screen_lines()) text += line + "\n";
    return text;
}
