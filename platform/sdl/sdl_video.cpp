// The window: the graphics page or the text page, drawn through the DAC and
// shown at 4:3 in the largest whole multiple of 320x240 that fits, paced by
// the 70 Hz retrace of a monotonic clock.
#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/common/screen_render.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/vga_font.h"

namespace sdl {

Machine machine;

namespace {


// What the last frame showed, to present only on a change.
struct Shown {
    bool valid = false;
    uint8_t mode = 0;
    uint8_t frame[64000];
    uint8_t text[4000];
    uint8_t dac[768];
    uint8_t cursor_column = 0, cursor_row = 0, cursor_start = 0, cursor_end = 0;
    bool blink_visible = true, cursor_visible = true;
    int output_width = 0, output_height = 0;
    uint64_t retrace = ~uint64_t{0};  // the retrace period of the last frame
    uint64_t checked = ~uint64_t{0};  // the retrace period of the last look for changes
};
Shown shown;
ColourTable colours;
uint8_t pixels[640 * 400 * 3];

SDL_Rect picture_rectangle(int width, int height) {
    int scale = std::min(width / 320, height / 240);
    SDL_Rect rectangle;
    if (scale >= 1) {
        rectangle.w = 320 * scale;
        rectangle.h = 240 * scale;
    } else if (width * 3 <= height * 4) {
        rectangle.w = width;
        rectangle.h = width * 3 / 4;
    } else {
        rectangle.h = height;
        rectangle.w = height * 4 / 3;
    }
    rectangle.x = (width - rectangle.w) / 2;
    rectangle.y = (height - rectangle.h) / 2;
    return rectangle;
}

// The VGA blinks characters every 16 retraces and the cursor every 8.
bool blink_phase(uint64_t retrace) { return (retrace / 16) % 2 == 0; }
bool cursor_phase(uint64_t retrace) { return (retrace / 8) % 2 == 0; }

bool text_blinks() {
    for (int i = 0; i < 2000; ++i)
        if (machine.video.text[i * 2 + 1] & 0x80) return true;
    return false;
}

}  // namespace

uint64_t retrace_number(Clock::time_point when) {
    double seconds = std::chrono::duration<double>(when - machine.started).count();
    return seconds <= 0 ? 0 : static_cast<uint64_t>(seconds * RetracesPerSecond);
}

Clock::time_point retrace_time(uint64_t number) {
    auto offset = std::chrono::duration<double>(static_cast<double>(number) / RetracesPerSecond);
    return machine.started + std::chrono::duration_cast<Clock::duration>(offset);
}

uint64_t clock_us() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - machine.started).count());
}

void sleep_until(Clock::time_point when) {
    machine.idle_polls = 0;
    while (!machine.closed) {
        pump_events();
        auto now = Clock::now();
        if (now >= when) return;
        auto left = when - now;
        std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(2)));
        present_if_changed();
    }
}

bool open_window() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A 320x200 picture scaled up costs least in SDL's own software renderer;
    // where no GPU is used, the GL path draws every frame on the processor as
    // well. The environment (SDL_RENDER_DRIVER ...) still decides when set.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (!requested && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    // Without a display SDL falls back to drawing into memory, where no
    // reader would see the magazine; only an explicit request gets that.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(requested && std::strcmp(requested, driver) == 0)) {
        SDL_SetError("no X11 or Wayland display is set");
        return false;
    }
    int scale = 3;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = std::min(usable.w * 9 / 10 / 320, usable.h * 9 / 10 / 240);
        scale = std::max(1, std::min(scale, 4));
    }
    machine.window = SDL_CreateWindow("Digital Release Review '93 - Issue #6", SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, 320 * scale, 240 * scale,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!machine.window) return false;
    machine.renderer = SDL_CreateRenderer(machine.window, -1, SDL_RENDERER_ACCELERATED);
    if (!machine.renderer) machine.renderer = SDL_CreateRenderer(machine.window, -1, SDL_RENDERER_SOFTWARE);
    if (!machine.renderer) return false;
    machine.graphics_texture =
        SDL_CreateTexture(machine.renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, 320, 200);
    machine.text_texture =
        SDL_CreateTexture(machine.renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, 640, 400);
    if (!machine.graphics_texture || !machine.text_texture) return false;
    machine.started = Clock::now();
    clear_text_cells(machine.video.text);
    load_default_text_dac(machine.video.dac);
    present_if_changed();
    return true;
}

