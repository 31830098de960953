// SPDX-License-Identifier: MIT
// The run: initialisation, the start-up report in colour text mode, the
// title, the menus, and the shutdown with its closing screen.
#include <string>

#include "display/colour_codes.h"
#include "display/display.h"
#include "menus/menus.h"
#include "options/options.h"
#include "platform/platform.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "shell/files.h"
#include "shell/keyboard.h"
#include "shell/reader_place.h"
#include "shell/run_error.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "shell/text_mode.h"

namespace {

// The working files exist from the unpacking in start_up to their deletion
// in shut_down; a window closed before they are written has nothing to delete.
bool working_files_written = false;

const char* const ProcessorLines[5] = {
    "",
    FOREGROUND_CODE("9") "8088 CPU Detected",
    FOREGROUND_CODE("9") "80286 CPU Detected",
    FOREGROUND_CODE("9") "80386 CPU Detected (32 Bit Code Enabled)",
    FOREGROUND_CODE("9") "80486 CPU Detected (32 Bit Code Enabled)",
};

// The report's lines start below the logo screen's.
constexpr uint8_t ReportFirstRow = 14;

// The steps of the shutdown, counted, so that a window closed while the
// shutdown runs lets it go on from the next step instead of starting again.
int shutdown_step = 0;

bool begin_step(int step) {
    if (shutdown_step >= step) return false;
    shutdown_step = step;
    return true;
}

void close_down(bool delete_working_files) {
    if (begin_step(1)) release_menu_items();
    if (begin_step(2) && music_player_active) minimod_stop();
    if (begin_step(3)) screen_transition(TransitionCode::CopyMenuBackdrop);
    if (begin_step(4)) fade_out();
    if (begin_step(5)) set_video_mode(TextMode);
    if (begin_step(6)) {
        for (const char* line : ClosingLines) write_colour_line(line);
        write_colour_line("");
        tell_screen(ReaderScreen::Closing, text_rows(1, cursor_row()));
    }
    if (begin_step(7) && delete_working_files) {
        must(file_delete(ReleaseIndexFileName));
        must(file_delete(ReviewTextFileName));
        working_files_written = false;
    }
    if (begin_step(8)) set_cursor_shape(6, 7);
    if (begin_step(9)) remove_error_screen();
}

}  // namespace

std::string processor_line(uint8_t processor_class) {
    return ProcessorLines[processor_class >= 1 && processor_class <= 4 ? processor_class : 4];
}

void initialise_program() {
    // A new run starts from the start values, also when a run ended before.
    reset_program_state();
    remove_error_screen();
    text_attribute = 0x07;
    working_files_written = false;
    shutdown_step = 0;

    build_menu_tree();
    initialise_display();
    copy_block(ScrollerStripData, ScrollerStrip, sizeof ScrollerStrip);
}

void start_up() {
    install_error_screen();
    fade_out();
    set_video_mode(TextMode);
    set_cursor_shape(14, 0);
    copy_block(StartupScreen + StartupScreenHeaderBytes, text_page(), TextPageBytes);

    set_cursor_position(1, ReportFirstRow);
    uint8_t processor_class = detect_processor();
    write_colour_line(processor_line(processor_class));
    use_32bit_moves = processor_class == 3 || processor_class == 4;
    screen_shots_available = file_exists(ShotArchiveFileName) ? 1 : 0;
    write_colour_line(std::string(FOREGROUND_CODE("9") "Screen Shots Are ") + (screen_shots_available ? "On" : "Off"));
    write_colour_line("");
    write_colour_line(FOREGROUND_CODE("9") "I" FOREGROUND_CODE("1") "nitializing . . .");
    tell_screen(ReaderScreen::Report, text_rows(ReportFirstRow, cursor_row()));

    write_issue_files();
    working_files_written = true;
    rebuild_release_menus(settings.sort_type);
    settings.music_on = 0;

    fade_out();
    set_video_mode(GraphicsMode);
    screen_transition(TransitionCode::BlackOut);
    show_title_picture();
    fade_in(TitlePalette);
    tell_screen(ReaderScreen::Title, {});
    wait_for_key_or_click();
    fade_out();
    screen_transition(TransitionCode::MenuScreen);
}

void shut_down() { close_down(true); }

int magazine_main(const RunSettings& run) {
    pointer_selects = run.pointer_selects;
    set_file_elsewhere(ShotArchiveFileName, run.shot_archive_elsewhere);
    initialise_program();
    start_up();
    menu_loop();
    shut_down();
    return 0;
}

void on_break_key() { request_stop(ErrorCode::BreakKey); }

void on_window_closed() {
    // Closed during the shutdown itself: the shutdown goes on from the step
    // after the one that was running.
    close_down(working_files_written);
    end_process(0);
}
