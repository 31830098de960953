// SPDX-License-Identifier: MIT
// The end of the run in the window: the last screen (the closing lines or
// the error screen, with its cursor) stays, as the DOS console kept it,
// until the reader presses a key, clicks or closes the window.
#include "platform/platform.h"
#include "platform/sdl/sdl_machine.h"

namespace sdl {

void keep_last_screen() {
    if (!machine.window || machine.closed) return;
    speaker_silence();
    // Keys typed before the end belong to the run; only a new one ends the
    // last screen.
    machine.input.keys.clear();
    machine.input.mouse_pending = false;
    machine.ending = true;
    update_title();
    while (!machine.dismissed) {
        pump_events();
        if (machine.dismissed) break;
        present_if_changed();
        wait_for_event_or_change();  // the cursor blinks by retraces
    }
    close_window();
}

}  // namespace sdl
