// SPDX-License-Identifier: MIT
// The end of a run that went wrong: an error code and the place it arose,
// handed to the error screen while it is installed. The error screen is the
// apology that ends a failed run: the code, its meaning and the place, in
// the text colours that were current, and exit status 0.
#include "shell/run_error.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shell/reader_place.h"
#include "shell/state.h"
#include "shell/text_mode.h"

namespace {
bool handler_installed = false;
}

// The segment is a hash of the source file's base name, so the address of
// an error stays the same from build to build and machine to machine.
ErrorAddress error_address_of(const std::source_location& where) {
    std::string_view file = where.file_name();
    size_t slash = file.find_last_of("/\\");
    if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
    uint32_t hash = 2166136261u;
    for (char c : file) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return {static_cast<uint16_t>((hash >> 16) ^ (hash & 0xFFFF)), static_cast<uint16_t>(where.line())};
}

void run_error(int16_t code, std::source_location where) { end_run(code, error_address_of(where)); }

void request_stop(int16_t code) { end_run(code, {}); }

void end_run(int16_t code, ErrorAddress where) {
    if (handler_installed) show_error_screen(code, where.segment, where.offset);
    // Outside the covered part of the run a run-time error leaves the
    // run-time's own short report on the text screen; a requested stop says
    // nothing. The code becomes the exit status.
    if (where.segment != 0 || where.offset != 0) {
        char report[64];
        std::snprintf(report, sizeof report, "Runtime error %d at %04X:%04X.", code, where.segment, where.offset);
        if (current_video_mode() != TextMode) set_video_mode(TextMode);
        write_line(report);
    }
    end_process(code & 0xFF);
}

void install_error_screen() { handler_installed = true; }
void remove_error_screen() { handler_installed = false; }
bool error_screen_installed() { return handler_installed; }

// ---- the error screen ------------------------------------------------------

namespace {

struct ErrorMessage {
    int16_t code;
    const char* message;
};

const ErrorMessage ErrorMessages[] = {
    {1, "Invalid DOS function code"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {6, "Invalid file handle"},
    {8, "Not enough memory"},
    {12, "Invalid file access code"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {100, "Disk read error"},
    {101, "Disk write error"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {150, "Disk is write-protected"},
    {151, "Unknown unit"},
    {152, "Drive not ready"},
    {153, "Unknown command"},
    {154, "CRC error in data"},
    {155, "Bad Drive request structure length"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Sector not found"},
    {159, "Printer out of Paper"},
    {160, "Device write fault"},
    {161, "Device read fault"},
    {162, "Hardware failure"},
    {200, "Division by zero"},
    {201, "Range check error"},
    {202, "Stack overflow error"},
    {203, "Heap overflow error"},
    {204, "Invalid pointer operation"},
    {205, "Floating point overflow"},
    {206, "Floating point underflow"},
    {207, "Invalid floating point operation"},
    {208, "Overlay manager not installed"},
    {209, "Overlay file read error"},
};

}  // namespace

std::string error_message(int16_t code) {
    for (const ErrorMessage& entry : ErrorMessages)
        if (entry.code == code) return entry.message;
    return "Unknown Error code";
}

void show_error_screen(int16_t code, uint16_t segment, uint16_t offset) {
    remove_error_screen();  // an error from here on ends the run without this screen
    set_video_mode(TextMode);
    std::string message = error_message(code);
    // "occured" twice, as the magazine spelt it: the screen is its own text.
    write_line("Our apologies, an error has occured.  Please contact a KRO member with the");
    write_line("following information: ");
    write_line("");
    write_line("  Runtime Error : " + std::to_string(code) + " [" + message + "] at " + std::to_string(segment) + ":" +
               std::to_string(offset));
    write_line("");
    write_line("Please also include a brief description of what the magazine was doing when");
    write_line("the error occured.");
    write_line("");
    tell_screen(ReaderScreen::Error, text_rows(1, cursor_row()));
    if (music_player_active) minimod_stop();
    end_process(0);
}
