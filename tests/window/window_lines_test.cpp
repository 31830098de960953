// SPDX-License-Identifier: MIT
// The window's own sharp scaling gives the pixels SDL's software renderer
// draws for the same page, to the last bit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/picture_scale.h"
#include "platform/sdl/window_lines.h"

namespace {

// A page of every kind of neighbour: colours changing from row to row and
// column to column in all three channels.
std::vector<uint32_t> test_page(int width, int height) {
    std::vector<uint32_t> page(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t red = (x * 37 + y * 11) & 0xFF, green = (y * 53 + x / 3) & 0xFF, blue = (x ^ y) * 29 & 0xFF;
            page[size_t(y) * size_t(width) + size_t(x)] = 0xFF000000 | red << 16 | green << 8 | blue;
        }
    return page;
}

// What SDL's software renderer shows of the page in an output of
// width x height: the picture's pixels, row by row.
std::vector<uint32_t> drawn_by_sdl(const std::vector<uint32_t>& page, int page_width, int page_height, int width,
                                   int height, SDL_Rect& picture) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, page_width, page_height);
    SDL_UpdateTexture(texture, nullptr, page.data(), page_width * 4);
    PictureScaler scaler;
    EXPECT_TRUE(draw_picture(renderer, scaler, texture, page_width, page_height, ScaleMode::Sharp, width, height));
    SDL_RenderPresent(renderer);
    picture = picture_rectangle(ScaleMode::Sharp, width, height);
    std::vector<uint32_t> pixels;
    for (int y = picture.y; y < picture.y + picture.h; ++y)
        for (int x = picture.x; x < picture.x + picture.w; ++x)
            pixels.push_back(static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF);
    release_scaler(scaler);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

TEST(WindowLines, AreTheLinesSdlDrawsForSharpScaling) {
    struct Case {
        int page_width, page_height, width, height;
    };
    const Case cases[] = {
        {320, 200, 960, 720},    // the window as it opens on a 1080p screen
        {320, 200, 640, 480},    // on a small screen
        {320, 200, 1280, 960},   // on a larger one
        {320, 200, 1600, 1200},  // whole multiples both ways: nearest neighbour alone
        {320, 200, 1920, 1080},  // full screen at 1080p: blended columns too
        {320, 200, 1000, 1000},  // a window of any size
        {320, 200, 333, 250},    // smaller than a whole multiple across
        {640, 400, 1280, 960},   // the text page
        {640, 400, 960, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " from " +
                     std::to_string(c.page_width));
        const std::vector<uint32_t> page = test_page(c.page_width, c.page_height);
        SDL_Rect picture;
        const std::vector<uint32_t> expected =
            drawn_by_sdl(page, c.page_width, c.page_height, c.width, c.height, picture);
        WindowLines lines;
        ASSERT_TRUE(plan_window_lines(lines, c.page_width, c.page_height, picture.w, picture.h));
        std::vector<uint32_t> got(size_t(picture.w) * size_t(picture.h));
        draw_window_lines(lines, page.data(), c.page_width, 0, picture.h, reinterpret_cast<uint8_t*>(got.data()),
                          picture.w * 4);
        int differing = 0, first_line = -1;
        for (size_t i = 0; i < got.size(); ++i) {
            if ((got[i] & 0xFFFFFF) == expected[i]) continue;
            if (first_line < 0) first_line = static_cast<int>(i / size_t(picture.w));
            ++differing;
        }
        EXPECT_EQ(differing, 0) << "first at window line " << first_line;
    }
}

// The lines a band of rows reaches are the lines that change when only
// those rows change, and no more.
TEST(WindowLines, ABandReachesTheLinesThatShowIt) {
    struct Case {
        int width, height, first_row, row_count;
    };
    const Case cases[] = {
        {960, 720, 1, 8}, {960, 720, 0, 1}, {960, 720, 199, 1}, {1280, 960, 97, 23}, {1600, 1200, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " rows " + std::to_string(c.first_row));
        std::vector<uint32_t> before = test_page(320, 200), after = before;
        for (int y = c.first_row; y < c.first_row + c.row_count; ++y)
            for (int x = 0; x < 320; ++x) after[size_t(y) * 320 + size_t(x)] ^= 0x00808080;
        WindowLines lines;
        ASSERT_TRUE(plan_window_lines(lines, 320, 200, c.width, c.height));
        std::vector<uint32_t> old_lines(size_t(c.width) * size_t(c.height)), new_lines = old_lines;
        draw_window_lines(lines, before.data(), 320, 0, c.height, reinterpret_cast<uint8_t*>(old_lines.data()),
                          c.width * 4);
        draw_window_lines(lines, after.data(), 320, 0, c.height, reinterpret_cast<uint8_t*>(new_lines.data()),
                          c.width * 4);
        int changed_from = c.height, changed_to = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (old_lines[size_t(y) * size_t(c.width) + size_t(x)] !=
                    new_lines[size_t(y) * size_t(c.width) + size_t(x)]) {
                    changed_from = std::min(changed_from, y);
                    changed_to = std::max(changed_to, y + 1);
                }
        int from, to;
        lines_showing_rows(lines, c.first_row, c.row_count, from, to);
        EXPECT_EQ(from, changed_from);
        EXPECT_EQ(to, changed_to);
    }
}

}  // namespace
