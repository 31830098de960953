// SPDX-License-Identifier: MIT
// Ending the run abnormally. Every failure ends in the error screen while
// it is installed; there is no recovery.
#pragma once
#include <cstdint>
#include <source_location>
#include <string>

// The codes of the error table the program itself gives.
namespace ErrorCode {
constexpr int16_t FileNotFound = 2, PathNotFound = 3, TooManyOpenFiles = 4, AccessDenied = 5, InvalidHandle = 6,
                  NotEnoughMemory = 8, InvalidAccessCode = 12, ReadPastEnd = 100, ShortWrite = 101, NotOpen = 103,
                  NotOpenForInput = 104, NotOpenForOutput = 105, WriteProtected = 150, SeekError = 156,
                  WriteFault = 160, ReadFault = 161, HeapOverflow = 203;
constexpr int16_t BreakKey = 255;  // the stop the break key asks for
}  // namespace ErrorCode

struct ErrorAddress {
    uint16_t segment = 0;
    uint16_t offset = 0;
};

// A deterministic address for a place in the source: the segment is a hash
// of the file's base name, the offset its line.
ErrorAddress error_address_of(const std::source_location& where);

// A run-time error (a failed file operation, exhausted memory: 203, ...).
[[noreturn]] void run_error(int16_t code, std::source_location where = std::source_location::current());

// A stop the program asks for itself (break key 255, the GIF decoder's 0):
// its address is 0:0.
[[noreturn]] void request_stop(int16_t code);

// Shows the error screen when it is installed, then ends the process with 0.
[[noreturn]] void end_run(int16_t code, ErrorAddress where);

// The apology screen with the code, its message and the place; ends the
// process with status 0.
void show_error_screen(int16_t code, uint16_t segment, uint16_t offset);
// The message of an error code; "Unknown Error code" for a code without one.
std::string error_message(int16_t code);

void install_error_screen();
void remove_error_screen();
bool error_screen_installed();
