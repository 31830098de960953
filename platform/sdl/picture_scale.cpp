// SPDX-License-Identifier: MIT
#include "platform/sdl/picture_scale.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

// Works out where the picture sits in the window, draws it there and maps window points back to
// the page. All of these take their geometry from picture_rectangle, so a click is measured
// against the same rectangle that is drawn. A whole draw in the Sharp mode may leave an enlarged
// copy of the page in the scaler; a later draw of changed rows patches that copy and accepts it
// only for the same page and size.
constexpr int AspectWidth = 4, AspectHeight = 3;
constexpr int IntegerUnitWidth = 320, IntegerUnitHeight = 240;

// Cross-multiplying finds the limiting side without fractions: 1000x600 is too wide (3000 > 2400)
// and gives 800x600, while 600x800 gives 600x450.
SDL_Rect fitted_4_3(int width, int height) {
    SDL_Rect rectangle{0, 0, width, height};
    if (width * AspectHeight <= height * AspectWidth) rectangle.h = width * AspectHeight / AspectWidth;
    else rectangle.w = height * AspectWidth / AspectHeight;
    return rectangle;
}

// Rounds the division up: a target of 480 from 200 rows gives 3. The result is at least 1 even for
// an empty target; source must not be zero.
int multiple_at_or_above(int target, int source) { return std::max(1, (target + source - 1) / source); }

// The target texture of the upscaled page, made again only when its size changes.
SDL_Texture* upscaled_texture(SDL_Renderer* renderer, PictureScaler& scaler, int width, int height) {
    if (scaler.upscaled && scaler.width == width && scaler.height == height) return scaler.upscaled;
    // This also clears the noted page, so a new texture is not taken to hold one, and a failed
    // creation leaves the scaler empty.
    release_scaler(scaler);
    scaler.upscaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaler.upscaled) return nullptr;
    SDL_SetTextureScaleMode(scaler.upscaled, SDL_ScaleModeLinear);
    scaler.width = width;
    scaler.height = height;
    return scaler.upscaled;
}

}  // namespace

SDL_Rect picture_rectangle(ScaleMode mode, int width, int height) {
    SDL_Rect rectangle = fitted_4_3(width, height);
    if (mode == ScaleMode::Integer) {
        // The tighter side decides: 1920x1080 allows 6 and 4, so the picture is 1280x960. An
        // output too small for one unit gives 0 and keeps the fitted rectangle.
        int scale = std::min(width / IntegerUnitWidth, height / IntegerUnitHeight);
        if (scale >= 1) rectangle = {0, 0, IntegerUnitWidth * scale, IntegerUnitHeight * scale};
    }
    rectangle.x = (width - rectangle.w) / 2;
    rectangle.y = (height - rectangle.h) / 2;
    return rectangle;
}

bool page_position(ScaleMode mode, int width, int height, int x, int y, int page_width, int page_height, int& page_x,
                   int& page_y) {
    const SDL_Rect rectangle = picture_rectangle(mode, width, height);
    // The right and bottom edges lie outside, which keeps the results below the page's size. An
    // empty rectangle also ends here, before the divisions.
    if (x < rectangle.x || y < rectangle.y || x >= rectangle.x + rectangle.w || y >= rectangle.y + rectangle.h)
        return false;
    page_x = static_cast<int>(int64_t{x - rectangle.x} * page_width / rectangle.w);
    page_y = static_cast<int>(int64_t{y - rectangle.y} * page_height / rectangle.h);
    return true;
}

