// Unpacking of Imploded streams (PKWARE compression method 6).
#pragma once
#include <cstdint>

enum class UnpackResult : uint8_t { Ok, OutputFull, StreamEnded, BadCode };

// Bits of the ImplodeFlags word; all other bits are ignored.
constexpr uint16_t ImplodeLargeDictionary = 2;  // 8 KB sliding dictionary instead of 4 KB
constexpr uint16_t ImplodeLiteralTree = 4;      // three trees: literals are coded too

// `source` points at the stream's first byte; the 16-bit ImplodeFlags word
// lies in the two bytes before it. Output goes to `destination`, never more
// than `capacity` bytes. Works without heap memory.
//   Ok          the stream's bits are used up (the stop rule held)
//   OutputFull  the stream wanted to write beyond `capacity`; the first
//               `capacity` bytes were written
//   StreamEnded a symbol needed bits past the stream's last byte
//   BadCode     a tree description that no prefix code has, or a code that
//               leads to an empty tree slot
// Nothing is read outside source[-2 .. packed_size) or written outside
// destination[0 .. capacity).
UnpackResult unpack_stream(const uint8_t* source, uint8_t* destination, uint32_t packed_size,
                           uint32_t capacity);

// The same call, also telling how many bytes it wrote.
struct UnpackReport {
    UnpackResult result;
    uint32_t produced;
};
UnpackReport unpack_stream_counted(const uint8_t* source, uint8_t* destination, uint32_t packed_size,
                                   uint32_t capacity);
