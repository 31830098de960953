// The cost of turning the graphics page into screen colours, beside a copy
// of one frame: through a colour table that is up to date (a frame whose
// DAC did not change), through one built afresh (a frame after a palette
// load), and the scroller's band of eight rows alone.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/common/screen_render.h"
#include "platform/vga_font.h"

namespace {

struct Screen {
    std::vector<uint8_t> frame = std::vector<uint8_t>(64000);
    uint8_t dac[768];
    std::vector<uint32_t> pixels = std::vector<uint32_t>(64000);
    ColourTable table;
    Screen() {
        for (int i = 0; i < 64000; ++i) frame[i] = static_cast<uint8_t>(i * 7 + i / 320);
        load_default_graphics_dac(dac);
        update_colour_table(table, dac);
    }
};

void BM_RenderFrame(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        update_colour_table(screen.table, screen.dac);
        render_graphics_rows_packed(screen.frame.data(), screen.table, 0, 200, screen.pixels.data(), 320);
        benchmark::DoNotOptimize(screen.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderFrame);

void BM_RenderFrameAfterAPaletteLoad(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.dac[0] ^= 1;
        update_colour_table(screen.table, screen.dac);
        render_graphics_rows_packed(screen.frame.data(), screen.table, 0, 200, screen.pixels.data(), 320);
        benchmark::DoNotOptimize(screen.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderFrameAfterAPaletteLoad);

void BM_RenderScrollerBand(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        render_graphics_rows_packed(screen.frame.data(), screen.table, 1, 8, screen.pixels.data(), 320);
        benchmark::DoNotOptimize(screen.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderScrollerBand);

// The whole page in three bytes a pixel, as the player's shots are drawn.
void BM_RenderFrameRgb(benchmark::State& state) {
    Screen screen;
    std::vector<uint8_t> rgb(64000 * 3);
    for (auto _ : state) {
        render_graphics_page(screen.frame.data(), screen.dac, rgb.data());
        benchmark::DoNotOptimize(rgb.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderFrameRgb);

}  // namespace
