// SPDX-License-Identifier: MIT
// Screen shots: the archive viewer and the GIF87a decoder.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/platform.h"

extern uint8_t GifPalette[DacBytes];  // 6-bit, kept from one image to the next
void show_gif(std::string_view file_name, uint32_t offset);
void show_release_shots();
void show_shot(uint32_t shot_number);
