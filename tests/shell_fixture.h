// SPDX-License-Identifier: MIT
// In-process runs of the magazine on the headless machine, each in a fresh
// temporary folder that becomes the current directory for the test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "file_faults.h"
#include "shell/files.h"

namespace shell_test {

// A temporary folder as the current directory while the object lives.
struct TempFolder {
    std::filesystem::path path;
    std::filesystem::path previous;
    TempFolder() {
        previous = std::filesystem::current_path();
        char pattern[] = "/tmp/ziruvazi-test-XXXXXX";
        char* made = mkdtemp(pattern);
        if (!made) std::abort();
        path = made;
        std::filesystem::current_path(path);
    }
    ~TempFolder() {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    bool has(const char* name) const { return std::filesystem::exists(std::filesystem::symlink_status(path / name)); }
};

struct RunResult {
    int status = -1;
    std::vector<std::string> screen;            // the last text screen
    std::vector<std::string> left_text_screen;  // the text screen when graphics mode began
    std::vector<uint8_t> cells;                 // the last 4,000 cell bytes
    std::vector<uint8_t> left_cells;            // the cells when graphics mode began
    uint8_t cursor_start = 0, cursor_end = 0, cursor_row = 0, cursor_column = 0;
    uint8_t character(int column, int row) const { return cells[((row - 1) * 80 + column - 1) * 2]; }
    uint8_t attribute(int column, int row) const { return cells[((row - 1) * 80 + column - 1) * 2 + 1]; }
    uint8_t left_attribute(int column, int row) const { return left_cells[((row - 1) * 80 + column - 1) * 2 + 1]; }
};

inline RunResult* report_capture = nullptr;

inline void keep_report(uint8_t from_mode, uint8_t to_mode) {
    if (report_capture && from_mode == TextMode && to_mode == GraphicsMode && report_capture->left_cells.empty()) {
        report_capture->left_text_screen = headless::text_lines();
        report_capture->left_cells.assign(text_page(), text_page() + 4000);
    }
}

// Runs the whole program with the script from a fresh machine; `before`
// gives input ahead of the script, as typed before the program polls.
inline RunResult run_magazine(const std::string& script, headless::TokenHandler on_token = nullptr,
                              void (*before)() = nullptr) {
    RunResult run;
    headless::reset();
    if (before) before();
    clear_file_faults();
    EXPECT_TRUE(headless::add_script(script));
    headless::set_token_handler(on_token);
    report_capture = &run;
    headless::set_mode_change_handler(keep_report);
    try {
        run.status = magazine_main();
    } catch (const headless::ProcessEnded& ended) {
        run.status = ended.status;
    }
    report_capture = nullptr;
    run.screen = headless::text_lines();
    run.cells.assign(text_page(), text_page() + 4000);
    run.cursor_start = headless::cursor_start_line();
    run.cursor_end = headless::cursor_end_line();
    run.cursor_row = cursor_row();
    run.cursor_column = cursor_column();
    return run;
}

// The unpacking of the working files may still be a stand-in that writes
// nothing; the files then stand in the folder beforehand, as it would leave them.
inline void provide_working_files() {
    FILE* index = std::fopen("ZIRUVAZI.IDX", "ab");
    FILE* text = std::fopen("ZIRUVAZI.TXT", "ab");
    if (index) std::fclose(index);
    if (text) std::fclose(text);
}

}  // namespace shell_test
