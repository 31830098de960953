// SPDX-License-Identifier: MIT
// The main menu loop: the menu over its backdrop, the highlight moved by the
// keyboard, submenus entered and left, chosen items handed to their screens
// and the backdrop recoloured on request.
#include "display/display.h"
#include "menus/menus.h"
#include "options/options.h"
#include "pages/pages.h"
#include "platform/platform.h"
#include "shell/keyboard.h"
#include "shell/reader_place.h"
#include "shots/shots.h"

namespace {

constexpr uint16_t KeyBackground = 'B';

void add_fixed_regions() {
    HotRegion quit;
    quit.x1 = 8, quit.y1 = 191, quit.x2 = 36, quit.y2 = 199, quit.key = KeyEsc;
    append_hot_region(quit);
    HotRegion background;
    background.x1 = 40, background.y1 = 191, background.x2 = 158, background.y2 = 199;
    background.key = KeyBackground;
    append_hot_region(background);
}

void redraw_menu_screen() {
    clear_hot_regions();
    add_fixed_regions();
    screen_transition(TransitionCode::CopyMenuBackdrop);
    draw_menu();
    update_highlight(0, true);
    draw_button(40, 190, "[B]ackground Colour");
    draw_button(10, 190, menu_depth == 0 ? "Quit" : "Back");
    scroller_step();
}

// One pass of the wait: the scroller moves, then a waiting key is taken.
// With the pointer on, a press on an item chooses it and a press on a
// button is the button's key.
uint16_t wait_pass() {
    scroller_step();
    if (const uint8_t region = poll_pointer()) {
        if (HotRegionList[region].item == 0) return HotRegionList[region].key;
        move_highlight_to(region);
        return KeyEnter;
    }
    return read_key_code();
}

}  // namespace

void perform_item(uint8_t item) {
    const MenuItem& entry = menu_item(current_menu, item);
    switch (entry.kind) {
        case MenuKind::Submenu:
            if (menu_depth >= MenuDepthLimit) return;
            ++menu_depth;
            MenuStack[menu_depth] = current_menu;
            ChosenItems[menu_depth] = item;
            current_menu = entry.value;
            return;
        case MenuKind::Advert: show_advert(entry.value); return;
        case MenuKind::Page: show_page(entry.value); return;
        case MenuKind::ScreenShot: show_shot(entry.value); return;
        case MenuKind::Options: run_options_screen(); return;
        case MenuKind::RankingsBySize: show_page(RankingsBySizePage); return;
        case MenuKind::RankingsByScore: show_page(RankingsByScorePage); return;
        default: return;  // labels and notices lead nowhere
    }
}

void cycle_background() {
    screen_transition(TransitionCode::MenuScreen);
    for (int entry = 130; entry <= 255; ++entry) {
        // 63 for entries 130 and 131, then 0, 0, 1, 1 .. 61, 61.
        const auto level = static_cast<uint8_t>(((entry / 2 - 130) % 64 + 64) % 64);
        uint8_t* rgb = MainPalette.rgb + dac_offset(entry);
        rgb[0] = background_state == 3 ? level : 0;
        rgb[1] = background_state == 1 ? level : 0;
        rgb[2] = background_state == 2 ? level : 0;
        set_palette_entry(static_cast<uint8_t>(entry), rgb[0], rgb[1], rgb[2]);
        delay_ms(20);
    }
    background_state = background_state >= 3 ? 1 : background_state + 1;
}

void menu_loop() {
    while (true) {
        redraw_menu_screen();
        tell_menu_place();
        while (true) {
            const uint16_t key = wait_pass();
            const uint8_t chosen = update_highlight(key, false);
            if (key != 0) tell_menu_place();
            if (chosen != 0) {
                perform_item(chosen);
                break;
            }
            if (key == KeyBackground) {
                cycle_background();
                break;
            }
            if (key == KeyEsc) {
                if (menu_depth == 0) return;
                current_menu = MenuStack[menu_depth];
                --menu_depth;
                break;
            }
        }
    }
}
