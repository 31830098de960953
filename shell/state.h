// SPDX-License-Identifier: MIT
// Program-wide state and the reader's settings. Nothing here is saved.
#pragma once
#include <cstdint>

// How the release lists are sorted, by the values the options screen steps through.
enum class SortType : uint8_t { ByGroup = 1, ByGameType = 2 };

struct Settings {
    uint8_t music_on = 0;
    uint8_t volume = 255;
    SortType sort_type = SortType::ByGroup;
    uint8_t scroller_on = 1;
    uint8_t page_backdrop_colour = 3;  // 1 red, 2 green, 3 blue, 4 off
    uint8_t text_colour = 1;           // 1 green, 2 blue, 3 red, 4 grey
};

extern Settings settings;
extern bool use_32bit_moves;
extern uint8_t screen_shots_available;
extern uint8_t music_player_active;

// The two working files, in the current directory (the optional shot
// archive beside them is the issue's: ShotArchiveFileName in resources.h).
inline constexpr const char* ReleaseIndexFileName = "ZIRUVAZI.IDX";
inline constexpr const char* ReviewTextFileName = "ZIRUVAZI.TXT";

// Puts the flags and the settings back to their start values (a new run).
void reset_program_state();
