// SPDX-License-Identifier: MIT
// CRC-32 as ZIP archives use it (polynomial 0xEDB88320, reflected).
#pragma once
#include <cstddef>
#include <cstdint>

// Continues `crc` (0 to start) over the bytes.
uint32_t crc32_update(uint32_t crc, const uint8_t* data, size_t size);
inline uint32_t crc32_of(const uint8_t* data, size_t size) { return crc32_update(0, data, size); }
