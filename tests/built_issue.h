// SPDX-License-Identifier: MIT
// The issue the tests were built for (-DZIRUVAZI_ISSUE_DIR). A test that
// compares the program with the issue's sources reads them from here, so it
// holds for every issue; a test that pins the content of the project's own
// issue in issue/ (its reference pictures, its walk, its releases and
// menus) runs for that issue and skips with a message for any other.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
