// SPDX-License-Identifier: MIT
/* Loaded into the window program (LD_PRELOAD) by bench/pace.sh: for every
 * upload to a 320x200 texture that covers screen row 4, writes a line
 * "MS LEFT" to $PROBE_OUT, where MS is the time in milliseconds on the
 * monotonic clock and LEFT the leftmost column of row 4 in the scroller's
 * yellow (red and green equal and lit, no blue), or -1. Built by pace.sh;
 * not part of the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Texture SDL_Texture;
typedef struct {
    int x, y, w, h;
} SDL_Rect;

/* SDL_PIXELFORMAT_RGB24 and the two 32-bit formats with the byte order
 * blue, green, red in memory on a little-endian machine. */
#define FORMAT_RGB24 0x17101803u
#define FORMAT_ARGB8888 0x16362004u
#define FORMAT_RGB888 0x16161804u

static FILE* out;

__attribute__((constructor)) static void open_probe(void) {
    const char* path = getenv("PROBE_OUT");
    out = path ? fopen(path, "a") : NULL; /* appends, so that the file can be emptied meanwhile */
}

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int yellow(int r, int g, int b) { return r == g && r > 0 && b == 0; }

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    static int (*next)(SDL_Texture*, const SDL_Rect*, const void*, int);
    static int (*query)(SDL_Texture*, uint32_t*, int*, int*, int*);
    if (!next) next = (int (*)(SDL_Texture*, const SDL_Rect*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateTexture");
    if (!query) query = (int (*)(SDL_Texture*, uint32_t*, int*, int*, int*))dlsym(RTLD_NEXT, "SDL_QueryTexture");
    uint32_t format = 0;
    int access = 0, w = 0, h = 0;
    if (out && query && query(texture, &format, &access, &w, &h) == 0 && w == 320 && h == 200) {
        SDL_Rect all = {0, 0, 320, 200};
        const SDL_Rect* r = rect ? rect : &all;
        const int row = 4, bytes = format == FORMAT_RGB24 ? 3 : 4;
        if (r->y <= row && row < r->y + r->h && r->x == 0 && r->w == 320) {
            const uint8_t* line = (const uint8_t*)pixels + (long)(row - r->y) * pitch;
            int left = -1;
            for (int x = 0; x < 320 && left < 0; ++x) {
                const uint8_t* p = line + x * bytes;
                int red = bytes == 3 ? p[0] : p[2], green = p[1], blue = bytes == 3 ? p[2] : p[0];
                if (yellow(red, green, blue)) left = x;
            }
            fprintf(out, "%.3f %d\n", now_ms(), left);
            fflush(out);
        }
    }
    return next(texture, rect, pixels, pitch);
}