bool draw_picture(SDL_Renderer* renderer, PictureScaler& scaler, SDL_Texture* page, int source_width, int source_height,
                  ScaleMode mode, int width, int height) {
    const SDL_Rect rectangle = picture_rectangle(mode, width, height);
    SDL_SetTextureScaleMode(page, SDL_ScaleModeNearest);
    SDL_Texture* drawn = page;
    if (mode == ScaleMode::Sharp && SDL_RenderTargetSupported(renderer)) {
        // A 640x400 page in a 1440x1080 rectangle takes 3 both ways, giving 1920x1200.
        const int upscaled_width = source_width * multiple_at_or_above(rectangle.w, source_width);
        const int upscaled_height = source_height * multiple_at_or_above(rectangle.h, source_height);
        // A window of exact multiples needs no second step.
        if (upscaled_width != rectangle.w || upscaled_height != rectangle.h) {
            drawn = upscaled_texture(renderer, scaler, upscaled_width, upscaled_height);
            if (!drawn || SDL_SetRenderTarget(renderer, drawn) != 0) return false;
            SDL_RenderCopy(renderer, page, nullptr, nullptr);
            // The window must be the target again before the clear and the final copy.
            SDL_SetRenderTarget(renderer, nullptr);
            scaler.page = page;
        }
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return SDL_RenderCopy(renderer, drawn, nullptr, &rectangle) == 0;
}

bool draw_picture_rows(SDL_Renderer* renderer, PictureScaler& scaler, SDL_Texture* page, int source_width,
                       int source_height, int width, int height, int first_row, int row_count, SDL_Rect& drawn) {
    const SDL_Rect rectangle = picture_rectangle(ScaleMode::Sharp, width, height);
    const int row_multiple = multiple_at_or_above(rectangle.h, source_height);
    const int upscaled_width = source_width * multiple_at_or_above(rectangle.w, source_width);
    const int upscaled_height = source_height * row_multiple;
    // Only the changed rows are copied below, so the texture must already hold the rest of this
    // page at this size.
    if (!scaler.upscaled || scaler.page != page || scaler.width != upscaled_width || scaler.height != upscaled_height)
        return false;
    // Bands of upscaled lines and window lines in the ratio of the whole
    // picture, so that the band is filtered exactly as the whole is: p
    // upscaled lines give q window lines. Scaling down, the filter of a
    // band's edge line reads only lines of the band.
    const int divisor = std::gcd(upscaled_height, rectangle.h);
    // From 1200 upscaled lines to 1080 the divisor is 120, so p is 10 and q is 9.
    const int p = upscaled_height / divisor, q = rectangle.h / divisor;
    if (p < q) return false;
    const int changed_from = first_row * row_multiple, changed_to = (first_row + row_count) * row_multiple;
    // The window lines whose filter reads a changed line, one more each side.
    const int out_from = std::max(0, static_cast<int>(int64_t{changed_from} * q / p) - 1);
    const int out_to = std::min(rectangle.h, static_cast<int>((int64_t{changed_to} * q + p - 1) / p) + 1);
    const int band_from = out_from / q, band_to = (out_to + q - 1) / q;

    SDL_SetTextureScaleMode(page, SDL_ScaleModeNearest);
    const SDL_Rect source_rows{0, first_row, source_width, row_count};
    const SDL_Rect upscaled_rows{0, changed_from, upscaled_width, changed_to - changed_from};
    if (SDL_SetRenderTarget(renderer, scaler.upscaled) != 0) return false;
    SDL_RenderCopy(renderer, page, &source_rows, &upscaled_rows);
    SDL_SetRenderTarget(renderer, nullptr);
    const SDL_Rect band{0, band_from * p, upscaled_width, (band_to - band_from) * p};
    drawn = {rectangle.x, rectangle.y + band_from * q, rectangle.w, (band_to - band_from) * q};
    // Without a clear, the output outside the band is left as it was.
    return SDL_RenderCopy(renderer, scaler.upscaled, &band, &drawn) == 0;
}

// Destroys the upscaled texture alone; the page is merely forgotten, as it belongs to the caller.
// A second call finds null and does nothing.
void release_scaler(PictureScaler& scaler) {
    if (scaler.upscaled) SDL_DestroyTexture(scaler.upscaled);
    scaler = PictureScaler{};
}
