// SPDX-License-Identifier: MIT
// The options screen: the reader's settings shown in a status panel and a
// volume bar, and changed by key, one button per option.
#include "display/display.h"
#include "options/options.h"
#include "platform/platform.h"
#include "releases/releases.h"
#include "shell/hot_regions.h"
#include "shell/keyboard.h"
#include "shell/reader_place.h"
#include "shell/state.h"

namespace {

// Shows the reader's settings and changes them until Back or Esc is chosen. One table drives the
// captions, the hot regions and the keys: a click gives a region number, a typed key is looked up
// among the regions, and either way the region's key code goes to act_on_option, which changes the
// shared settings. Old regions have to be cleared before the table is registered, because the loop
// counts on numbers 1 to 8. After each choice that keeps the reader here, the status is told anew
// for the screen reader.
constexpr uint16_t KeyPlus = '+', KeyMinus = '-';
constexpr uint16_t KeyMusic = 'M', KeySort = 'S', KeyScroller = 'K', KeyBackdrop = 'B', KeyText = 'T';

struct OptionButton {
    const char* caption;
    uint16_t x, y;            // caption
    uint16_t x1, y1, x2, y2;  // hot region
    uint16_t key;
};
// Region numbers follow this order.
constexpr OptionButton OptionButtons[8] = {
    {"Back", 10, 190, 8, 191, 36, 199, KeyEsc},
    {" + ", 60, 130, 60, 130, 80, 138, KeyPlus},
    {" - ", 100, 130, 100, 130, 120, 138, KeyMinus},
    {"Toggle [M]usic", 47, 140, 47, 140, 137, 148, KeyMusic},
    {"Toggle [S]ort Type", 36, 150, 36, 150, 148, 158, KeySort},
    {"Toggle [K]ro Scroller", 30, 160, 30, 160, 160, 168, KeyScroller},
    {"Set [B]ackground Colour", 24, 170, 24, 170, 160, 178, KeyBackdrop},
    {"Set [T]ext Colour", 36, 180, 36, 180, 136, 188, KeyText},
};

// Blanks rows 0 to 8; the strip itself is drawn on rows 1 to 8.
void clear_scroller_band() { fill_block(frame_buffer(), 9 * ScreenWidth, 0); }

void register_option_regions() {
    for (const OptionButton& button : OptionButtons) {
        HotRegion region;
        region.x1 = button.x1, region.y1 = button.y1, region.x2 = button.x2, region.y2 = button.y2;
        region.key = button.key;
        append_hot_region(region);
    }
}

// Red, green, blue, off, and red again; entries 50..100 are swept one by one.
void recolour_page_backdrop() {
    // Steps 1, 2, 3, 4 and back to 1; 4 is the "off" step, and a stored 0 goes to 1.
    const uint8_t colour = settings.page_backdrop_colour >= 4 ? 1 : settings.page_backdrop_colour + 1;
    for (int entry = 50; entry <= 100; ++entry) {
        uint8_t* rgb = MainPalette.rgb + dac_offset(entry);
        rgb[0] = rgb[1] = rgb[2] = 0;
        // The ramp runs from 10 at entry 50 to 60 at entry 100, inside the palette's 0..63 range.
        // With colour 4 no channel is set, so the entry stays black.
        if (colour <= 3) rgb[colour - 1] = static_cast<uint8_t>(entry - 40);
        set_palette_entry(static_cast<uint8_t>(entry), rgb[0], rgb[1], rgb[2]);
        delay_ms(20);
    }
    settings.page_backdrop_colour = colour;
}

// Returns false when the reader leaves the screen.
bool act_on_option(uint16_t key) {
    switch (key) {
        case KeyPlus:
            // The limit keeps the sum within a byte: 250 becomes 255, while 251 and above stay as
            // they are.
            if (settings.volume < 251) set_music_volume(settings.volume + 5);
            draw_volume_bar(false);
            return true;
        case KeyMinus:
            // The same guard at the low end: 5 becomes 0, and 4 or less stays, so the byte can't
            // wrap round to a high volume.
            if (settings.volume > 4) set_music_volume(settings.volume - 5);
            draw_volume_bar(false);
            return true;
        case KeyMusic:
            settings.music_on = !settings.music_on;
            // Switching music on gives full volume, not the level set before it was switched off.
            set_music_volume(settings.music_on ? 255 : 0);
            draw_volume_bar(false);
            draw_option_status();
            return true;
        case KeySort:
            settings.sort_type = settings.sort_type == SortType::ByGroup ? SortType::ByGameType : SortType::ByGroup;
            rebuild_release_menus(settings.sort_type);
            draw_option_status();
            return true;
        case KeyScroller:
            settings.scroller_on = !settings.scroller_on;
            // A switched-off scroller returns from its step without drawing, so its last picture
            // would stay on screen if it weren't blanked here.
            clear_scroller_band();
            draw_option_status();
            return true;
        case KeyBackdrop:
            recolour_page_backdrop();
            draw_option_status();
            return true;
        case KeyText:
            settings.text_colour = settings.text_colour >= 4 ? 1 : settings.text_colour + 1;
            draw_option_status();
            return true;
        case KeyEsc: return false;
        default: return true;
    }
}

}  // namespace

void set_music_volume(uint8_t volume) {
    // The setting is kept even when no player is active; only the channel volumes depend on one.
    settings.volume = volume;
    if (music_player_active) minimod_set_channel_volumes(volume, volume, volume, volume);
}

void run_options_screen() {
    screen_transition(TransitionCode::CopyPageBackdrop);
    clear_scroller_band();
    clear_hot_regions();
    draw_option_status();
    register_option_regions();
    for (const OptionButton& button : OptionButtons)
        if (button.key != KeyEsc) draw_button(button.x, button.y, button.caption);
    draw_volume_bar(true);
    draw_button(OptionButtons[0].x, OptionButtons[0].y, OptionButtons[0].caption);
    tell_screen(ReaderScreen::Options, option_status_words());

    bool staying = true;
    while (staying) {
        scroller_step();
        // A typed key is looked up after the pointer and so wins over a click in the same pass; a
        // key that belongs to no region leaves the click standing.
        uint8_t chosen = poll_pointer();
        const uint16_t key = read_key_code();
        if (key != 0)
            for (uint8_t region = 1; region <= 8; ++region)
                if (HotRegionList[region].key == key) chosen = region;
        if (chosen != 0) {
            staying = act_on_option(HotRegionList[chosen].key);
            if (staying) tell_screen(ReaderScreen::Options, option_status_words());
        }
    }
}
