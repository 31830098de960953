// SPDX-License-Identifier: MIT
// The selectable rectangles of the shown screen, numbered from 1 in the
// order in which the screen appended them.
#include "shell/hot_regions.h"

#include "platform/platform.h"

HotRegion HotRegionList[HotRegionCapacity + 1];
uint8_t hot_region_count = 0;

void clear_hot_regions() {
    for (HotRegion& region : HotRegionList) region = HotRegion{};
    hot_region_count = 0;
}

void append_hot_region(const HotRegion& region) {
    if (hot_region_count >= HotRegionCapacity) return;  // the list is full
    HotRegionList[++hot_region_count] = region;
}

bool pointer_selects = false;

// As the magazine was, the pointer names no region. With the pointer on, a
// press names the region it fell in.
uint8_t poll_pointer() {
    if (!pointer_selects) return 0;
    uint16_t x = 0, y = 0;
    if (!pointer_press(x, y)) return 0;
    for (uint8_t region = 1; region <= hot_region_count; ++region) {
        const HotRegion& hot = HotRegionList[region];
        if (x >= hot.x1 && x <= hot.x2 && y >= hot.y1 && y <= hot.y2) return region;
    }
    return 0;
}
