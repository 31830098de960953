// SPDX-License-Identifier: MIT
// The screenshot key: the screen as the reader sees it, the graphics page
// through the DAC at 320x200 or the text page at 640x400, saved as the next
// free ZIRUVAZI-NNN.PNG in the magazine's folder, as the headless player
// writes its shots.
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/screen_changes.h"
#include "platform/common/screen_render.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_machine.h"

namespace sdl {

namespace {

constexpr int ShotNumbers = 999;  // ZIRUVAZI-001.PNG .. ZIRUVAZI-999.PNG

// The picture in its steady phase: blinking characters and the cursor shown.
std::vector<uint8_t> shown_picture(int& width, int& height) {
    const bool graphics = machine.video.mode == GraphicsMode;
    width = graphics ? ScreenWidth : TextPixelWidth;
    height = graphics ? ScreenHeight : TextPixelHeight;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    if (graphics) render_graphics_page(machine.video.frame, machine.video.dac, rgb.data());
    else render_text_page(text_view(machine.video, true, true), rgb.data());
    return rgb;
}

// A new file under the first free name, never over anything that stands
// under a name (a link included). The handle, or -1 with errno set.
int create_next_free(std::string& name) {
    for (int number = 1; number <= ShotNumbers; ++number) {
        char candidate[32];
        std::snprintf(candidate, sizeof candidate, "ZIRUVAZI-%03d.PNG", number);
        int handle = open(candidate, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (handle >= 0) {
            name = candidate;
            return handle;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// 0, or the errno value of the failure; a file not written whole is removed.
int write_png(int handle, const std::string& name, const std::vector<uint8_t>& rgb, int width, int height) {
    std::FILE* file = fdopen(handle, "wb");
    if (!file) {
        const int error = errno;
        close(handle);
        unlink(name.c_str());
        return error;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    errno = 0;
    const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    int error = written ? 0 : (errno ? errno : EIO);
    png_image_free(&image);
    if (std::fclose(file) != 0 && !error) error = errno ? errno : EIO;
    if (error) unlink(name.c_str());
    return error;
}

}  // namespace

void save_screenshot() {
    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = shown_picture(width, height);
    std::string name;
    const int handle = create_next_free(name);
    if (handle < 0) {
        const int error = errno;
        say_not_saved(error == EEXIST ? "no screenshot saved: ZIRUVAZI-001.PNG to ZIRUVAZI-999.PNG are all taken"
                                      : std::string("no screenshot saved: ") + std::strerror(error));
        return;
    }
    if (int error = write_png(handle, name, rgb, width, height))
        return say_not_saved("no screenshot saved: " + std::string(std::strerror(error)));
    say_file_saved(name);
}

}  // namespace sdl
