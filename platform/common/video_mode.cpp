// SPDX-License-Identifier: MIT
// The mode switch and the DAC loads of the VGA BIOS, the same on every
// backend; the text page that was left for the graphics mode is kept, for
// the last screen a run leaves behind.
#include <cstring>

#include "platform/common/video_pages.h"
#include "platform/platform.h"

namespace {
ModeSwitchObserver mode_switch_observer = nullptr;
DacLoadObserver dac_load_observer = nullptr;
}  // namespace

void observe_video(ModeSwitchObserver mode_switch, DacLoadObserver dac_load) {
    mode_switch_observer = mode_switch;
    dac_load_observer = dac_load;
}

void set_video_mode(uint8_t mode) {
    VideoPages& video = video_pages();
    if (mode_switch_observer) mode_switch_observer(video.mode, mode);
    if (video.mode != GraphicsMode && mode == GraphicsMode) {
        std::memcpy(video.last_text, video.text, sizeof video.text);
        video.have_last_text = true;
    }
    switch_video_mode(video, mode);
}

void load_dac(uint8_t first_entry, const uint8_t* rgb, uint16_t entry_count) {
    if (dac_load_observer) dac_load_observer(first_entry, entry_count);
    load_dac_entries(video_pages(), first_entry, rgb, entry_count);
}
