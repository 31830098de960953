// SPDX-License-Identifier: MIT
// The selectable rectangles of the shown screen and the pointer that may
// choose one. Every screen with things to choose fills them (the menus, the
// pager's bar, the options); they sit below all of them.
#pragma once
#include <cstdint>

struct HotRegion {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t marker_x = 0, marker_y = 0;
    uint8_t item = 0;
    uint16_t key = 0;
};
constexpr uint8_t HotRegionCapacity = 30;
extern HotRegion HotRegionList[HotRegionCapacity + 1];  // 1..30
extern uint8_t hot_region_count;
void clear_hot_regions();
void append_hot_region(const HotRegion& region);

// The hot region of a press since the last poll, or 0. The magazine as it
// was never answers a region; with `pointer_selects` on (an option of the
// window and the page) a press on a menu item or a drawn button does what
// its key does.
extern bool pointer_selects;
uint8_t poll_pointer();
