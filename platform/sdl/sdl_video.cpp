// SPDX-License-Identifier: MIT
// The window: the graphics page or the text page, drawn through the DAC and
// shown at 4:3 as the scaling mode places it, paced by the 70 Hz retrace of
// a monotonic clock.
#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/common/screen_changes.h"
#include "platform/common/screen_render.h"
#include "platform/platform.h"
#include "platform/sdl/picture_scale.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/sdl/window_lines.h"
#include "platform/vga_font.h"
#include "resources/resources.h"

extern const int WindowIconSize;
extern const uint8_t WindowIcon[];

namespace sdl {

Machine machine;

namespace {


// What the last frame showed, to present only what changed.
ShownScreen shown;
int shown_width = 0, shown_height = 0;    // the window's output size then
bool partial_presents = false;            // the software renderer: the window surface can be sent in parts
uint64_t shown_retrace = ~uint64_t{0};    // the retrace period of the last frame
uint64_t checked_retrace = ~uint64_t{0};  // the retrace period of the last look for changes
ColourTable colours;                      // the textures' pixels: 0xFFRRGGBB
uint32_t pixels[TextPixelWidth * TextPixelHeight];
PictureScaler scaler;      // sharp scaling's upscaled page
WindowLines window_lines;  // sharp scaling drawn straight into the window surface

bool blink_phase(uint64_t retrace) { return (retrace / BlinkRetraces) % 2 == 0; }
bool cursor_phase(uint64_t retrace) { return (retrace / CursorRetraces) % 2 == 0; }

bool text_blinks() {
    for (int i = 0; i < 2000; ++i)
        if (machine.video.text[i * 2 + 1] & 0x80) return true;
    return false;
}

// Rows of the picture whose scaled lines start and end on whole lines of
// the window: 5 rows of the graphics page (6 lines at each whole multiple
// of 320x240), 10 rows of the text page. A band is widened to such rows, so
// that it is scaled exactly as the whole picture is.
int exact_rows(int picture_height, const SDL_Rect& rectangle) {
    const int step = picture_height / 40;
    return rectangle.h % 40 == 0 ? step : 0;
}

// Sends the changed band alone: scaled into the window surface, and only
// that part of it to the screen.
bool present_band(SDL_Texture* texture, int picture_width, int picture_height, const SDL_Rect& rectangle,
                  const ScreenUpdate& update) {
    const int step = exact_rows(picture_height, rectangle);
    if (!partial_presents || step == 0) return false;
    const int first = update.first_row / step * step;
    const int end = (update.first_row + update.row_count + step - 1) / step * step;
    const SDL_Rect source{0, first, picture_width, end - first};
    const SDL_Rect target{rectangle.x, rectangle.y + first * rectangle.h / picture_height, rectangle.w,
                          (end - first) * rectangle.h / picture_height};
    if (SDL_RenderCopy(machine.renderer, texture, &source, &target) != 0 || SDL_RenderFlush(machine.renderer) != 0)
        return false;
    return SDL_UpdateWindowSurfaceRects(machine.window, &target, 1) == 0;
}

// The changed band under sharp scaling, sent alone.
bool present_sharp_band(SDL_Texture* texture, int picture_width, int picture_height, int width, int height,
                        const ScreenUpdate& update) {
    if (!partial_presents) return false;
    SDL_Rect drawn;
    if (!draw_picture_rows(machine.renderer, scaler, texture, picture_width, picture_height, width, height,
                           update.first_row, update.row_count, drawn) ||
        SDL_RenderFlush(machine.renderer) != 0)
        return false;
    return SDL_UpdateWindowSurfaceRects(machine.window, &drawn, 1) == 0;
}

bool surface_takes_our_pixels(const SDL_Surface* surface) {
    return surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

// Black around the picture.
void clear_bars(SDL_Surface* surface, const SDL_Rect& picture) {
    const SDL_Rect bars[] = {
        {0, 0, surface->w, picture.y},
        {0, picture.y + picture.h, surface->w, surface->h - picture.y - picture.h},
        {0, picture.y, picture.x, picture.h},
        {picture.x + picture.w, picture.y, surface->w - picture.x - picture.w, picture.h},
    };
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, 0);
}

// Where the software renderer draws into the window surface, a sharp
// picture is drawn there straight from the converted rows, one pass over
// the lines that show the changed rows, and only those lines go to the
// screen. False where that cannot be done; then SDL scales the picture.
bool present_lines(int picture_width, int picture_height, int width, int height, const ScreenUpdate& update) {
    if (!partial_presents || machine.options.scale != ScaleMode::Sharp) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(machine.window);
    if (!surface || surface->w != width || surface->h != height || !surface_takes_our_pixels(surface) ||
        SDL_MUSTLOCK(surface))
        return false;
    const SDL_Rect picture = picture_rectangle(ScaleMode::Sharp, width, height);
    if ((window_lines.page_width != picture_width || window_lines.page_height != picture_height ||
         window_lines.width != picture.w || window_lines.height != picture.h) &&
        !plan_window_lines(window_lines, picture_width, picture_height, picture.w, picture.h))
        return false;
    int from = 0, to = picture.h;
    if (!update.whole) lines_showing_rows(window_lines, update.first_row, update.row_count, from, to);
    if (update.whole) clear_bars(surface, picture);
    auto* out = static_cast<uint8_t*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(picture.y + from) * surface->pitch +
                static_cast<std::ptrdiff_t>(picture.x) * 4;
    draw_window_lines(window_lines, pixels, picture_width, from, to, out, surface->pitch);
    // The upscaled page of SDL's sharp scaling no longer shows the page.
    scaler.page = nullptr;
    if (update.whole) return SDL_UpdateWindowSurface(machine.window) == 0;
    const SDL_Rect lines{picture.x, picture.y + from, picture.w, to - from};
    return to <= from || SDL_UpdateWindowSurfaceRects(machine.window, &lines, 1) == 0;
}

// The icon the build cut from the title picture (generated window_icon.cpp).
void set_window_icon() {
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(WindowIcon), WindowIconSize, WindowIconSize, 24,
                                           WindowIconSize * 3, SDL_PIXELFORMAT_RGB24);
    if (!icon) return;
    SDL_SetWindowIcon(machine.window, icon);
    SDL_FreeSurface(icon);
}

// Names the display the environment points at, which did not answer.
void set_unreachable_error(const char* x_display, const char* wayland_display) {
    if (x_display && wayland_display)
        SDL_SetError("neither the X display %s nor the Wayland display %s answers", x_display, wayland_display);
    else if (x_display) SDL_SetError("the X display %s does not answer", x_display);
    else if (wayland_display) SDL_SetError("the Wayland display %s does not answer", wayland_display);
    else SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
}

}  // namespace

