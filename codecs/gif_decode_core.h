// SPDX-License-Identifier: MIT
// The GIF87a decoder without a machine: the header, the gathering of the
// compressed data into the code buffer (and its overflow block), and the LZW
// decoding into a 320x200 page. The magazine's show_gif wraps it with the
// file, the working blocks and the DAC; the host tool and the benchmark use
// it with plain memory. Decoding state is global, as in the magazine.
#pragma once
#include <cstdint>

constexpr uint32_t GifBlockBytes = 64000;  // file buffer, code buffer, overflow block
constexpr uint16_t GifPaletteBytes = 768;  // 256 colours of red, green, blue
constexpr uint32_t GifShiftStart = 62976;  // from here the overflow moves into the code buffer
constexpr uint32_t GifShiftEnd = 63231;
constexpr uint32_t GifShiftMaxBytes = 63000;  // overflow bytes moved at most
constexpr uint16_t GifPageWidth = 320;
constexpr uint16_t GifPageHeight = 200;
constexpr uint16_t GifStringStackBytes = 1024;

// The file buffer and how to refill it with the next bytes of the file.
struct GifByteReader {
    uint8_t* buffer = nullptr;  // GifBlockBytes
    uint32_t filled = 0;        // bytes of the file in the buffer
    uint32_t index = 0;         // next byte for the header reader
    bool ended = false;         // a refill gave nothing: the file is used up
    uint32_t (*refill)(void* context, uint8_t* buffer, uint32_t capacity) = nullptr;
    void* context = nullptr;
};

struct GifHeader {
    uint16_t screen_width = 0;
    uint16_t screen_height = 0;
    uint8_t packed = 0;
    uint8_t background = 0;
    uint8_t aspect = 0;
    uint16_t left = 0;
    uint16_t top = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t image_packed = 0;
    uint8_t min_code_size = 0;
    uint8_t bits_per_pixel = 0;  // n, 1..8
    bool has_colour_table = false;
    bool interlaced = false;
    uint8_t colour_table[GifPaletteBytes] = {};  // 8-bit components, 2^n entries when present
};

// The compressed data: the code buffer and, for data beyond its 64,000
// bytes, one overflow block.
struct GifCodeStore {
    uint8_t* code_buffer = nullptr;  // GifBlockBytes
    uint32_t code_length = 0;        // data bytes in the code buffer
    uint8_t* overflow = nullptr;     // GifBlockBytes, taken only when needed
    uint32_t overflow_length = 0;
    uint8_t overflow_count = 0;
};

// How the decoder gets and gives back the overflow block. take may end the
// run; a nullptr from it ends the gathering.
struct GifBlocks {
    void* (*take)(void* context) = nullptr;
    void (*release)(void* context, void* block) = nullptr;
    void* context = nullptr;
};

// Reads the header up to and including the LZW minimum code size. False for
// anything but a GIF87a image this decoder can read (another signature, a
// file that ends inside the header, a code size above 11).
bool gif_read_header(GifByteReader& reader, GifHeader& header);

// The colours of the global colour table into a 6-bit palette; entries
// beyond 2^n, and all of them without a table, keep what they held.
void gif_take_colours(const GifHeader& header, uint8_t palette[GifPaletteBytes]);

// Copies the data sub-blocks into the code store, refilling the file buffer
// as it is used up. Data beyond what the two blocks hold is dropped; a file
// that ends inside the data ends it there.
void gif_gather(GifByteReader& reader, GifCodeStore& store, const GifBlocks& blocks);

// Decodes the gathered data into the top-left width x height pixels of the
// 320x200 page, clipped to the page. Stops at the end code, at the end of the
// data or at a string longer than the string stack; a code past the table
// decodes as the code being defined.
// Releases the overflow block when its data moves into the code buffer.
void gif_decode(const GifHeader& header, GifCodeStore& store, uint8_t* page, const GifBlocks& blocks);

// A whole image from memory (the host tool, the benchmark, the fuzz target):
// header, colours into palette, data, decoding into page. False when there
// is no GIF87a image at the start of data. The header goes to `header` when
// it is given.
bool gif_decode_memory(const uint8_t* data, uint32_t size, uint8_t* page, uint8_t palette[GifPaletteBytes],
                       GifHeader* header = nullptr);
