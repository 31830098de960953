// SPDX-License-Identifier: MIT
// Start-up on the headless machine: the stored logo screen under the report,
// and the title picture after its fade-in. Both screens are also written as
// PNG files into the build folder (looks/) for looking at.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "display/display.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "shell/run_error.h"
#include "shell/shell.h"
#include "tools/lib/png.h"

namespace {

namespace fs = std::filesystem;

struct Captured {
    std::vector<uint8_t> text_cells;  // the text page as start-up leaves it
    std::vector<uint8_t> title_frame, title_dac, title_rgb;
    int title_width = 0, title_height = 0;
};
Captured captured;

void on_mode_change(uint8_t from, uint8_t to) {
    if (from != TextMode || to != GraphicsMode || !captured.text_cells.empty()) return;
    captured.text_cells.assign(text_page(), text_page() + 4000);
}

void on_token(std::string_view kind, std::string_view name) {
    if (kind != "shot" || name != "title") return;
    captured.title_frame.assign(frame_buffer(), frame_buffer() + 64000);
    captured.title_dac.assign(headless::dac(), headless::dac() + 768);
    captured.title_rgb = headless::render_rgb(captured.title_width, captured.title_height);
}

void keep_look(const char* name, int width, int height, const std::vector<uint8_t>& rgb) {
    const fs::path folder = ZIRUVAZI_BINARY_DIR "/looks";
    fs::create_directories(folder);
    std::string error;
    EXPECT_TRUE(write_rgb_png((folder / name).string(), width, height, rgb, error)) << error;
}

TEST(StartupScreens, LogoUnderTheReportAndTheFadedInTitle) {
    const fs::path previous = fs::current_path();
    char pattern[] = "/tmp/ziruvazi-startup-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::current_path(pattern);

    captured = {};
    headless::reset();
    headless::set_mode_change_handler(on_mode_change);
    headless::set_token_handler(on_token);
    ASSERT_TRUE(headless::add_script("shot:title Enter"));
    initialise_program();
    start_up();
    remove_error_screen();
    headless::set_mode_change_handler(nullptr);
    headless::set_token_handler(nullptr);
    fs::current_path(previous);
    fs::remove_all(pattern);

    // Rows 1..13 are the stored logo, cell for cell; the report starts at 14.
    ASSERT_EQ(captured.text_cells.size(), 4000u);
    EXPECT_EQ(std::memcmp(captured.text_cells.data(), StartupScreen + 6, 13 * 160), 0);
    const uint8_t* report = captured.text_cells.data() + 13 * 160;
    EXPECT_NE(report[0], ' ') << "the processor line is on row 14";

    ASSERT_EQ(captured.title_frame.size(), 64000u) << "the title waited for a key";
    std::vector<uint8_t> title(64000);
    unpack(TitlePicture, title.data());
    EXPECT_EQ(captured.title_frame, title);
    EXPECT_EQ(std::memcmp(captured.title_dac.data(), TitlePaletteData, 768), 0) << "faded in to the full colours";

    // The report as the reader saw it, before the fade to black.
    headless::reset();
    std::memcpy(text_page(), captured.text_cells.data(), 4000);
    set_cursor_shape(14, 0);
    int width = 0, height = 0;
    const std::vector<uint8_t> report_rgb = headless::render_rgb(width, height);
    keep_look("startup-report.png", width, height, report_rgb);
    keep_look("title.png", captured.title_width, captured.title_height, captured.title_rgb);
}

}  // namespace
