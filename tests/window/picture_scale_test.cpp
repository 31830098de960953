// SPDX-License-Identifier: MIT
// The window's scaling drawn by SDL's software renderer into a 1920x1080
// surface, as a full screen at 1080p shows it: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/picture_scale.h"

namespace {

// Draws test pages through the picture scaler into an in-memory surface and compares the resulting
// pixels with known numbers. Screen owns the surface, the renderer that draws into it and the
// scaler's state. draw_page builds a page from a function of x and y, draws it and presents it,
// after which the pixels can be read back through Screen. lit_box and row_looks reduce those
// pixels to an outline and to per-row measurements that the tests compare. The placement and press
// tests call the scaler's arithmetic directly, without drawing.
constexpr int ScreenWidth = 1920, ScreenHeight = 1080;

// Holds raw pointers that the destructor frees, so pass it by reference: a copy would release the
// same surface and renderer twice.
struct Screen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    PictureScaler scaler;
    Screen(int width = ScreenWidth, int height = ScreenHeight) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        // Stays null when the surface could not be made, and the destructor accepts either pointer
        // being null.
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Screen() {
        // The order matters: the scaler goes while its renderer still exists, and the surface goes
        // last because the renderer draws into it.
        release_scaler(scaler);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // Brightness (0..255, the green channel) of an output pixel.
    int at(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than width * 4. ARGB8888 is a packed
        // 32-bit value, so on a little-endian machine its bytes lie as blue, green, red, alpha,
        // and offset 1 is green.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return row[x * 4 + 1];
    }
};

// A page of source_width x source_height, white where `white(x, y)`, drawn
// into the screen with the mode.
template <typename White>
void draw_page(Screen& screen, int source_width, int source_height, ScaleMode mode, White white) {
    SDL_Texture* page = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                          source_width, source_height);
    // A failed ASSERT returns from this function only; the calling test carries on with whatever
    // the screen holds.
    ASSERT_NE(page, nullptr) << SDL_GetError();
    std::vector<uint8_t> rgb(size_t(source_width) * source_height * 3);
    // Red, green and blue get the same value, which is why reading back the green channel alone is
    // enough.
    for (int y = 0; y < source_height; ++y)
        for (int x = 0; x < source_width; ++x)
            std::fill_n(&rgb[(size_t(y) * source_width + x) * 3], 3, white(x, y) ? 255 : 0);
    SDL_UpdateTexture(page, nullptr, rgb.data(), source_width * 3);
    ASSERT_TRUE(draw_picture(screen.renderer, screen.scaler, page, source_width, source_height, mode, screen.surface->w,
                             screen.surface->h))
        << SDL_GetError();
    // SDL may queue drawing commands; presenting carries them out, so the surface must not be read
    // before this.
    SDL_RenderPresent(screen.renderer);
    SDL_DestroyTexture(page);
}

// The lit part of the screen: first and last lit column of row y, first
// and last lit row of column x.
SDL_Rect lit_box(const Screen& screen) {
    // Starts inside out so that the first lit pixel sets both ends. A wholly dark screen keeps
    // these values and gives a negative size. The scans below skip by 7 along one axis, which
    // suits a solid lit rectangle but could miss thin or scattered marks.
    int left = screen.surface->w, right = -1, top = screen.surface->h, bottom = -1;
    for (int y = 0; y < screen.surface->h; y += 1)
        for (int x = 0; x < screen.surface->w; x += 7)
            if (screen.at(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    for (int x = 0; x < screen.surface->w; ++x)
        for (int y = 0; y < screen.surface->h; y += 7)
            if (screen.at(x, y)) left = std::min(left, x), right = std::max(right, x);
    return {left, top, right - left + 1, bottom - top + 1};
}

class PictureScale : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_SetMainReady(); }
};

TEST_F(PictureScale, FillsTheScreenAt4To3OrByWholeMultiples) {
    struct Case {
        ScaleMode mode;
        int source_width, source_height;
        SDL_Rect expected;
    };
    // At 4:3, 1080 lines allow 1080 * 4 / 3 = 1440 columns, leaving (1920 - 1440) / 2 = 240 on
    // each side. In Integer mode 4 * 320 = 1280 columns go with 1280 * 3 / 4 = 960 lines, leaving
    // 320 and 60. The 640x400 page fills the same boxes.
    const Case cases[] = {
        {ScaleMode::Sharp, 320, 200, {240, 0, 1440, 1080}},
        {ScaleMode::Sharp, 640, 400, {240, 0, 1440, 1080}},
        {ScaleMode::Integer, 320, 200, {320, 60, 1280, 960}},
        {ScaleMode::Integer, 640, 400, {320, 60, 1280, 960}},
    };
    for (const Case& c : cases) {
        Screen screen;
        ASSERT_NE(screen.renderer, nullptr) << SDL_GetError();
        draw_page(screen, c.source_width, c.source_height, c.mode, [](int, int) { return true; });
        SDL_Rect lit = lit_box(screen);
        EXPECT_EQ(lit.x, c.expected.x) << c.source_width;
        EXPECT_EQ(lit.y, c.expected.y) << c.source_width;
        EXPECT_EQ(lit.w, c.expected.w) << c.source_width;
        EXPECT_EQ(lit.h, c.expected.h) << c.source_width;
    }
}

