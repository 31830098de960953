// SPDX-License-Identifier: MIT
// Captures of the screen and the menu state at the shot:NAME tokens of a
// headless script, for tests that drive a modal screen in-process.
#pragma once
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "display/colour_codes.h"
#include "display/display.h"
#include "menus/menus.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "options/options.h"
#include "shell/state.h"

struct ScreenCapture {
    std::vector<uint8_t> frame;
    std::vector<uint8_t> dac;
    Palette main_palette;
    Palette advert_palette;
    uint8_t menu = 0, depth = 0, highlight = 0;
    uint8_t region_count = 0;
    HotRegion regions[HotRegionCapacity + 1];
    uint64_t time_us = 0;
    uint64_t retraces = 0;
};

inline std::map<std::string, ScreenCapture>& captures() {
    static std::map<std::string, ScreenCapture> taken;
    return taken;
}

inline void capture_screen(std::string_view kind, std::string_view name) {
    if (kind != "shot") return;
    ScreenCapture& capture = captures()[std::string(name)];
    capture.frame.assign(frame_buffer(), frame_buffer() + FrameBytes);
    capture.dac.assign(headless::dac(), headless::dac() + 768);
    capture.main_palette = MainPalette;
    capture.advert_palette = AdvertPalette1;
    capture.menu = current_menu;
    capture.depth = menu_depth;
    capture.highlight = highlighted_region[current_menu];
    capture.region_count = hot_region_count;
    std::memcpy(capture.regions, HotRegionList, sizeof HotRegionList);
    capture.time_us = headless::now_us();
    capture.retraces = headless::retrace_count();
}

// The display's tables and working copies as the program sets them up.
inline void prepare_display() {
    initialise_display();
    std::memcpy(MainPalette.rgb, MainPaletteData, 768);
    std::memcpy(ScrollerStrip, ScrollerStripData, sizeof ScrollerStrip);
}

// A fresh machine in the graphics mode with the main palette loaded, and a
// script whose end throws headless::ScriptEnded.
inline void start_script(std::string_view script) {
    headless::reset();
    captures().clear();
    set_video_mode(GraphicsMode);
    load_dac(0, MainPalette.rgb, 256);
    headless::set_token_handler(capture_screen);
    headless::set_end_of_script(headless::EndOfScript::Throw);
    std::string error;
    if (!headless::add_script(script, &error)) throw std::runtime_error(error);
}

inline void start_scripted_screen(std::string_view script) {
    prepare_display();
    start_script(script);
}

// Runs a modal screen until it returns (true) or the script runs out (false).
template <class Screen> bool run_until_script_ends(Screen screen) {
    try {
        screen();
        return true;
    } catch (const headless::ScriptEnded&) {
        return false;
    }
}

inline const ScreenCapture& shot(const std::string& name) {
    auto found = captures().find(name);
    if (found == captures().end()) throw std::runtime_error("no capture " + name);
    return found->second;
}

// A release list as the release menus build it: heading, empty line, then
// `releases` releases.
inline void fill_release_list(uint8_t menu, int releases) {
    MenuTable[menu].count = 0;
    append_menu_item(menu, FONT_CODE("2") "Heading", MenuKind::Label, 0);
    append_menu_item(menu, "", MenuKind::Label, 0);
    for (int i = 0; i < releases; ++i) append_menu_item(menu, "Release", MenuKind::Page, i);
}

// The DAC loads of one entry each, in order: the palette sweeps.
inline std::vector<headless::DacLoad> single_entry_loads() {
    std::vector<headless::DacLoad> singles;
    for (const headless::DacLoad& load : headless::dac_loads())
        if (load.entry_count == 1) singles.push_back(load);
    return singles;
}
