// SPDX-License-Identifier: MIT
// The highlight of a menu item: the marker left of the title and the green
// ramp over the title's ink, and how navigation keys move it.
#include "menus/menus.h"
#include "platform/platform.h"
#include "shell/keyboard.h"

namespace {

// Erasing fills the marker's square with this entry, so it has to match the panel colour around
// the marker.
constexpr uint8_t PanelFace = 33;

// 5 x 5, 0 transparent.
constexpr uint8_t HighlightMarker[5][5] = {
    {0, 5, 5, 5, 0}, {5, 4, 4, 4, 3}, {5, 4, 3, 3, 2}, {5, 4, 3, 2, 1}, {0, 3, 2, 1, 0},
};

uint8_t* pixel(uint8_t* frame, int x, int y) { return frame + pixel_offset(x, y); }

// The range test comes first so that the list is not read outside 1..hot_region_count. Button
// regions carry item 0 and are passed over.
bool selectable(int region) { return region >= 1 && region <= hot_region_count && HotRegionList[region].item != 0; }

uint8_t lowest_selectable() {
    for (uint8_t region = 1; region <= hot_region_count; ++region)
        if (selectable(region)) return region;
    return 0;
}

uint8_t highest_selectable() {
    for (int region = hot_region_count; region >= 1; --region)
        if (selectable(region)) return static_cast<uint8_t>(region);
    return 0;
}

}  // namespace

// A menu item's region is seven rows high, so y2 - y runs from 6 at the top to 0 at the bottom,
// where black stays black. Drawing twice changes nothing, as coloured ink is no longer 0.
void draw_highlight(const HotRegion& region) {
    uint8_t* frame = frame_buffer();
    for (int row = 0; row < 5; ++row) {
        uint8_t* out = pixel(frame, region.marker_x, region.marker_y + row);
        for (int column = 0; column < 5; ++column)
            if (HighlightMarker[row][column]) out[column] = HighlightMarker[row][column];
    }
    // Black ink takes the green entries 5 (top) down to 1; the face keeps its grey.
    for (int y = region.y1; y <= region.y2; ++y) {
        uint8_t* out = pixel(frame, 0, y);
        const uint8_t green = static_cast<uint8_t>(region.y2 - y);
        for (int x = region.x1; x <= region.x2; ++x)
            if (out[x] == 0) out[x] = green;
    }
}

// Needs the coordinates used for drawing, because ink is recognised by its row's ramp value: three
// rows above y2, only pixels holding 3 turn black again.
void erase_highlight(const HotRegion& region) {
    uint8_t* frame = frame_buffer();
    for (int row = 0; row < 5; ++row) {
        uint8_t* out = pixel(frame, region.marker_x, region.marker_y + row);
        for (int column = 0; column < 5; ++column) out[column] = PanelFace;
    }
    for (int y = region.y1; y <= region.y2; ++y) {
        uint8_t* out = pixel(frame, 0, y);
        const int green = region.y2 - y;
        for (int x = region.x1; x <= region.x2; ++x)
            if (out[x] == green) out[x] = 0;
    }
}

// Returns the item chosen with Enter, or 0. A stored 255 means the menu has had no highlight yet.
// With buttons as regions 1 and 2 and items as 3..8, Up from 3 runs down to 0 and wraps to 8, Down
// from 8 reaches 9 and wraps to 3, and the first draw turns 255 into 3.
uint8_t update_highlight(uint16_t key, bool redraw) {
    const int count = hot_region_count;
    int highlight = highlighted_region[current_menu];
    const int previous = highlight == 255 ? 0 : highlight;
    uint8_t chosen = 0;

    if (!redraw) {
        if (key == KeyEnter) {
            if (highlight >= 1 && highlight <= count) chosen = HotRegionList[highlight].item;
        } else if (key == KeyUp || key == KeyShiftTab) {
            while (highlight > 0) {
                --highlight;
                if (selectable(highlight)) break;
            }
        } else if (key == KeyDown || key == KeyTab) {
            if (highlight != 0) {
                do ++highlight;
                while (highlight < count && !selectable(highlight));
            }
        }
    }

    // A remembered number beyond the regions (the menu has become shorter)
    // falls back as well, even when it is the number it was before, so the
    // menu never shows without its highlight.
    const bool kept = highlight == previous && highlight >= 1 && highlight <= count;
    if (!kept) {
        if (highlight == 0) highlight = highest_selectable();
        else if (highlight > count) highlight = lowest_selectable();
    }

    highlighted_region[current_menu] = static_cast<uint8_t>(highlight);
    // An idle pass or a plain Enter ends here without touching the frame.
    if (highlight == previous && highlight != 0 && !redraw) return chosen;
    if (highlight == 0 && previous == 0) return chosen;
    // A previous number beyond count has no region left to erase.
    if (previous >= 1 && previous <= count) erase_highlight(HotRegionList[previous]);
    if (selectable(highlight)) draw_highlight(HotRegionList[highlight]);
    return chosen;
}

// A pointer press calls this before it is passed on as Enter, so update_highlight then finds the
// pressed item already highlighted and chooses it.
void move_highlight_to(uint8_t region) {
    if (!selectable(region)) return;
    const int previous = highlighted_region[current_menu];
    if (previous == region) return;
    if (previous >= 1 && previous <= hot_region_count) erase_highlight(HotRegionList[previous]);
    highlighted_region[current_menu] = region;
    draw_highlight(HotRegionList[region]);
}
