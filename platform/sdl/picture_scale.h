// SPDX-License-Identifier: MIT
// How the picture fills the window. Both modes keep 4:3 and centre the
// picture between black bars. Sharp fills the window: the page is scaled up
// by nearest neighbour to the next whole multiple at or above the picture's
// size, then down to it with linear filtering, so that every source row and
// column is drawn the same size and edges stay crisp. Integer draws whole
// multiples of 320x240 only, as a fixed-frequency monitor would.
#pragma once
#include <SDL.h>

#include "platform/sdl/window_options.h"

// The picture's place in an output of width x height.
SDL_Rect picture_rectangle(ScaleMode mode, int width, int height);

// The place on a page of page_width x page_height under the output point
// (x, y); false when the point lies on the bars.
bool page_position(ScaleMode mode, int width, int height, int x, int y, int page_width, int page_height, int& page_x,
                   int& page_y);

// The render target sharp scaling draws through, kept between frames.
struct PictureScaler {
    SDL_Texture* upscaled = nullptr;
    int width = 0, height = 0;
    SDL_Texture* page = nullptr;  // the page the upscaled texture holds
};

// Draws the page texture (source_width x source_height, already updated)
// over a black output of width x height. False when the renderer failed.
bool draw_picture(SDL_Renderer* renderer, PictureScaler& scaler, SDL_Texture* page, int source_width, int source_height,
                  ScaleMode mode, int width, int height);
// Sharp scaling of the changed source rows alone, after a whole draw of the
// same page at the same size: the rows are upscaled again and the window
// lines they reach are filtered again. `drawn` is the part of the output
// drawn. False when the geometry allows no such band; then the whole
// picture is to be drawn.
bool draw_picture_rows(SDL_Renderer* renderer, PictureScaler& scaler, SDL_Texture* page, int source_width,
                       int source_height, int width, int height, int first_row, int row_count, SDL_Rect& drawn);
void release_scaler(PictureScaler& scaler);
