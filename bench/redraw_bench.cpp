// SPDX-License-Identifier: MIT
// The cost of the screens the reader waits for: one full menu redraw and one
// pager redraw, beside a plain copy of a 64,000-byte frame as the floor; and
// the scroller's pace on the main menu. The
// headless machine's retrace waits take no real time, so only the drawing
// itself is measured.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "display/display.h"
#include "menus/menus.h"
#include "pages/pages.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "releases/releases.h"
#include "shell/shell.h"
#include "shell/state.h"

namespace {

// The program as it stands on its main menu, without the working files.
void set_up_main_menu() {
    headless::reset();
    headless::set_end_of_script(headless::EndOfScript::Throw);
    initialise_program();
    set_video_mode(GraphicsMode);
    current_menu = 1;
    menu_depth = 0;
}

void BM_CopyFrame(benchmark::State& state) {
    std::vector<uint8_t> from(64000, 7), to(64000);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), 64000);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyFrame);

// The backdrop, the panel with its items, the highlight and the buttons.
void BM_MenuRedraw(benchmark::State& state) {
    set_up_main_menu();
    for (auto _ : state) {
        clear_hot_regions();
        screen_transition(TransitionCode::CopyMenuBackdrop);
        draw_menu();
        update_highlight(0, true);
        draw_button(40, 190, "[B]ackground Colour");
        draw_button(10, 190, "Quit");
        benchmark::DoNotOptimize(frame_buffer());
    }
}
BENCHMARK(BM_MenuRedraw);

// One page of the first article over the page backdrop.
void BM_PagerRedraw(benchmark::State& state) {
    set_up_main_menu();
    build_page(200);
    for (auto _ : state) {
        draw_page(1);
        benchmark::DoNotOptimize(frame_buffer());
    }
}
BENCHMARK(BM_PagerRedraw);

// The scroller's pace on the virtual clock: the main menu waits for keys
// for two seconds with the scroller on, and the steps taken meanwhile are
// counted (counter steps_per_second; the aim is 250).
constexpr int StepMilliseconds = 4;  // the scroller's delay

void BM_ScrollerPaceHeadless(benchmark::State& state) {
    double steps_per_second = 0;
    for (auto _ : state) {
        set_up_main_menu();
        headless::add_script("wait:2000");
        const uint64_t from = headless::now_us();
        try {
            menu_loop();
        } catch (const headless::ScriptEnded&) {}
        int steps = 0;
        for (const headless::DelayRecord& delay : headless::delays())
            if (delay.milliseconds == StepMilliseconds) ++steps;
        steps_per_second = steps * 1e6 / static_cast<double>(headless::now_us() - from);
    }
    state.counters["steps_per_second"] = steps_per_second;
}
BENCHMARK(BM_ScrollerPaceHeadless)->Iterations(1);

}  // namespace
