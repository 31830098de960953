// SPDX-License-Identifier: MIT
// The program-wide flags and the reader's settings, at their start values.
#include "shell/state.h"

Settings settings;
bool use_32bit_moves = false;
uint8_t screen_shots_available = 0;
uint8_t music_player_active = 0;

void reset_program_state() {
    settings = Settings{};
    use_32bit_moves = false;
    screen_shots_available = 0;
    music_player_active = 0;
}
