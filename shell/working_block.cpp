// SPDX-License-Identifier: MIT
// A working block the run cannot go on without: none to be had ends the run.
#include "shell/working_block.h"

#include "platform/platform.h"
#include "shell/run_error.h"

void* take_working_block(uint32_t bytes) {
    void* block = take_block(bytes);
    if (!block) run_error(ErrorCode::HeapOverflow);
    return block;
}
