// SPDX-License-Identifier: MIT
// Host-side decoding of Imploded streams for unzip and explode: table
// lookups instead of the magazine's bit-serial tree walk, and an output
// that grows as the stream goes. For every stream, valid or not, the result
// and the bytes produced are those of unpack_stream_counted.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "codecs/implode.h"

// Decodes `stream` (the flags given apart from it) into `data`, never more
// than `limit` bytes; `expected` is a first guess of the size, trusted only
// as far as a few megabytes: the output grows as the stream produces bytes.
// On return `data` holds the bytes produced.
UnpackReport explode_stream(uint16_t flags, const uint8_t* stream, size_t packed_size, size_t limit,
                            std::vector<uint8_t>& data, size_t expected = 0);

// Decodes a raw stream whose unpacked size is unknown: the stream's stop
// rule ends it. On failure returns false with a one-line reason in `error`.
bool explode_unsized(uint16_t flags, const uint8_t* stream, size_t packed_size, std::vector<uint8_t>& data,
                     std::string& error);

// The same, handing the bytes to `take` instead (which returns false, with
// its reason in `error`, when it fails): the output is not copied.
bool explode_unsized_into(uint16_t flags, const uint8_t* stream, size_t packed_size,
                          const std::function<bool(const uint8_t*, size_t, std::string&)>& take, std::string& error);

// The most bytes a stream of `packed_size` bytes can unpack to.
uint64_t explode_most_bytes(uint64_t packed_size);

// A one-line description of a failed unpacking.
const char* unpack_failure_text(UnpackResult result);
