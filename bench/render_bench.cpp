// SPDX-License-Identifier: MIT
// The cost of turning the graphics page into screen colours, beside a copy
// of one frame: through a colour table that is up to date (a frame whose
// DAC did not change), through one built afresh (a frame after a palette
// load), the scroller's band of eight rows alone, and the whole page in
// three bytes a pixel as the player's shots are drawn.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/common/screen_render.h"
#include "platform/vga_font.h"

namespace {

struct Screen {
    std::vector<uint8_t> frame = std::vector<uint8_t>(64000);
    uint8_t dac[768];
    std::vector<uint32_t> pixels = std::vector<uint32_t>(64000);
    std::vector<uint8_t> rgb = std::vector<uint8_t>(64000 * 3);
    ColourTable table;
    Screen() {
        for (int i = 0; i < 64000; ++i) frame[i] = static_cast<uint8_t>(i * 7 + i / 320);
        load_default_graphics_dac(dac);
        update_colour_table(table, dac);
    }
    void rows(int first, int count) {
        render_graphics_rows_packed(frame.data(), table, first, count, pixels.data(), 320);
    }
};

template <class Work> void measure(benchmark::State& state, Work work) {
    Screen screen;
    for (auto _ : state) {
        work(screen);
        benchmark::DoNotOptimize(screen.pixels.data());
        benchmark::DoNotOptimize(screen.rgb.data());
        benchmark::ClobberMemory();
    }
}

void BM_RenderFrame(benchmark::State& state) {
    measure(state, [](Screen& s) {
        update_colour_table(s.table, s.dac);
        s.rows(0, 200);
    });
}
BENCHMARK(BM_RenderFrame);

void BM_RenderFrameAfterAPaletteLoad(benchmark::State& state) {
    measure(state, [](Screen& s) {
        s.dac[0] ^= 1;
        update_colour_table(s.table, s.dac);
        s.rows(0, 200);
    });
}
BENCHMARK(BM_RenderFrameAfterAPaletteLoad);

void BM_RenderScrollerBand(benchmark::State& state) {
    measure(state, [](Screen& s) { s.rows(1, 8); });
}
BENCHMARK(BM_RenderScrollerBand);

void BM_RenderFrameRgb(benchmark::State& state) {
    measure(state, [](Screen& s) { render_graphics_page(s.frame.data(), s.dac, s.rgb.data()); });
}
BENCHMARK(BM_RenderFrameRgb);

}  // namespace
