// SPDX-License-Identifier: MIT
// The window machine's shared state: the pages the engine writes, the DAC,
// the keyboard buffer, and the window they are shown in.
#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/common/pace.h"
#include "platform/common/type_ahead.h"
#include "platform/common/video_pages.h"
#include "platform/sdl/window_options.h"

namespace sdl {

using Clock = std::chrono::steady_clock;

struct Machine {
    WindowOptions options;
    VideoPages video;
    ReaderInput input;
    bool closed = false;     // the reader closed the window; waits no longer wait
    bool ending = false;     // the run is over; the last screen waits for a key
    bool dismissed = false;  // a key, a click or a close ended the last screen
    bool fullscreen = false;
    bool needs_whole_present = false;  // the window was uncovered: its picture is sent whole
    bool pointer_shown = true;
    Clock::time_point pointer_moved;  // the last movement of the mouse over the window
    unsigned idle_polls = 0;          // key polls in a row that found nothing, with no timed wait between
    Clock::time_point started;
    Pace pace;  // the delays' base, on the clock since `started`
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* graphics_texture = nullptr;
    SDL_Texture* text_texture = nullptr;
};

extern Machine machine;

// An environment variable's value; null when it is unset or empty, which
// mean the same to the libraries.
const char* environment_value(const char* name);

// Opens the window; false (with the reason in SDL_GetError) when there is
// no display.
bool open_window();
void close_window();
// Handles the waiting window events: keys, clicks, resizing, closing.
void pump_events();
// Shows the pages when they changed since the last frame, at most once per
// retrace period.
void present_if_changed();
// Retraces since the start, at 70 per second.
uint64_t retrace_number(Clock::time_point when);
Clock::time_point retrace_time(uint64_t number);
// Microseconds since the start.
uint64_t clock_us();
// The retrace at which the text page's blinking or its cursor next turns.
Clock::time_point next_phase_change(Clock::time_point when);
// Sleeps until a window event comes or the picture may change by itself
// (the text page's blinking and cursor, the pointer's hiding); a tenth of a
// second at most.
void wait_for_event_or_change();
// Sleeps until the moment, handling window events meanwhile.
void sleep_until(Clock::time_point when);

// Full screen on or off; back in the window, its size and place return.
void set_fullscreen(bool on);
// Shows the mouse pointer or hides it: hidden after a while without
// movement, and in full screen unless the mouse selects.
void update_pointer();

// The window's title: the one it opened with, the last words said for a
// few seconds after them, and while the last screen waits, how to leave.
void remember_window_title();
void update_title();
// Says on stdout and in the title that a file was saved in the magazine's
// folder, or on stderr and in the title what kept it from being saved.
void say_file_saved(const std::string& name);
void say_not_saved(const std::string& words);

// The screen as shown, saved as the next free ZIRUVAZI-NNN.PNG here.
void save_screenshot();

bool open_speaker();
void close_speaker();

// SIGINT is the break key; SIGTERM and SIGHUP close the window.
void catch_signals();
bool interrupt_pending();
bool termination_pending();

// Writes the last text screen to the terminal: in its colours on a
// terminal, as plain text to a file or a pipe.
void print_text_screen();

// Keeps the last screen in the window, as a DOS console keeps it, until a
// key, a click or the window's close. Returns at once when the window is
// already closed.
void keep_last_screen();

}  // namespace sdl
