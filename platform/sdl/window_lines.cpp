// SPDX-License-Identifier: MIT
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

// The weights of a blend in both directions, as SDL's scaler keeps them:
// the rows' blend in full (16 bits a channel), then the columns', then
// the fraction dropped.
uint32_t blend_both(const uint32_t* first, const uint32_t* second, const LineTaps& row, const LineTaps& column) {
    const uint32_t row_keep = WeightOne - row.weight, column_keep = WeightOne - column.weight;
    uint32_t pixel = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        auto channel = [shift](uint32_t p) { return (p >> shift) & 0xFF; };
        const uint32_t left = channel(first[column.first]) * row_keep + channel(second[column.first]) * row.weight;
        const uint32_t right = channel(first[column.second]) * row_keep + channel(second[column.second]) * row.weight;
        pixel |= ((left * column_keep + right * column.weight) >> (2 * WeightBits)) << shift;
    }
    return pixel;
}

// The taps of window line or column `at` of `size`, from a page of `page_size`.
LineTaps axis_taps(int page_size, int size, int at) {
    const int upscaled = page_size * ((size + page_size - 1) / page_size);
    if (upscaled == size) {  // a whole multiple: nearest neighbour alone
        const auto row = static_cast<uint16_t>(nearest_row(page_size, size, at));
        return {row, row, 0};
    }
    int upper, below, weight;
    linear_taps(upscaled, size, at, upper, below, weight);
    const auto first = static_cast<uint16_t>(nearest_row(page_size, upscaled, upper));
    const auto second = static_cast<uint16_t>(nearest_row(page_size, upscaled, below));
    return {first, second, static_cast<uint8_t>(first == second ? 0 : weight)};
}

bool same_taps(const LineTaps& a, const LineTaps& b) {
    return a.first == b.first && a.second == b.second && a.weight == b.weight;
}

}  // namespace

bool plan_window_lines(WindowLines& lines, int page_width, int page_height, int width, int height) {
    if (page_width <= 0 || page_height <= 0 || width <= 0 || height <= 0) return false;
    const int upscaled_width = page_width * ((width + page_width - 1) / page_width);
    const int upscaled_height = page_height * ((height + page_height - 1) / page_height);
    if (upscaled_width > MostLines || upscaled_height > MostLines) return false;
    lines.page_width = page_width;
    lines.page_height = page_height;
    lines.width = width;
    lines.height = height;
    lines.taps.resize(static_cast<size_t>(height));
    for (int line = 0; line < height; ++line)
        lines.taps[static_cast<size_t>(line)] = axis_taps(page_height, height, line);
    lines.columns.resize(static_cast<size_t>(width));
    lines.blended_columns.clear();
    for (int column = 0; column < width; ++column) {
        lines.columns[static_cast<size_t>(column)] = axis_taps(page_width, width, column);
        if (lines.columns[static_cast<size_t>(column)].weight)
            lines.blended_columns.push_back(static_cast<uint16_t>(column));
    }
    lines.row.resize(static_cast<size_t>(page_width));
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

void draw_window_lines(WindowLines& lines, const uint32_t* page, int page_pitch, int from, int to, uint8_t* out,
                       int out_pitch) {
    const uint8_t* previous = nullptr;
    const LineTaps* previous_taps = nullptr;
    for (int line = from; line < to; ++line, out += out_pitch) {
        const LineTaps& taps = lines.taps[static_cast<size_t>(line)];
        // Lines of the same taps are the same line.
        if (previous && same_taps(*previous_taps, taps)) {
            std::memcpy(out, previous, size_t(lines.width) * 4);
            continue;
        }
        const uint32_t* first = page + size_t(taps.first) * size_t(page_pitch);
        const uint32_t* second = page + size_t(taps.second) * size_t(page_pitch);
        // The rows' blend, then each window column its page column's pixel;
        // the columns that blend two are worked out apart.
        const uint32_t* row = first;
        if (taps.weight) {
            for (int x = 0; x < lines.page_width; ++x) lines.row[size_t(x)] = blend(first[x], second[x], taps.weight);
            row = lines.row.data();
        }
        auto* target = reinterpret_cast<uint32_t*>(out);
        for (int x = 0; x < lines.width; ++x) target[x] = row[lines.columns[size_t(x)].first];
        for (const uint16_t x : lines.blended_columns) target[x] = blend_both(first, second, taps, lines.columns[x]);
        previous = out;
        previous_taps = &taps;
    }
}
