// Unpacking of Imploded streams (PKWARE compression method 6).
#pragma once
#include <cstdint>

enum class UnpackResult : uint8_t { Ok, OutputFull, StreamEnded, BadCode };

// `source` points at the stream's first byte; the 16-bit ImplodeFlags word
// lies in the two bytes before it. Output goes to `destination`, never more
// than `capacity` bytes. Works without heap memory.
UnpackResult unpack_stream(const uint8_t* source, uint8_t* destination, uint32_t packed_size,
                           uint32_t capacity);
