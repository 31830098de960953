// SPDX-License-Identifier: MIT
#include "platform/common/pace.h"

uint64_t pace_delay(Pace& pace, uint64_t now_us, uint32_t milliseconds) {
    // With a delay due at 100000, 10 ms asked for at 104000 end at 110000; asked for at 130001, at
    // 140001.
    const uint64_t base = pace_running(pace, now_us) ? pace.due_us : now_us;
    pace.started = true;
    pace.due_us = base + uint64_t{milliseconds} * 1000;
    return pace.due_us;
}

bool pace_running(const Pace& pace, uint64_t now_us) { return pace.started && now_us <= pace.due_us + PaceBreakUs; }
