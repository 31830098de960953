// SPDX-License-Identifier: MIT
// A key script on a virtual clock: the headless machine's whole run and the
// page's scripted run. Time passes at once: delays and retraces move the
// clock to their end, and a poll that finds nothing gives 1 ms away, which
// the next delay of a paced loop takes back. Each token is taken when the
// program polls for input and nothing is waiting. A screen that only polls,
// with nothing timed between its polls, shows nothing new while a wait runs:
// after a while its next poll passes the rest of the wait at once, so a
// long wait costs no more than a short one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/common/pace.h"
#include "platform/common/script_tokens.h"
#include "platform/common/type_ahead.h"

struct ScriptRun {
    bool active = false;  // false once the script is over: polls find nothing
    std::vector<ScriptToken> tokens;
    size_t next_token = 0;
    uint64_t now_us = 0;  // the virtual clock
    uint64_t waiting_until_us = 0;
    uint64_t click_taken_us = UINT64_MAX;  // when a mouse poll last took a click
    Pace pace;
    unsigned still_polls = 0;       // empty polls in a row, with no delay or retrace between
    size_t tokens_kept = SIZE_MAX;  // used tokens beyond this many are let go
    // What the backend does with its script, or nullptr for nothing:
    void (*clock_moved)() = nullptr;                    // after the clock moved on
    void (*named_token)(const ScriptToken&) = nullptr;  // shot:NAME and page:NAME
    void (*used_up)() = nullptr;  // no token left: ends the run or the script (nullptr: the script)
};

// A key poll: hands over the next script input when nothing is waiting;
// true when a key is now waiting.
bool script_key_waiting(ScriptRun& run, ReaderInput& input);
// A mouse poll took a click: the script's next input comes a poll later,
// never in the moment the click is taken, as it would in real time.
void script_click_taken(ScriptRun& run);
// A delay, paced from its base: the polls between the steps of a paced
// loop add nothing to its pace.
void script_delay(ScriptRun& run, uint32_t milliseconds);
// To the start of the next retrace.
void script_retrace(ScriptRun& run);