TEST_F(PictureScale, PlacesThePictureInAnyWindow) {
    struct Case {
        ScaleMode mode;
        int width, height;
        SDL_Rect expected;
    };
    // A 1000x1000 window is limited by its width: 1000 * 3 / 4 = 750 lines, with (1000 - 750) / 2
    // = 125 above. Integer fits 3 * 320 = 960 columns there, hence 720 lines. For 300x200 the
    // height limits: 200 * 4 / 3 is cut to 266, and 34 spare columns give 17 on the left.
    const Case cases[] = {
        {ScaleMode::Sharp, 1280, 960, {0, 0, 1280, 960}},    {ScaleMode::Sharp, 1000, 1000, {0, 125, 1000, 750}},
        {ScaleMode::Sharp, 300, 200, {0 + 17, 0, 266, 200}}, {ScaleMode::Integer, 1000, 1000, {20, 140, 960, 720}},
        {ScaleMode::Integer, 300, 200, {17, 0, 266, 200}},  // smaller than one multiple: fitted
    };
    for (const Case& c : cases) {
        SDL_Rect got = picture_rectangle(c.mode, c.width, c.height);
        EXPECT_EQ(got.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(got.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(got.w, c.expected.w) << c.width << "x" << c.height;
        EXPECT_EQ(got.h, c.expected.h) << c.width << "x" << c.height;
    }
}

// Each source row lit alone (eight rows apart, so that their blends never
// meet): its weight on the screen is its summed brightness down one column,
// in screen rows; its edge is the number of partly lit screen rows.
struct RowLook {
    double weight;
    int blended;
};
std::vector<RowLook> row_looks(ScaleMode mode) {
    std::vector<RowLook> looks(200);
    // Each phase lights 25 rows, so the eight phases together fill all 200 entries exactly once.
    for (int phase = 0; phase < 8; ++phase) {
        Screen screen;
        draw_page(screen, 320, 200, mode, [phase](int, int y) { return y % 8 == phase; });
        const SDL_Rect picture = picture_rectangle(mode, ScreenWidth, ScreenHeight);
        // The page does not vary with x, so one column inside the picture stands for the whole
        // row.
        const int column = picture.x + picture.w / 2 + 1;
        for (int row = phase; row < 200; row += 8) {
            // The screen rows nearer this source row than its lit neighbours.
            const double pitch = double(picture.h) / 200;
            // The window runs from four rows above to four rows below, clamped to the picture. For
            // row 8 at a pitch of 5.4 it covers screen rows 21 to 69, while the lit neighbours,
            // rows 0 and 16, end near 5.4 and begin near 86.4.
            const int from = std::max(picture.y, int(picture.y + (row - 4) * pitch));
            const int to = std::min(picture.y + picture.h, int(picture.y + (row + 5) * pitch));
            RowLook look{0, 0};
            for (int y = from; y < to; ++y) {
                const int value = screen.at(column, y);
                // A fully lit screen row adds exactly 1 and a half-lit one about 0.5, so blending
                // at an edge does not distort the measured size.
                look.weight += value / 255.0;
                if (value > 0 && value < 255) ++look.blended;
            }
            looks[row] = look;
        }
    }
    return looks;
}

TEST_F(PictureScale, SharpDrawsEveryRowTheSameSizeWithCrispEdges) {
    const std::vector<RowLook> looks = row_looks(ScaleMode::Sharp);
    double lightest = 1e9, heaviest = 0;
    int most_blended = 0;
    for (const RowLook& look : looks) {
        lightest = std::min(lightest, look.weight);
        heaviest = std::max(heaviest, look.weight);
        most_blended = std::max(most_blended, look.blended);
    }
    // 1080 / 200 = 5.4. With the spread limited below, this bounds the heaviest row as well.
    EXPECT_NEAR(lightest, 5.4, 0.5) << "1080 screen rows for 200 source rows";
    // Nearest neighbour alone would draw rows of 5 and 6 screen rows.
    EXPECT_LE(heaviest - lightest, 0.25) << "every row the same size, well within a screen row";
    EXPECT_LE(most_blended, 2) << "a blended screen row at each edge at most";
}

TEST_F(PictureScale, IntegerDrawsRowsInWholeScreenRows) {
    for (const RowLook& look : row_looks(ScaleMode::Integer)) {
        EXPECT_EQ(look.blended, 0) << "nearest neighbour only";
        // 960 / 200 = 4.8, which nearest neighbour can only show as 4 or 5 whole rows. Comparing
        // doubles exactly works because unblended rows add whole ones.
        EXPECT_TRUE(look.weight == 4 || look.weight == 5) << look.weight << ": 960 rows for 200";
    }
}

}  // namespace

namespace {

// A band of changed rows drawn alone gives the screen a whole draw gives.
TEST(PictureScaleBands, ABandDrawnAloneMatchesTheWholeDraw) {
    struct Case {
        int width, height, first_row, row_count;
    };
    const Case cases[] = {
        {1920, 1080, 1, 8},                       // the scroller's rows at 1080p
        {1920, 1080, 97, 23}, {1280, 960, 1, 8},  // the first window on a 1080p screen
        {1280, 960, 190, 10},                     // the last rows
        {1024, 768, 0, 200},
    };
    auto before = [](int x, int y) { return (x / 3 + y) % 5 == 0; };
    // Adds white pixels to the first pattern and removes none; the two pages differ only inside
    // the band, through the function below.
    auto after = [](int x, int y) { return (x / 3 + y) % 5 == 0 || (x + y / 2) % 7 == 0; };
    for (const Case& c : cases) {
        auto changed = [&](int x, int y) {
            return y >= c.first_row && y < c.first_row + c.row_count ? after(x, y) : before(x, y);
        };
        Screen whole(c.width, c.height), banded(c.width, c.height);
        draw_page(whole, 320, 200, ScaleMode::Sharp, changed);

        SDL_Texture* page =
            SDL_CreateTexture(banded.renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, 320, 200);
        std::vector<uint8_t> rgb(320 * 200 * 3);
        auto fill = [&](auto white) {
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x) std::fill_n(&rgb[(size_t(y) * 320 + x) * 3], 3, white(x, y) ? 255 : 0);
            SDL_UpdateTexture(page, nullptr, rgb.data(), 320 * 3);
        };
        fill(before);
        // Puts the old page on the whole surface first. The band draw relies on it: pixels it
        // leaves alone must already be right.
        ASSERT_TRUE(draw_picture(banded.renderer, banded.scaler, page, 320, 200, ScaleMode::Sharp, c.width, c.height));
        // Uploads the complete new page, though only the band differs from the old one.
        fill(changed);
        SDL_Rect drawn;
        ASSERT_TRUE(draw_picture_rows(banded.renderer, banded.scaler, page, 320, 200, c.width, c.height, c.first_row,
                                      c.row_count, drawn))
            << c.width << "x" << c.height;
        SDL_RenderPresent(banded.renderer);
        SDL_DestroyTexture(page);

        int worst = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) worst = std::max(worst, std::abs(whole.at(x, y) - banded.at(x, y)));
        // Allows a difference of 3 in 255 per pixel, so this is a near match rather than a
        // bit-exact one.
        EXPECT_LE(worst, 3) << c.width << "x" << c.height << " rows " << c.first_row << "+" << c.row_count;
        const SDL_Rect picture = picture_rectangle(ScaleMode::Sharp, c.width, c.height);
        // For 8 rows at 1080 lines the limit is 1080 * 12 / 200 + 2 * 1080 / 40 = 64 + 54 = 118
        // lines, far short of a full redraw.
        EXPECT_LE(drawn.h, picture.h * (c.row_count + 4) / 200 + 2 * picture.h / 40) << "only the band's lines";
    }
}

}  // namespace

