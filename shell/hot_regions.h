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

// The hot region under the pointer when it was clicked, or 0. The magazine
// asks, and the answer is always 0: no pointer ever chooses.
uint8_t poll_pointer();
