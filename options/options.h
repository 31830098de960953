// SPDX-License-Identifier: MIT
// The options screen and the scroller.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

void run_options_screen();
void set_music_volume(uint8_t volume);
void draw_option_status();
// The status panel's lines and the volume, as a screen reader says them.
std::vector<std::string> option_status_words();
void draw_volume_bar(bool with_outline);

extern uint8_t ScrollerStrip[1752];  // working copy, 219 x 8
extern uint8_t scroller_position;
extern uint8_t scroller_direction;
void scroller_step();
