// SPDX-License-Identifier: MIT
/* The bare cost of presenting 70 frames a second in a window like the
 * magazine's: the same size, renderer and streaming 320x200 texture, a new
 * frame uploaded and presented every 1/70 s for SECONDS (default 10).
 * Built and run by bench/run.sh; not part of the program. */
#include <SDL.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? atof(argv[1]) : 10.0;
    const int width = argc > 2 ? atoi(argv[2]) : 960, height = argc > 3 ? atoi(argv[3]) : 720;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("present floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, 320, 200) : NULL;
    if (!texture) return 1;
    static unsigned char pixels[320 * 200 * 3];
    const Uint64 frequency = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    for (long frame = 1;; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        memset(pixels, (int)(frame & 0xFF), sizeof pixels);
        SDL_UpdateTexture(texture, NULL, pixels, 320 * 3);
        SDL_RenderClear(renderer);
        SDL_Rect rectangle = {0, 0, width, width * 3 / 4 > height ? height : width * 3 / 4};
        SDL_RenderCopy(renderer, texture, NULL, &rectangle);
        SDL_RenderPresent(renderer);
        const Uint64 due = start + (Uint64)(frame * (double)frequency / 70.0);
        const Uint64 now = SDL_GetPerformanceCounter();
        if ((double)(now - start) / frequency >= seconds) break;
        if (due > now) {
            const double wait = (double)(due - now) / frequency;
            struct timespec pause = {(time_t)wait, (long)((wait - (time_t)wait) * 1e9)};
            nanosleep(&pause, NULL);
        }
    }
    SDL_Quit();
    return 0;
}
