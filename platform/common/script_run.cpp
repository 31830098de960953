// SPDX-License-Identifier: MIT
#include "platform/common/script_run.h"

#include "platform/platform.h"

namespace {

constexpr double RetraceIntervalUs = 1e6 / RetracesPerSecond;
constexpr uint64_t IdlePollUs = 1000;           // a poll that finds nothing gives away 1 ms
constexpr unsigned StillPollsBeforeSkip = 100;  // about 0.1 s of polling only

void advance(ScriptRun& run, uint64_t microseconds) {
    run.now_us += microseconds;
    if (run.clock_moved) run.clock_moved();
}

// Script tokens already handed over are let go once there are many, so a
// script of any length keeps its memory flat.
void drop_used_tokens(ScriptRun& run) {
    if (run.next_token < run.tokens_kept) return;
    run.tokens.erase(run.tokens.begin(), run.tokens.begin() + static_cast<std::ptrdiff_t>(run.next_token));
    run.next_token = 0;
}

// Hands over the next script input; true when a key is now waiting.
bool take_script_input(ScriptRun& run, ReaderInput& input) {
    while (run.active) {
        if (run.next_token >= run.tokens.size()) {
            if (run.used_up) run.used_up();
            else run.active = false;
            return false;
        }
        const ScriptToken token = run.tokens[run.next_token++];
        drop_used_tokens(run);
        switch (token.kind) {
            case ScriptToken::Bytes:
                for (char c : token.bytes) put_key(input.keys, static_cast<uint8_t>(c));
                return true;
            case ScriptToken::Click:
                input.mouse_pending = true;
                input.press_x = token.x;
                input.press_y = token.y;
                return false;
            case ScriptToken::Break: on_break_key();
            case ScriptToken::Wait: run.waiting_until_us = run.now_us + uint64_t{token.wait_ms} * 1000; return false;
            case ScriptToken::Shot:
            case ScriptToken::PageText:
                if (run.named_token) run.named_token(token);
                break;
        }
    }
    return false;
}

}  // namespace

bool script_key_waiting(ScriptRun& run, ReaderInput& input) {
    if (!input.keys.empty()) {
        run.still_polls = 0;
        return true;
    }
    if (run.now_us == run.click_taken_us) {
        advance(run, IdlePollUs);
        return false;
    }
    // A pending click is input too: the next script token waits one poll,
    // so that a wait for a key or a click sees the click first.
    bool leave_to_mouse = input.mouse_pending && !input.click_deferred;
    if (leave_to_mouse) input.click_deferred = true;
    if (!run.active || run.now_us < run.waiting_until_us || leave_to_mouse) {
        const bool still = run.active && !leave_to_mouse && ++run.still_polls >= StillPollsBeforeSkip;
        advance(run, still ? run.waiting_until_us - run.now_us : IdlePollUs);
        return false;
    }
    if (take_script_input(run, input)) {
        run.still_polls = 0;
        return true;
    }
    if (run.active) advance(run, IdlePollUs);
    return false;
}

void script_click_taken(ScriptRun& run) { run.click_taken_us = run.now_us; }

void script_delay(ScriptRun& run, uint32_t milliseconds) {
    run.still_polls = 0;
    const uint64_t due = pace_delay(run.pace, run.now_us, milliseconds);
    if (due > run.now_us) advance(run, due - run.now_us);
}

void script_retrace(ScriptRun& run) {
    run.still_polls = 0;
    uint64_t next = static_cast<uint64_t>(static_cast<double>(run.now_us) / RetraceIntervalUs) + 1;
    uint64_t at = static_cast<uint64_t>(static_cast<double>(next) * RetraceIntervalUs + 0.999);
    advance(run, at - run.now_us);
    pace_retrace(run.pace);
}
