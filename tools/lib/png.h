// SPDX-License-Identifier: MIT
// Reading and writing PNG files for the host tools and the headless player.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;   // one palette index per pixel, row-major
    std::vector<uint8_t> palette;  // 8-bit red, green, blue per entry (up to 256 entries)
};

// The largest picture a reader accepts; a larger one is refused from its
// header, before anything is allocated for it.
struct PngLimits {
    uint32_t max_width;
    uint32_t max_height;
    bool exact = false;  // the picture must be just this size
};
// A GIF holds at most 65535 x 65535 pixels.
constexpr PngLimits GifPictureLimits{65535, 65535};

// Reads a palette-based PNG (bit depth 1, 2, 4 or 8) of at most 32 MB. Fails
// with a one-line message for any other colour type, a picture beyond the
// limits, and a header that claims more pixels than the file can hold.
bool read_indexed_png(const std::string& path, IndexedImage& image, std::string& error,
                      const PngLimits& limits = GifPictureLimits);
// The same from memory; `name` is what messages call the file.
bool read_indexed_png_data(const uint8_t* data, size_t size, const std::string& name, const PngLimits& limits,
                           IndexedImage& image, std::string& error);
// Writing checks every write and the close; a file that could not be
// written whole is removed (a device named as the output is left alone).
bool write_indexed_png(const std::string& path, const IndexedImage& image, std::string& error);
// rgb: width * height * 3 bytes.
bool write_rgb_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string& error);
// Reads any PNG as 8-bit RGB.
bool read_rgb_png(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb, std::string& error);
