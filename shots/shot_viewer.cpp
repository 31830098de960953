// SPDX-License-Identifier: MIT
// The screen-shot viewer: a release's shots one by one over a cleared screen,
// or one shot from a menu over the menu screen. Every key (Esc included) and
// every click only moves on; there is no leaving a series early.
#include <string>

#include "display/display.h"
#include "platform/platform.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "shell/keyboard.h"
#include "shell/reader_place.h"
#include "shell/state.h"
#include "shots/shots.h"

namespace {

// A shot outside the table, or 0, whose entry is not a shot, shows nothing;
// the viewer still waits for it.
void show_archive_shot(uint32_t shot_number) {
    if (shot_number >= 1 && shot_number < ShotTableSize) show_gif(ShotArchiveFileName, ShotOffsetTable[shot_number]);
}

// The shot (the place-th of count), then a wait for a key or click. Where the archive is still on
// its way, the shot shows as soon as it arrives, and a key or click before
// that moves on just as it would after.
void show_and_wait(uint32_t shot_number, uint32_t place, uint32_t count) {
    tell_screen(ReaderScreen::Shot, {"Screen shot " + std::to_string(place) + " of " + std::to_string(count)});
    bool dismissed = false;
    while (!dismissed && !file_arrived(ShotArchiveFileName)) {
        if (key_waiting()) dismissed = true;
        else if (mouse_pressed()) return;
        else wait_for_retrace();
    }
    if (!dismissed) show_archive_shot(shot_number);
    wait_for_key_or_click();
}

}  // namespace

void show_release_shots() {
    if (screen_shots_available == 0) return;
    for (uint32_t i = 0; i < CurrentRelease.shot_count; ++i) {
        fill_block(frame_buffer(), FrameBytes, 0);
        show_and_wait(uint32_t{CurrentRelease.first_shot} + i, i + 1, CurrentRelease.shot_count);
        set_video_mode(GraphicsMode);
    }
    screen_transition(TransitionCode::PageScreen);
}

void show_shot(uint32_t shot_number) {
    if (screen_shots_available == 0) return;
    show_and_wait(shot_number & 0xFFFF, 1, 1);
    set_video_mode(GraphicsMode);
    screen_transition(TransitionCode::MenuScreen);
}