void close_window() {
    if (machine.window) SDL_HideWindow(machine.window);
}

void present_if_changed() {
    if (!machine.renderer || machine.closed) return;
    uint64_t retrace = retrace_number(Clock::now());
    // One look for changes per retrace period is enough: nothing is shown
    // faster than the screen refreshes.
    if (shown.valid && (shown.retrace == retrace || shown.checked == retrace)) return;
    shown.checked = retrace;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(machine.renderer, &width, &height);
    bool text = machine.video.mode != GraphicsMode;
    bool blink = text_blinks() ? blink_phase(retrace) : true;
    bool cursor = cursor_phase(retrace);
    bool changed = !shown.valid || shown.mode != machine.video.mode || width != shown.output_width ||
                   height != shown.output_height || std::memcmp(shown.dac, machine.video.dac, 768) != 0;
    if (text) {
        changed = changed || std::memcmp(shown.text, machine.video.text, 4000) != 0 || blink != shown.blink_visible ||
                  cursor != shown.cursor_visible || shown.cursor_column != machine.video.cursor_column ||
                  shown.cursor_row != machine.video.cursor_row || shown.cursor_start != machine.video.cursor_start ||
                  shown.cursor_end != machine.video.cursor_end;
    } else {
        changed = changed || std::memcmp(shown.frame, machine.video.frame, 64000) != 0;
    }
    if (!changed) return;

    SDL_Texture* texture = text ? machine.text_texture : machine.graphics_texture;
    update_colour_table(colours, machine.video.dac);
    if (text) {
        TextView view{machine.video.text,         machine.video.dac,        machine.video.cursor_column, machine.video.cursor_row,
                      machine.video.cursor_start, machine.video.cursor_end, blink,                 cursor};
        render_text_rows(view, colours, 0, TextRows, pixels, TextPixelWidth * 3);
        SDL_UpdateTexture(texture, nullptr, pixels, TextPixelWidth * 3);
    } else {
        render_graphics_rows(machine.video.frame, colours, 0, GraphicsPixelHeight, pixels, GraphicsPixelWidth * 3);
        SDL_UpdateTexture(texture, nullptr, pixels, GraphicsPixelWidth * 3);
    }
    SDL_SetRenderDrawColor(machine.renderer, 0, 0, 0, 255);
    SDL_RenderClear(machine.renderer);
    SDL_Rect rectangle = picture_rectangle(width, height);
    SDL_RenderCopy(machine.renderer, texture, nullptr, &rectangle);
    SDL_RenderPresent(machine.renderer);

    shown.valid = true;
    shown.retrace = retrace;
    shown.mode = machine.video.mode;
    std::memcpy(shown.dac, machine.video.dac, 768);
    std::memcpy(shown.text, machine.video.text, 4000);
    std::memcpy(shown.frame, machine.video.frame, 64000);
    shown.blink_visible = blink;
    shown.cursor_visible = cursor;
    shown.cursor_column = machine.video.cursor_column;
    shown.cursor_row = machine.video.cursor_row;
    shown.cursor_start = machine.video.cursor_start;
    shown.cursor_end = machine.video.cursor_end;
    shown.output_width = width;
    shown.output_height = height;
}

}  // namespace sdl

using sdl::machine;

VideoPages& video_pages() { return machine.video; }

void wait_for_retrace() {
    if (machine.closed) return;
    sdl::sleep_until(sdl::retrace_time(sdl::retrace_number(sdl::Clock::now()) + 1));
    pace_retrace(machine.pace);
    sdl::present_if_changed();
}

void delay_ms(uint32_t milliseconds) {
    if (machine.closed) return;
    const uint64_t due = pace_delay(machine.pace, sdl::clock_us(), milliseconds);
    sdl::sleep_until(machine.started + std::chrono::microseconds(due));
}
