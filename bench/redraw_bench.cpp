// The cost of the screens the reader waits for: one full menu redraw and one
// pager redraw, beside a plain copy of a 64,000-byte frame as the floor. The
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
        screen_transition(TransitionCode::MenuBackdrop);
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

}  // namespace
