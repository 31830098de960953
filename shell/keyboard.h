// SPDX-License-Identifier: MIT
// Keys read as key codes (platform/platform.h names them).
#pragma once
#include <cstdint>

#include "platform/platform.h"

// Reads one key if one is waiting; 0 when none is.
uint16_t read_key_code();

// Loops until a key is waiting or the left button was pressed; a waiting key
// is consumed whole (both bytes of an extended key).
void wait_for_key_or_click();
