// SPDX-License-Identifier: MIT
// The large working blocks a screen takes and releases around its use.
#pragma once
#include <cstdint>

// Takes a working block of memory or ends the run with 203.
void* take_working_block(uint32_t bytes);
