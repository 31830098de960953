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

// Reads a palette-based PNG (bit depth 1, 2, 4 or 8). Fails with a message
// for any other colour type.
bool read_indexed_png(const std::string& path, IndexedImage& image, std::string& error);
bool write_indexed_png(const std::string& path, const IndexedImage& image, std::string& error);
// rgb: width * height * 3 bytes.
bool write_rgb_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                   std::string& error);
// Reads any PNG as 8-bit RGB.
bool read_rgb_png(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb,
                  std::string& error);
