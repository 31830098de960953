// SPDX-License-Identifier: MIT
/* Loaded into the window program (LD_PRELOAD) by bench/run.sh: writes one
 * line per presented frame to $PROBE_OUT, "MS KIND LIT", where MS is the
 * time since $PROBE_START_NS (CLOCK_REALTIME at launch), KIND is g for a
 * 320x200 graphics frame and t for a text frame, and LIT is 1 when any pixel
 * of the frame is not black. Built by run.sh; not part of the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Texture SDL_Texture;
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Rect SDL_Rect;

static FILE* out;
static long long start_ns;
static char kind = '?';
static int lit;

static long long now_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

__attribute__((constructor)) static void open_probe(void) {
    const char* path = getenv("PROBE_OUT");
    const char* start = getenv("PROBE_START_NS");
    out = path ? fopen(path, "w") : NULL;
    start_ns = start ? atoll(start) : now_ns();
}

/* The window sends only the rows that changed (rect), in 32-bit pixels. */
struct Rect {
    int x, y, w, h;
};
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    static int (*next)(SDL_Texture*, const SDL_Rect*, const void*, int);
    static int (*query)(SDL_Texture*, unsigned*, int*, int*, int*);
    if (!next) next = (int (*)(SDL_Texture*, const SDL_Rect*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateTexture");
    if (!query) query = (int (*)(SDL_Texture*, unsigned*, int*, int*, int*))dlsym(RTLD_NEXT, "SDL_QueryTexture");
    unsigned format = 0;
    int access = 0, width = 0, height = 0;
    if (query) query(texture, &format, &access, &width, &height);
    kind = width == 320 ? 'g' : 't';
    const int rows = rect ? ((const struct Rect*)rect)->h : height;
    const int bytes = rect ? ((const struct Rect*)rect)->w * 4 : pitch;
    const unsigned char* p = pixels;
    lit = 0;
    for (int y = 0; y < rows && !lit; ++y)
        for (int i = 0; i < bytes && !lit; ++i) lit = (i % 4 != 3) && p[(long)y * pitch + i] != 0;
    return next(texture, rect, pixels, pitch);
}

static void note_frame(void) {
    if (out) {
        fprintf(out, "%.3f %c %d\n", (now_ns() - start_ns) / 1e6, kind, lit);
        fflush(out);
    }
}

/* A whole frame goes out through the renderer, or, where the window draws
 * its picture into the window surface itself, straight from that surface. */
void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*next)(SDL_Renderer*);
    if (!next) next = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    next(renderer);
    note_frame();
}

typedef struct SDL_Window SDL_Window;
int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*next)(SDL_Window*);
    if (!next) next = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    const int result = next(window);
    note_frame();
    return result;
}
