// SPDX-License-Identifier: MIT
// The file operations themselves, behind the calls of files.h. The programs
// link file_calls.cpp, which hands every call straight on; the tests link a
// layer in their place that can make a call fail first. The engine itself
// never sees the difference.
#pragma once
#include <cstdint>

#include "shell/files.h"

namespace file_layer {

int16_t create(DosFile& file, const char* name);
int16_t open_read(DosFile& file, const char* name, uint16_t record_size);
int16_t seek(DosFile& file, uint32_t record);
int16_t read(DosFile& file, void* destination, uint32_t records);
int16_t read_bytes(DosFile& file, void* destination, uint32_t max_bytes, uint32_t& bytes_read);
int16_t at_end(DosFile& file, bool& at_end);
int16_t write(DosFile& file, const void* source, uint32_t bytes);
int16_t close(DosFile& file);
int16_t remove(const char* name);
bool exists(const char* name);

}  // namespace file_layer
