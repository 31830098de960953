// SPDX-License-Identifier: MIT
// libFuzzer target for our GIF87a encoder: pixels, after a byte that gives
// the row width (and, in the first pixel's low bit, interlacing); the
// encoder packs them and the magazine's decoder must give them back.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "codecs/gif_decode_core.h"
#include "tools/lib/gif_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    IndexedImage image;
    image.width = data[0] % GifPageWidth + 1;
    image.height = static_cast<int>(std::min<size_t>((size - 1) / image.width, GifPageHeight));
    if (image.height == 0) return 0;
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
    return 0;
}
