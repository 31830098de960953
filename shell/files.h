// SPDX-License-Identifier: MIT
// The file layer: files in the current directory with 8.3 names. Every
// operation returns 0 or the error code of the error table (2 not found,
// 3 path not found, 4 too many open files, 5 access denied, 100 read past
// the end, 101 short write, 103 not open, ...). `must` ends the run on a
// failure; the GIF decoder uses the plain results where failing is silent.
#pragma once
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

enum class FileMode : uint8_t { Closed, Input, Output };

struct DosFile {
    int handle = -1;
    uint16_t record_size = 1;
    FileMode mode = FileMode::Closed;
};

int16_t file_create(DosFile& file, const char* name);  // create or truncate, never through a link
int16_t file_open_read(DosFile& file, const char* name, uint16_t record_size);
int16_t file_seek(DosFile& file, uint32_t record);
int16_t file_read(DosFile& file, void* destination, uint32_t records);  // all or 100
int16_t file_read_bytes(DosFile& file, void* destination, uint32_t max_bytes,
                        uint32_t& bytes_read);  // a short read is no error
int16_t file_at_end(DosFile& file, bool& at_end);
int16_t file_write(DosFile& file, const void* source, uint32_t bytes);  // short write: 101
int16_t file_close(DosFile& file);
int16_t file_delete(const char* name);
bool file_exists(const char* name);  // directory lookup, any attributes

// A file read from elsewhere when the current folder has none of its name:
// the window program's screen-shot archive installed with the program.
// Lookups and reading use it; creating and deleting never do. An empty
// path forgets it.
void set_file_elsewhere(const char* name, const std::string& path);

// The error code of the file layer for an operating-system error number.
int16_t file_error_code(int error_number);

// A name as the host writes it: the PC characters of the name (CP437) in
// UTF-8, so "Caf\x82.REV" is the file Café.REV. Every operation above takes
// the PC name and reaches the host by this one.
std::string host_file_name(std::string_view name);

void must(int16_t result, std::source_location where = std::source_location::current());

// The end of a process: every file the program still holds is closed. A run
// that ends in the error screen in the middle of a file operation leaves its
// file open; a test or a fuzz target that runs the program again calls this.
void close_all_files();
