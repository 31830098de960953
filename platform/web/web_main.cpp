// SPDX-License-Identifier: MIT
// The magazine in a web page: the program runs on the page's own thread and
// gives the browser its turn in every wait, so the page stays alive while a
// screen waits for a key. The run's files live in the page's memory; a
// review saved with Extract is offered to the reader as a download.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/common/video_pages.h"
#include "platform/web/web_machine.h"

// clang-format off
EM_JS(double, js_now_ms, (), { return performance.now(); });
// The page resolves the sleep at its end, or at once when the reader
// presses a key or the canvas.
EM_ASYNC_JS(void, js_sleep, (double milliseconds), { await Module.ziruvazi.sleep(milliseconds); });
EM_ASYNC_JS(void, js_sleep_until_frame, (), { await Module.ziruvazi.sleepFrame(); });
EM_JS(void, js_tone, (int hertz), { Module.ziruvazi.tone(hertz); });
EM_JS(void, js_offer_file, (const char* name), {
    const path = UTF8ToString(name);
    try {
        Module.ziruvazi.offerFile(path, FS.readFile(path));
    } catch (e) {
        console.warn("ziruvazi: cannot offer " + path + ": " + e);
    }
});
EM_JS(int, js_file_arrived, (const char* name), { return Module.ziruvazi.fileArrived(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, js_ended, (int status), { Module.ziruvazi.ended(status); });
// Never returns: the run's thread stays suspended, with no timer left, so
// that the page can drop this instance of the program and start another.
EM_ASYNC_JS(void, js_suspend_for_good, (), { await new Promise(() => {}); });
EM_JS(void, js_script_error, (const char* message), { Module.ziruvazi.scriptError(UTF8ToString(message)); });
// clang-format on

namespace web {

double browser_now_ms() { return js_now_ms(); }

uint64_t clock_us() {
    const double since = browser_now_ms() - machine.started_ms;
    return since <= 0 ? 0 : static_cast<uint64_t>(since * 1000.0);
}

void yield_to_browser(uint32_t milliseconds) { js_sleep(milliseconds); }

void sleep_until_frame() { js_sleep_until_frame(); }

}  // namespace web

using web::machine;

namespace {

// A delay shorter than this sleeps until the page's next frame.
constexpr double FrameSleepUnderMs = 2 * 1000.0 / RetracesPerSecond;

}  // namespace

void delay_ms(uint32_t milliseconds) {
    ++machine.waits;
    if (web::scripted()) {
        web::scripted_delay(milliseconds);
        return;
    }
    const double until = machine.started_ms + pace_delay(machine.pace, web::clock_us(), milliseconds) / 1000.0;
    while (true) {
        web::collect_input();
        const double left = until - web::browser_now_ms();
        if (left <= 0) break;
        // The browser paints once a frame, and each of its turns costs the
        // page: a loop with short steps (the scroller's 4 ms) sleeps until
        // the page's next frame and then takes the steps that came due
        // meanwhile at once, so it keeps its pace with one turn a frame.
        web::present_now();
        if (left < FrameSleepUnderMs) web::sleep_until_frame();
        else web::yield_to_browser(static_cast<uint32_t>(left));
    }
}

// The speaker is a square wave through Web Audio, which the browser lets
// sound from the reader's first key press or click on.
void speaker_tone(uint32_t hertz) { js_tone(static_cast<int>(hertz)); }
void speaker_silence() { js_tone(0); }


void offer_file_to_reader(const char* name) { js_offer_file(name); }

bool file_arrived(const char* name) {
    // A scripted run waits for it in the browser's time, so that it reaches
    // the player's screens whatever the network does.
    if (web::scripted()) {
        while (!js_file_arrived(name)) web::yield_to_browser(10);
        return true;
    }
    return js_file_arrived(name) != 0;
}

// The page stays as the run left it: the last text screen on the canvas.
// The page may start a fresh run in a new instance of the program.
void end_process(int status) {
    speaker_silence();
    web::show_last_text_screen();
    js_ended(status);
    while (true) js_suspend_for_good();
}

int main(int argc, char** argv) {
    machine.started_ms = web::browser_now_ms();
    switch_video_mode(machine.video, TextMode);
    if (argc > 1 && argv[1][0] != '\0') {
        std::string error;
        if (!web::start_script(argv[1], error)) {
            js_script_error(error.c_str());
            return 2;
        }
    }
    web::prepare_link_walk();
    web::present(true);
    end_process(magazine_main({.pointer_selects = machine.pointer_chosen}));
}
