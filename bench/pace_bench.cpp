// The scroller's pace on the headless machine: the main menu waits for keys
// for two seconds of virtual time with the scroller on, and the steps taken
// meanwhile are counted (counter steps_per_second; the aim is 250).
#include <benchmark/benchmark.h>

#include "menus/menus.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/state.h"

namespace {

constexpr int StepMilliseconds = 4;  // the scroller's delay

void BM_ScrollerPaceHeadless(benchmark::State& state) {
    double steps_per_second = 0;
    for (auto _ : state) {
        headless::reset();
        headless::set_end_of_script(headless::EndOfScript::Throw);
        initialise_program();
        set_video_mode(GraphicsMode);
        current_menu = 1;
        menu_depth = 0;
        headless::add_script("wait:2000");
        const uint64_t from = headless::now_us();
        try {
            menu_loop();
        } catch (const headless::ScriptEnded&) {
        }
        int steps = 0;
        for (const headless::DelayRecord& delay : headless::delays())
            if (delay.milliseconds == StepMilliseconds) ++steps;
        steps_per_second = steps * 1e6 / static_cast<double>(headless::now_us() - from);
    }
    state.counters["steps_per_second"] = steps_per_second;
}
BENCHMARK(BM_ScrollerPaceHeadless)->Iterations(1);

}  // namespace
