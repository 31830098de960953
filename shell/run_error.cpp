// The end of a run that went wrong: an error code and the place it arose,
// handed to the error screen while it is installed.
#include "shell/run_error.h"

#include <cstdio>
#include <string_view>

#include "platform/platform.h"
#include "shell/shell.h"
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
        std::snprintf(report, sizeof report, "Runtime error %d at %04X:%04X.", code, where.segment,
                      where.offset);
        if (current_video_mode() != TextMode) set_video_mode(TextMode);
        write_line(report);
    }
    end_process(code & 0xFF);
}

void install_error_screen() { handler_installed = true; }
void remove_error_screen() { handler_installed = false; }
bool error_screen_installed() { return handler_installed; }
