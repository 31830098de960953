// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/hot_regions.h"

namespace {

HotRegion region_with_key(uint16_t key) {
    HotRegion region;
    region.x2 = 319;
    region.y2 = 199;
    region.key = key;
    return region;
}

TEST(HotRegions, NumberedFromOneAndFullAtThirty) {
    clear_hot_regions();
    for (uint16_t key = 1; key <= HotRegionCapacity + 2; ++key) append_hot_region(region_with_key(key));
    EXPECT_EQ(hot_region_count, HotRegionCapacity);
    EXPECT_EQ(HotRegionList[1].key, 1);
    EXPECT_EQ(HotRegionList[HotRegionCapacity].key, HotRegionCapacity) << "appends past the last are dropped";
    clear_hot_regions();
    EXPECT_EQ(hot_region_count, 0);
    EXPECT_EQ(HotRegionList[1].key, 0) << "every record cleared";
}

// The magazine asks for the pointer, but no mouse driver call stands behind
// the question: a click over a region chooses nothing, and stays for
// whoever asks for the button.
TEST(HotRegions, ThePointerQueryAnswersNothing) {
    headless::reset();
    clear_hot_regions();
    append_hot_region(region_with_key(13));
    headless::press_mouse();
    EXPECT_EQ(poll_pointer(), 0);
    EXPECT_TRUE(mouse_pressed());
}

}  // namespace
