// SPDX-License-Identifier: MIT
// The palette tables of the issue and the DAC operations: whole loads at the
// start of a retrace, fades of 64 steps (one per retrace), single entries.
#include <cstring>

#include "display/display.h"
#include "platform/platform.h"
#include "resources/resources.h"

namespace {

Palette palette_from(const uint8_t* data) {
    Palette palette;
    std::memcpy(palette.rgb, data, sizeof palette.rgb);
    return palette;
}

constexpr int FadeSteps = 64;

}  // namespace

// The data arrays are constant-initialised, so these copies are ready before
// any code of the program runs; initialise_display makes the two mutable
// ones fresh again.
Palette MainPalette = palette_from(MainPaletteData);
Palette AdvertPalette1 = palette_from(AdvertPalette1Data);
const Palette TitlePalette = palette_from(TitlePaletteData);
const Palette AdvertPalette2 = palette_from(AdvertPalette2Data);
const Palette AdvertPalette4 = palette_from(AdvertPalette4Data);

void reset_palettes() {
    MainPalette = palette_from(MainPaletteData);
    AdvertPalette1 = palette_from(AdvertPalette1Data);
}

void set_palette(const Palette& palette) {
    wait_for_retrace();
    load_dac(0, palette.rgb, 256);
}

void fade_in(const Palette& target) {
    Palette goal = target;  // the caller's table may change while we fade
    Palette working;
    read_dac(working.rgb);
    for (int step = 0; step < FadeSteps; ++step) {
        for (int i = 0; i < DacBytes; ++i)
            if (working.rgb[i] < goal.rgb[i]) ++working.rgb[i];
        set_palette(working);
    }
}

void fade_out() {
    Palette working;
    read_dac(working.rgb);
    for (int step = 0; step < FadeSteps; ++step) {
        for (uint8_t& component : working.rgb)
            if (component > 0) --component;
        set_palette(working);
    }
}

void set_palette_entry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    const uint8_t rgb[3] = {red, green, blue};
    load_dac(index, rgb, 1);
}
