// The selectable rectangles of the shown screen, numbered from 1 in the
// order in which the screen appended them.
#include "shell/hot_regions.h"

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

uint8_t poll_pointer() { return 0; }
