// SPDX-License-Identifier: MIT
// Standard .zip archives with stored and imploded entries: writing with
// our compressor, reading through the central directory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/implode_compress.h"

constexpr uint16_t ZipStored = 0;
constexpr uint16_t ZipImploded = 6;

struct ZipMember {
    std::string name;  // as it goes into the archive, '/' between folders
    std::vector<uint8_t> data;
    uint16_t dos_time;
    uint16_t dos_date;
};

// Packs every non-empty member with implode (method 6) using `flags`
// (0, 2, 4 or 6), or the variant implode_smallest picks when `flags` is
// negative; empty members are stored. Local headers, central directory,
// CRC-32, version needed 1.0.
std::vector<uint8_t> write_zip(const std::vector<ZipMember>& members, int flags,
                               ImplodeLevel level = ImplodeLevel::Default);

// One entry as the central directory gives it.
struct ZipEntry {
    std::string name;
    uint16_t flags;  // general-purpose bits; for implode bit 1 (8 KB) and bit 2 (three trees)
    uint16_t method;
    uint32_t crc;
    uint32_t packed_size;
    uint32_t size;
    uint32_t local_offset;  // of the local header
    uint32_t data_offset;   // of the packed data, past the local header
};

// Reads the central directory. On failure returns false with a one-line
// reason in `error`.
bool read_zip_directory(const std::vector<uint8_t>& archive, std::vector<ZipEntry>& entries, std::string& error);

// Unpacks one entry and checks its CRC-32.
bool extract_zip_entry(const std::vector<uint8_t>& archive, const ZipEntry& entry, std::vector<uint8_t>& data,
                       std::string& error);

// A name that stays inside the folder it is extracted to: relative, no
// '..' component, no drive letter. Backslashes count as separators.
bool zip_name_is_safe(const std::string& name);

// The name as it is extracted: '/' between its parts, without empty and
// "." parts; a folder entry keeps its final '/'.
std::string zip_path_of(const std::string& name);

// A name for a message: control characters and bytes beyond ASCII shown as \xNN.
std::string printable_zip_name(const std::string& name);

// The entries to extract, in archive order, after the checks that come
// before anything is written: every name stays inside the folder; a name
// that comes twice is refused unless both entries are the same (then the
// entry is extracted once); entries whose headers and data overlap are
// refused, since one stream told many times over is no archive.
bool plan_zip_extraction(const std::vector<uint8_t>& archive, const std::vector<ZipEntry>& entries,
                         std::vector<ZipEntry>& plan, std::string& error);

// Extracts the plan into `folder` (made when missing), all or nothing: every
// file is unpacked, checked (size, CRC-32) and written under a staging name
// inside `folder` before any is moved to its place. A file replaces whatever
// stood under its name (a file or a link, never written through); no link
// is followed in any folder below `folder`. On failure nothing it made is
// left, the folders included, and what stood in `folder` is as it was;
// `error` is one line.
bool extract_zip_into(const std::vector<uint8_t>& archive, const std::vector<ZipEntry>& plan, const std::string& folder,
                      std::string& error);
