#include "tools/lib/png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { if (f) std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool write_png(const std::string& path, int width, int height, int colour_type,
               const std::vector<uint8_t>& palette, const uint8_t* rows, int row_bytes,
               std::string& error) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) { error = path + ": cannot create"; return false; }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) { error = "out of memory"; png_destroy_write_struct(&png, nullptr); return false; }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = path + ": write failed";
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width, height, 8, colour_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    if (colour_type == PNG_COLOR_TYPE_PALETTE) {
        size_t entries = std::max<size_t>(1, palette.size() / 3);
        colours.resize(entries);
        for (size_t i = 0; i < palette.size() / 3; ++i)
            colours[i] = {palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
        png_set_PLTE(png, info, colours.data(), static_cast<int>(entries));
    }
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<uint8_t*>(rows + static_cast<size_t>(y) * row_bytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool read_indexed_png(const std::string& path, IndexedImage& image, std::string& error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) { error = path + ": cannot open"; return false; }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) { error = "out of memory"; png_destroy_read_struct(&png, nullptr, nullptr); return false; }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + ": not a readable PNG file";
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + ": not a palette-based (indexed) PNG";
        return false;
    }
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    std::vector<png_bytep> rows(image.height);
    for (int y = 0; y < image.height; ++y) rows[y] = image.pixels.data() + static_cast<size_t>(y) * image.width;
    png_read_image(png, rows.data());
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    image.palette.clear();
    for (int i = 0; i < count; ++i) {
        image.palette.push_back(colours[i].red);
        image.palette.push_back(colours[i].green);
        image.palette.push_back(colours[i].blue);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool write_indexed_png(const std::string& path, const IndexedImage& image, std::string& error) {
    return write_png(path, image.width, image.height, PNG_COLOR_TYPE_PALETTE, image.palette,
                     image.pixels.data(), image.width, error);
}

bool write_rgb_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                   std::string& error) {
    return write_png(path, width, height, PNG_COLOR_TYPE_RGB, {}, rgb.data(), width * 3, error);
}

bool read_rgb_png(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb,
                  std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}
