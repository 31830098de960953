// SPDX-License-Identifier: MIT
// libFuzzer target for the GIF87a decoder that show_gif runs. Input: a mode
// byte, then
//   bit 7 clear: a whole file from its signature on;
//   bit 7 set, bit 5 clear: image width and height (16-bit each) and the LZW
//     code size, then the data sub-blocks, behind a made-up GIF87a header
//     with (mode & 7) + 1 bits per pixel and interlacing from bit 6;
//   bits 7 and 5 set: pixels, a row width from the byte after the mode;
//     our encoder packs them and the decoder must give them back.
#include <cstdint>
#include <cstring>
#include <vector>

#include "codecs/gif_decode_core.h"
#include "tools/lib/gif_encoder.h"

namespace {

void decode(const std::vector<uint8_t>& file) {
    // An exact-size page: any write outside it is the sanitizer's.
    std::vector<uint8_t> page(size_t{GifPageWidth} * GifPageHeight);
    uint8_t palette[768];
    gif_decode_memory(file.data(), static_cast<uint32_t>(file.size()), page.data(), palette);
}

void decode_behind_header(uint8_t mode, const uint8_t* data, size_t size) {
    if (size < 5) return;
    const uint8_t bits = static_cast<uint8_t>((mode & 7) + 1);
    std::vector<uint8_t> file = {'G', 'I', 'F', '8', '7', 'a', 64, 1, 200, 0, static_cast<uint8_t>(0x80 | (bits - 1)),
                                 0,   0};
    for (uint32_t i = 0; i < (3u << bits); ++i) file.push_back(static_cast<uint8_t>(i));
    file.insert(file.end(),
                {',', 0, 0, 0, 0, data[0], data[1], data[2], data[3], static_cast<uint8_t>(mode & 0x40), data[4]});
    file.insert(file.end(), data + 5, data + size);
    decode(file);
}

void round_trip(const uint8_t* data, size_t size) {
    if (size < 2) return;
    IndexedImage image;
    image.width = data[0] % GifPageWidth + 1;
    image.height = static_cast<int>(std::min<size_t>((size - 1) / image.width, GifPageHeight));
    if (image.height == 0) return;
    image.pixels.assign(data + 1, data + 1 + size_t(image.width) * image.height);
    image.palette.assign(768, 0);
    const bool interlaced = image.pixels[0] & 1;
    const std::vector<uint8_t> gif = encode_gif87a(image, interlaced);
    std::vector<uint8_t> page(size_t{GifPageWidth} * GifPageHeight);
    uint8_t palette[768];
    if (!gif_decode_memory(gif.data(), static_cast<uint32_t>(gif.size()), page.data(), palette)) __builtin_trap();
    for (int y = 0; y < image.height; ++y)
        if (std::memcmp(page.data() + y * GifPageWidth, image.pixels.data() + size_t(y) * image.width, image.width) !=
            0)
            __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    if (!(mode & 0x80)) decode(std::vector<uint8_t>(data + 1, data + size));
    else if (!(mode & 0x20)) decode_behind_header(mode, data + 1, size - 1);
    else round_trip(data + 1, size - 1);
    return 0;
}
