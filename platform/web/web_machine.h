// SPDX-License-Identifier: MIT
// The browser machine's shared state: the pages the engine writes, the DAC,
// the keyboard buffer, and the clock. Two clocks: the reader's runs on the
// browser's time; a scripted run (the page opened with ?script=...) runs on
// a virtual clock as the headless machine does, so that every screen it
// reaches is the same, byte for byte.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/common/pace.h"
#include "platform/common/type_ahead.h"
#include "platform/common/video_pages.h"

namespace web {

struct Machine {
    VideoPages video;
    ReaderInput input;
    double started_ms = 0;        // the browser's clock at the start
    Pace pace;                    // the delays' base, on the clock since `started_ms`
    uint64_t waits = 0;           // delays and retrace waits so far
    bool pointer_chosen = false;  // the page asked for clicks that choose before the run began
};

extern Machine machine;

// ---- the browser's side ----------------------------------------------------
double browser_now_ms();
// Microseconds of the browser's clock since the start.
uint64_t clock_us();
// Gives the browser its turn: events, drawing, timers. Returns after about
// `milliseconds` (0: as soon as the browser has had its turn), or sooner
// when the reader presses a key or the canvas.
void yield_to_browser(uint32_t milliseconds);
// Gives the browser its turn until its next frame (on a hidden page, a
// short while).
void sleep_until_frame();

// ---- video -----------------------------------------------------------------
// Shows the pages when they changed since the last frame; `force` draws even
// when nothing changed (after a mode change, at the end).
void present(bool force);
// Shows what changed at once, whatever the retrace: the browser is about to
// have its turn, and paints then.
void present_now();
// Shows what changed, then sleeps until the reader presses a key or the
// canvas, or until the screen changes by itself (the text page's cursor and
// blinking characters).
void sleep_until_reader();
// The end of the run: the last text screen, steady, on the canvas.
void show_last_text_screen();

// ---- input -----------------------------------------------------------------
// Takes the key presses and clicks the page has collected since the last call.
void collect_input();
// Puts the bytes of one key press (the browser's key and code names; 1 Alt,
// 2 Ctrl, 4 Shift) into the type-ahead buffer, as the PC's BIOS would.
void key_down(std::string_view key, std::string_view code, int modifiers);

// ---- the page's address ------------------------------------------------------
// Reads the address the page was opened with; a walk to it starts at the
// title.
void prepare_link_walk();
// When the walk to the address has a key to press next, puts it into the
// type-ahead buffer and returns true.
bool feed_link_key();

// ---- the scripted run ------------------------------------------------------
bool scripted();
// Sets up the script from the page's parameter; false (with the reason in
// `error`) for an unknown token.
bool start_script(const std::string& script, std::string& error);
// A delay of a scripted run, paced as every delay is.
void scripted_delay(uint32_t milliseconds);
void advance_to_next_retrace();
// A key poll of a scripted run: hands over the next script input when
// nothing is waiting; true when a key is now waiting.
bool scripted_key_waiting();
// A mouse poll of a scripted run took a click: the script's next input comes
// no sooner than the next poll.
void note_scripted_click_taken();

}  // namespace web