namespace {

// A press in the window lands on the page where the picture shows it.
TEST(PictureScalePresses, FindTheirPlaceOnThePage) {
    struct Case {
        ScaleMode mode;
        int x, y;
        bool on_picture;
        int page_x, page_y;
    };
    // The Sharp picture covers columns 240 to 1679, so 239 and 1680 are the nearest misses. Its
    // last pixel maps to 1439 * 320 / 1440, cut to 319, and 1079 * 200 / 1080, cut to 199. In
    // Integer mode column 800 gives (800 - 320) / 4 = 120.
    const Case cases[] = {
        {ScaleMode::Sharp, 240, 0, true, 0, 0},          {ScaleMode::Sharp, 1679, 1079, true, 319, 199},
        {ScaleMode::Sharp, 960, 540, true, 160, 100},    {ScaleMode::Sharp, 239, 540, false, 0, 0},  // the left bar
        {ScaleMode::Sharp, 1680, 540, false, 0, 0},                                                  // the right bar
        {ScaleMode::Integer, 320, 60, true, 0, 0},       {ScaleMode::Integer, 319, 500, false, 0, 0},
        {ScaleMode::Integer, 800, 1019, true, 120, 199},
    };
    for (const Case& c : cases) {
        // Neither is a valid page position, so outputs left unset on a hit would fail the
        // comparison.
        int x = -1, y = -1;
        const bool on = page_position(c.mode, 1920, 1080, c.x, c.y, 320, 200, x, y);
        EXPECT_EQ(on, c.on_picture) << c.x << "," << c.y;
        // The zeros listed for presses on the bars are placeholders and are not compared.
        if (on && c.on_picture) {
            EXPECT_EQ(x, c.page_x) << c.x << "," << c.y;
            EXPECT_EQ(y, c.page_y) << c.x << "," << c.y;
        }
    }
}

}  // namespace
