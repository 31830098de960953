#include "platform/sdl/picture_scale.h"

#include <algorithm>

namespace {

constexpr int AspectWidth = 4, AspectHeight = 3;
constexpr int IntegerUnitWidth = 320, IntegerUnitHeight = 240;

SDL_Rect fitted_4_3(int width, int height) {
    SDL_Rect rectangle{0, 0, width, height};
    if (width * AspectHeight <= height * AspectWidth) rectangle.h = width * AspectHeight / AspectWidth;
    else rectangle.w = height * AspectWidth / AspectHeight;
    return rectangle;
}

int multiple_at_or_above(int target, int source) { return std::max(1, (target + source - 1) / source); }

// The target texture of the upscaled page, made again only when its size changes.
SDL_Texture* upscaled_texture(SDL_Renderer* renderer, PictureScaler& scaler, int width, int height) {
    if (scaler.upscaled && scaler.width == width && scaler.height == height) return scaler.upscaled;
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
        int scale = std::min(width / IntegerUnitWidth, height / IntegerUnitHeight);
        if (scale >= 1) rectangle = {0, 0, IntegerUnitWidth * scale, IntegerUnitHeight * scale};
    }
    rectangle.x = (width - rectangle.w) / 2;
    rectangle.y = (height - rectangle.h) / 2;
    return rectangle;
}

bool draw_picture(SDL_Renderer* renderer, PictureScaler& scaler, SDL_Texture* page, int source_width,
                  int source_height, ScaleMode mode, int width, int height) {
    const SDL_Rect rectangle = picture_rectangle(mode, width, height);
    SDL_SetTextureScaleMode(page, SDL_ScaleModeNearest);
    SDL_Texture* drawn = page;
    if (mode == ScaleMode::Sharp && SDL_RenderTargetSupported(renderer)) {
        const int upscaled_width = source_width * multiple_at_or_above(rectangle.w, source_width);
        const int upscaled_height = source_height * multiple_at_or_above(rectangle.h, source_height);
        // A window of exact multiples needs no second step.
        if (upscaled_width != rectangle.w || upscaled_height != rectangle.h) {
            drawn = upscaled_texture(renderer, scaler, upscaled_width, upscaled_height);
            if (!drawn || SDL_SetRenderTarget(renderer, drawn) != 0) return false;
            SDL_RenderCopy(renderer, page, nullptr, nullptr);
            SDL_SetRenderTarget(renderer, nullptr);
        }
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return SDL_RenderCopy(renderer, drawn, nullptr, &rectangle) == 0;
}

void release_scaler(PictureScaler& scaler) {
    if (scaler.upscaled) SDL_DestroyTexture(scaler.upscaled);
    scaler = PictureScaler{};
}
