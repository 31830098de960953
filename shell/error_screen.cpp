// The apology screen that ends a failed run: the code, its meaning and the
// place, in the text colours that were current, and exit status 0.
#include <string>

#include "platform/platform.h"
#include "shell/run_error.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "shell/text_mode.h"

namespace {

// Turns a run-time error code into a sentence and shows it on the text screen as the last act of a
// failed run. end_run calls show_error_screen while the screen is installed, handing over the code
// and the segment and offset of the error; the wording comes from error_message, which searches
// the table below.
struct ErrorMessage {
    int16_t code;
    const char* message;
};

// Searched from the top by code, so gaps in the numbers are harmless and the order is free.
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

// Gives the text for a listed code, or a fixed fallback: 103 gives "File not open", 7 gives
// "Unknown Error code".
std::string error_message(int16_t code) {
    for (const ErrorMessage& entry : ErrorMessages)
        if (entry.code == code) return entry.message;
    return "Unknown Error code";
}

// The place is printed in decimal, while end_run's own report uses hex: 4660:57 here is 1234:0039
// there. A stop through request_stop shows 0:0.
void show_error_screen(int16_t code, uint16_t segment, uint16_t offset) {
    remove_error_screen();  // an error from here on ends the run without this screen
    set_video_mode(TextMode);
    std::string message = error_message(code);
    write_line("Our apologies, an error has occured.  Please contact a KRO member with the");
    write_line("following information: ");
    write_line("");
    write_line("  Runtime Error : " + std::to_string(code) + " [" + message + "] at " +
               std::to_string(segment) + ":" + std::to_string(offset));
    write_line("");
    write_line("Please also include a brief description of what the magazine was doing when");
    write_line("the error occured.");
    write_line("");
    // This path bypasses close_down, which stops the player on an ordinary exit.
    if (music_player_active) minimod_stop();
    // Must not return, or end_run would go on to its own report and exit status.
    end_process(0);
}
