// SPDX-License-Identifier: MIT
// The programs' file calls: each goes straight to the file layer.
#include "shell/file_layer.h"

// Passes arguments and result codes through unchanged; name checks, mode checks and error mapping
// happen in file_layer. Control can also come back this way: create and open_read there call
// file_close on a DosFile that is still open.
int16_t file_create(DosFile& file, const char* name) { return file_layer::create(file, name); }
int16_t file_open_read(DosFile& file, const char* name, uint16_t record_size) {
    return file_layer::open_read(file, name, record_size);
}
// Counts in the record size given at opening: record 3 of 440 bytes starts at byte 1320.
int16_t file_seek(DosFile& file, uint32_t record) { return file_layer::seek(file, record); }
int16_t file_read(DosFile& file, void* destination, uint32_t records) {
    return file_layer::read(file, destination, records);
}
int16_t file_read_bytes(DosFile& file, void* destination, uint32_t max_bytes, uint32_t& bytes_read) {
    return file_layer::read_bytes(file, destination, max_bytes, bytes_read);
}
int16_t file_at_end(DosFile& file, bool& at_end) { return file_layer::at_end(file, at_end); }
// Takes bytes, not records, unlike file_read.
int16_t file_write(DosFile& file, const void* source, uint32_t bytes) { return file_layer::write(file, source, bytes); }
int16_t file_close(DosFile& file) { return file_layer::close(file); }
int16_t file_delete(const char* name) { return file_layer::remove(name); }
bool file_exists(const char* name) { return file_layer::exists(name); }
