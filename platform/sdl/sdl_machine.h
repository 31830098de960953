// The window machine's shared state: the pages the engine writes, the DAC,
// the keyboard buffer, and the window they are shown in.
#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>

#include "platform/common/pace.h"
#include "platform/common/video_pages.h"

namespace sdl {

using Clock = std::chrono::steady_clock;

struct Machine {
    VideoPages video;
    uint8_t last_text[4000] = {};  // the text page as it stood when text mode was left
    bool have_last_text = false;
    std::deque<uint8_t> keys;
    bool mouse_pending = false;
    bool closed = false;       // the reader closed the window; waits no longer wait
    bool fullscreen = false;
    unsigned idle_polls = 0;   // key polls in a row that found nothing, with no timed wait between
    Clock::time_point started;
    Pace pace;                 // the delays' base, on the clock since `started`
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* graphics_texture = nullptr;
    SDL_Texture* text_texture = nullptr;
};

extern Machine machine;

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
// Sleeps until the moment, handling window events meanwhile.
void sleep_until(Clock::time_point when);

bool open_speaker();
void close_speaker();

// Installs the terminal's break key (SIGINT) as the magazine's break key.
void catch_interrupt();
bool interrupt_pending();

// Writes the last text screen to the terminal in its colours.
void print_text_screen();

}  // namespace sdl
