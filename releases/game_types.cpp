// SPDX-License-Identifier: MIT
// The game types, the same in every issue.
#include "releases/releases.h"

// Names looked up by position, with "Other" at 0: inserting or reordering a string changes the
// number of those that move with it.
const char* const GameTypeTable[GameTypeCount + 1] = {
    "Other",         "Action/Arcade",     "Educational",     "Board Game",      "Card Game",
    "Puzzle Game",   "Shooting/Fighting", "Role Playing",    "Sports Sim.",     "Flight Sim.",
    "Gambling Sim.", "Strategic Sim.",    "Auto Sim.",       "Graphic Advent.", "Text Adventure",
    "Non-Releases",  "Updates & Add-Ons", "Foreign Release",
};
