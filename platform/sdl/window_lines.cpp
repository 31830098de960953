#include "platform/sdl/window_lines.h"

#include <cstring>

namespace {

// SDL's fixed point: 16 bits of fraction, of which the filter keeps 7.
constexpr int FractionBits = 16;
constexpr int64_t FixedOne = int64_t{1} << FractionBits;
constexpr int WeightBits = 7;
constexpr int WeightOne = 1 << WeightBits;
constexpr int MostLines = 0xFFFF;

// The page row nearest neighbour scaling from `from` lines to `to` puts on
// line `line`: sampled at the line's centre.
int nearest_row(int from, int to, int line) {
    const uint64_t step = (uint64_t(from) << FractionBits) / uint64_t(to);
    return static_cast<int>((step / 2 + uint64_t(line) * step) >> FractionBits);
}

// Linear filtering from `from` lines to `to`: the upper line and the weight
// of the one below for line `line`, the line's centre mapped back with
// the rounding of SDL's scaler; lines beyond the edges take the edge line.
void linear_taps(int from, int to, int line, int& upper, int& below, int& weight) {
    const int64_t step = (int64_t(from) << FractionBits) / to;
    const int64_t start = ((step * (FixedOne / 2) + 0x8000) >> FractionBits) - FixedOne / 2;
    const int64_t at = start + step * line;
    if (at < 0) {
        upper = below = 0;
        weight = 0;
        return;
    }
    upper = static_cast<int>(at >> FractionBits);
    if (upper > from - 2) {
        upper = below = from - 1;
        weight = 0;
        return;
    }
    below = upper + 1;
    weight = static_cast<int>((at >> (FractionBits - WeightBits)) & (WeightOne - 1));
}

// Each byte of a pixel: (first x (128 - weight) + second x weight) / 128.
uint32_t blend(uint32_t first, uint32_t second, uint32_t weight) {
    constexpr uint32_t Even = 0x00FF00FF;
    const uint32_t keep = WeightOne - weight;
    const uint32_t even = (((first & Even) * keep + (second & Even) * weight) >> WeightBits) & Even;
    const uint32_t odd = ((((first >> 8) & Even) * keep + ((second >> 8) & Even) * weight) >> WeightBits) & Even;
    return even | (odd << 8);
}

void repeat_row(const uint32_t* row, int page_width, int repeat, uint32_t* out) {
    for (int x = 0; x < page_width; ++x)
        for (int i = 0; i < repeat; ++i) *out++ = row[x];
}

}  // namespace

bool plan_window_lines(WindowLines& lines, int page_width, int page_height, int width, int height) {
    if (page_width <= 0 || page_height <= 0 || width <= 0 || height <= 0 || width % page_width != 0 ||
        height > MostLines)
        return false;
    const int multiple = (height + page_height - 1) / page_height;
    const int upscaled = page_height * multiple;
    if (upscaled > MostLines) return false;
    lines.page_width = page_width;
    lines.page_height = page_height;
    lines.width = width;
    lines.height = height;
    lines.repeat = width / page_width;
    lines.taps.resize(static_cast<size_t>(height));
    for (int line = 0; line < height; ++line) {
        LineTaps& taps = lines.taps[static_cast<size_t>(line)];
        if (upscaled == height) {  // whole multiples: nearest neighbour alone
            taps.first = taps.second = static_cast<uint16_t>(nearest_row(page_height, height, line));
            taps.weight = 0;
            continue;
        }
        int upper, below, weight;
        linear_taps(upscaled, height, line, upper, below, weight);
        taps.first = static_cast<uint16_t>(nearest_row(page_height, upscaled, upper));
        taps.second = static_cast<uint16_t>(nearest_row(page_height, upscaled, below));
        taps.weight = static_cast<uint8_t>(taps.first == taps.second ? 0 : weight);
    }
    return true;
}

void lines_showing_rows(const WindowLines& lines, int first_row, int row_count, int& from, int& to) {
    const int last_row = first_row + row_count - 1;
    from = lines.height;
    to = 0;
    for (int line = 0; line < lines.height; ++line) {
        const LineTaps& taps = lines.taps[static_cast<size_t>(line)];
        const bool shows = (taps.first >= first_row && taps.first <= last_row) ||
                           (taps.weight && taps.second >= first_row && taps.second <= last_row);
        if (!shows) continue;
        if (line < from) from = line;
        to = line + 1;
    }
    if (to < from) from = to = 0;
}

void draw_window_lines(const WindowLines& lines, const uint32_t* page, int page_pitch, int from, int to, uint8_t* out,
                       int out_pitch) {
    std::vector<uint32_t> blended(static_cast<size_t>(lines.page_width));
    const uint8_t* previous = nullptr;
    const LineTaps* previous_taps = nullptr;
    for (int line = from; line < to; ++line, out += out_pitch) {
        const LineTaps& taps = lines.taps[static_cast<size_t>(line)];
        auto* target = reinterpret_cast<uint32_t*>(out);
        // Lines of the same taps are the same line.
        if (previous && previous_taps->first == taps.first && previous_taps->second == taps.second &&
            previous_taps->weight == taps.weight) {
            std::memcpy(out, previous, size_t(lines.width) * 4);
            continue;
        }
        const uint32_t* first = page + size_t(taps.first) * size_t(page_pitch);
        if (taps.weight == 0) {
            repeat_row(first, lines.page_width, lines.repeat, target);
        } else {
            const uint32_t* second = page + size_t(taps.second) * size_t(page_pitch);
            for (int x = 0; x < lines.page_width; ++x) blended[size_t(x)] = blend(first[x], second[x], taps.weight);
            repeat_row(blended.data(), lines.page_width, lines.repeat, target);
        }
        previous = out;
        previous_taps = &taps;
    }
}
