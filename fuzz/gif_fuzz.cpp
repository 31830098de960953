// SPDX-License-Identifier: MIT
// libFuzzer target for the GIF87a decoder that show_gif runs. Input: a mode
// byte, then
//   bit 7 clear: a whole file from its signature on;
//   bit 7 set: image width and height (16-bit each) and the LZW code size,
//     then the data sub-blocks, behind a made-up GIF87a header with
//     (mode & 7) + 1 bits per pixel and interlacing from bit 6.
// Our encoder's round trip is gif_encoder_fuzz: its planning takes far
// longer per input than decoding, and would starve this target.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "codecs/gif_decode_core.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    if (!(mode & 0x80)) decode(std::vector<uint8_t>(data + 1, data + size));
    else decode_behind_header(mode, data + 1, size - 1);
    return 0;
}