const char* environment_value(const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value ? value : nullptr;
}

uint64_t retrace_number(Clock::time_point when) {
    double seconds = std::chrono::duration<double>(when - machine.started).count();
    return seconds <= 0 ? 0 : static_cast<uint64_t>(seconds * RetracesPerSecond);
}

Clock::time_point retrace_time(uint64_t number) {
    auto offset = std::chrono::duration<double>(static_cast<double>(number) / RetracesPerSecond);
    return machine.started + std::chrono::duration_cast<Clock::duration>(offset);
}

Clock::time_point next_phase_change(Clock::time_point when) {
    return retrace_time((retrace_number(when) / CursorRetraces + 1) * CursorRetraces);
}

uint64_t clock_us() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - machine.started).count());
}

// A long wait still looks at the window's events this often.
constexpr int EventPollMs = 10;

void sleep_until(Clock::time_point when) {
    machine.idle_polls = 0;
    while (!machine.closed) {
        pump_events();
        auto now = Clock::now();
        if (now >= when) return;
        auto left = when - now;
        std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(EventPollMs)));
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
    const char* requested = environment_value("SDL_VIDEODRIVER");
    const char* x_display = environment_value("DISPLAY");
    const char* wayland_display = environment_value("WAYLAND_DISPLAY");
    if (!requested && !x_display && !wayland_display) {
        SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
    {
        QuietStandardError quiet;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            if (!requested) set_unreachable_error(x_display, wayland_display);
            return false;
        }
    }
    // Without a display SDL falls back to drawing into memory, where no
    // reader would see the magazine; only an explicit request gets that.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(requested && std::strcmp(requested, driver) == 0)) {
        set_unreachable_error(x_display, wayland_display);
        return false;
    }
    int scale = 3;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = std::min(usable.w * 9 / 10 / 320, usable.h * 9 / 10 / 240);
        scale = std::max(1, std::min(scale, 4));
    }
    machine.window = SDL_CreateWindow(IssueTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale,
                                      240 * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!machine.window) return false;
    remember_window_title();
    set_window_icon();
    machine.renderer = SDL_CreateRenderer(machine.window, -1, SDL_RENDERER_ACCELERATED);
    if (!machine.renderer) machine.renderer = SDL_CreateRenderer(machine.window, -1, SDL_RENDERER_SOFTWARE);
    if (!machine.renderer) return false;
    // 32-bit pixels without alpha: what a window surface holds, so that the
    // software renderer scales them without converting.
    machine.graphics_texture = SDL_CreateTexture(machine.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                 ScreenWidth, ScreenHeight);
    machine.text_texture = SDL_CreateTexture(machine.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                             TextPixelWidth, TextPixelHeight);
    if (!machine.graphics_texture || !machine.text_texture) return false;
    SDL_RendererInfo info;
    partial_presents = SDL_GetRendererInfo(machine.renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
    machine.started = Clock::now();
    machine.pointer_moved = machine.started;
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
    if (shown.valid && (shown_retrace == retrace || checked_retrace == retrace)) return;
    checked_retrace = retrace;
    int width = 0, height = 0;
    // A window without area yet (being made or changing size) shows nothing.
    if (SDL_GetRendererOutputSize(machine.renderer, &width, &height) != 0 || width <= 0 || height <= 0) return;
    const bool text = machine.video.mode != GraphicsMode;
    const bool blink = text_blinks() ? blink_phase(retrace) : true;
    const bool cursor = cursor_phase(retrace);
    if (width != shown_width || height != shown_height || machine.needs_whole_present) shown.valid = false;
    const ScreenUpdate update = screen_update(shown, machine.video, blink, cursor);
    if (update.row_count == 0) return;

    // Only the changed rows are converted and sent to the texture.
    SDL_Texture* texture = text ? machine.text_texture : machine.graphics_texture;
    const int picture_width = text ? TextPixelWidth : ScreenWidth;
    const int picture_height = text ? TextPixelHeight : ScreenHeight;
    uint32_t* band = pixels + static_cast<std::ptrdiff_t>(update.first_row) * picture_width;
    update_colour_table(colours, machine.video.dac);
    if (text) {
        render_text_rows_packed(text_view(machine.video, blink, cursor), colours, update.first_row / TextCellHeight,
                                update.row_count / TextCellHeight, pixels, picture_width);
    } else {
        render_graphics_rows_packed(machine.video.frame, colours, update.first_row, update.row_count, pixels,
                                    picture_width);
    }
    const SDL_Rect rows{0, update.first_row, picture_width, update.row_count};
    SDL_UpdateTexture(texture, &rows, band, picture_width * 4);

    // Our own lines where they can be drawn; else a band alone goes to the
    // window, drawn straight by nearest neighbour or through the upscaled
    // page of sharp scaling; else the whole picture.
    const SDL_Rect rectangle = picture_rectangle(machine.options.scale, width, height);
    const bool straight = machine.options.scale == ScaleMode::Integer ||
                          (rectangle.w % picture_width == 0 && rectangle.h % picture_height == 0);
    bool presented = present_lines(picture_width, picture_height, width, height, update);
    if (!presented && !update.whole && straight)
        presented = present_band(texture, picture_width, picture_height, rectangle, update);
    if (!presented && !update.whole && !straight)
        presented = present_sharp_band(texture, picture_width, picture_height, width, height, update);
    if (!presented) {
        draw_picture(machine.renderer, scaler, texture, picture_width, picture_height, machine.options.scale, width,
                     height);
        SDL_RenderPresent(machine.renderer);
    }

    remember_shown(shown, machine.video, blink, cursor, update);
    machine.needs_whole_present = false;
    shown_retrace = retrace;
    shown_width = width;
    shown_height = height;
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
