// SPDX-License-Identifier: MIT
// Paced waits. A loop that waits a few milliseconds between its steps (the
// scroller, the palette sweeps, the beeps) must keep its pace although it
// also draws, polls and presents between the waits: so a delay does not run
// from the moment it is asked for, but from the moment the delay before it
// was due to end, when that was lately. After a longer break a delay runs
// from now, so a loop that was held up does not race to catch up, and so
// does the first delay after a wait for the retrace.
#pragma once
#include <cstdint>

// A delay asked for more than this after the last one was due starts anew.
constexpr uint64_t PaceBreakUs = 30000;

struct Pace {
    bool started = false;
    uint64_t due_us = 0;  // when the last delay was due to end
};

// The moment (on the backend's clock, in microseconds) that a delay of
// `milliseconds` asked for at `now_us` ends; it becomes the pace's base.
uint64_t pace_delay(Pace& pace, uint64_t now_us, uint32_t milliseconds);

// A wait for the retrace keeps time by the screen's own clock: the delay
// after it starts from now.
inline void pace_retrace(Pace& pace) { pace.started = false; }

// True while a paced loop runs: its last delay was due no longer than a
// break ago. A key poll then gives nothing away, so that it adds nothing to
// the loop's step; the loop's own delay gives the processor away instead.
bool pace_running(const Pace& pace, uint64_t now_us);
