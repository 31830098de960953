// SPDX-License-Identifier: MIT
// Files the host tools write. Every write and every close is checked; a
// file that could not be written whole is removed, so nothing half-written
// is ever left looking like a result.
#pragma once
#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string>

enum class OutputOperation : uint8_t { Create, Write, Close };

// How a file is made:
// Truncate: as a shell's '>' makes it (an existing file is cut to nothing;
//   a device such as /dev/stdout may be named);
// Replace: whatever stands under the name (a file, a link, a dangling link)
//   is removed and a new file made with O_EXCL|O_NOFOLLOW, so a planted link
//   is never written through; a folder under the name is refused.
enum class OutputMode : uint8_t { Truncate, Replace };

constexpr size_t OutputBufferSize = size_t{64} * 1024;

struct OutputFile {
    int handle = -1;
    bool regular = false;  // a plain file, so removed again on failure (a device never is)
    int folder = -1;       // the folder handle the name is relative to
    std::string name;      // as given, for messages and removal
    size_t buffered = 0;
    unsigned char buffer[OutputBufferSize];
};

// `folder` is a folder handle the name is relative to, or AT_FDCWD. On
// failure `error` is one line: "NAME: reason".
bool output_create(OutputFile& file, int folder, const std::string& name, OutputMode mode, std::string& error,
                   std::source_location site = std::source_location::current());
bool output_write(OutputFile& file, const void* data, size_t size, std::string& error,
                  std::source_location site = std::source_location::current());
// Writes what is buffered and closes; the file is complete only when this succeeds.
bool output_close(OutputFile& file, std::string& error, std::source_location site = std::source_location::current());
// After a failure: closes and removes a file this layer made.
void output_abandon(OutputFile& file);

// The whole file in one call; on failure nothing is left under the name
// (unless it names a device).
bool write_output(const std::string& path, const void* data, size_t size, OutputMode mode, std::string& error,
                  std::source_location site = std::source_location::current());

// The seam where tests make an operation fail: the errno it fails with, or 0
// for going ahead. The programs link tools/output/no_output_faults.cpp,
// which always goes ahead; test builds link their own.
int output_fault(OutputOperation operation, const std::source_location& site);
