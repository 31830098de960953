// SPDX-License-Identifier: MIT
// Files in the current directory, with the error codes of the DOS file
// layer. Names are matched as DOS matches them (upper and lower case alike)
// and reach the host in its own encoding; a name with a directory part is
// refused, as the magazine only ever uses its own directory.
#include "shell/files.h"
#include "shell/file_layer.h"

#include <strings.h>

#include <cerrno>
#include <string>
#include <vector>

#include "codecs/cp437.h"
#include "platform/platform.h"
#include "shell/run_error.h"

namespace {

using namespace ErrorCode;

// The handles the program holds, so that the end of a run can give back
// those it still held, as the end of a DOS process closes its files.
std::vector<int> open_handles;

void remember_handle(int handle) { open_handles.push_back(handle); }
void forget_handle(int handle) {
    for (int& held : open_handles) {
        if (held == handle) {
            held = open_handles.back();
            open_handles.pop_back();
            return;
        }
    }
}

int16_t code_of_errno(int error, int16_t otherwise) {
    switch (error) {
        case ENOENT: return FileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return PathNotFound;
        case EMFILE:
        case ENFILE: return TooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EEXIST:
        case EBUSY:
        case ETXTBSY: return AccessDenied;
        case EBADF: return InvalidHandle;
        case ENOMEM: return NotEnoughMemory;
        case EROFS: return WriteProtected;
        case ENOSPC:
        case EFBIG:
        case EDQUOT: return ShortWrite;
        default: return otherwise;
    }
}

bool has_directory_part(const char* name) {
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\') return true;
    return false;
}

// The host's entry for a DOS name: its characters as the host names them,
// matched regardless of case.
std::string host_path(const char* name) { return host_entry_name(host_file_name(name).c_str()); }

std::string elsewhere_name, elsewhere_path;

// The name to read: the current folder's entry, else the file kept
// elsewhere under that name.
std::string readable_name(const char* name) {
    std::string path = host_path(name);
    HostEntry entry;
    if (!elsewhere_name.empty() && host_entry_status(path.c_str(), entry) != 0 &&
        strcasecmp(name, elsewhere_name.c_str()) == 0)
        return elsewhere_path;
    return path;
}

int16_t check_name(const char* name) {
    if (!name || !*name || has_directory_part(name)) return PathNotFound;
    return 0;
}

// DOS neither replaces nor deletes a read-only file or a directory; a FIFO
// or a device is no file of the magazine's. A link is replaced or deleted,
// never followed.
bool refused_as_working_file(const HostEntry& entry) { return entry.directory || entry.special || entry.read_only; }

}  // namespace

int16_t file_layer::create(DosFile& file, const char* name) {
    if (int16_t bad = check_name(name)) return bad;
    if (file.mode != FileMode::Closed) file_close(file);
    std::string path = host_path(name);
    // Whatever stands under the name is removed and a new file made in its
    // place, so a planted link is never written through. A read-only file,
    // a directory, a FIFO or a device is refused as DOS refuses them.
    HostEntry entry;
    if (host_entry_status(path.c_str(), entry) == 0) {
        if (refused_as_working_file(entry)) return AccessDenied;
        if (int error = host_remove(path.c_str())) return code_of_errno(error, AccessDenied);
    }
    int handle = -1;
    if (int error = host_create_new(path.c_str(), handle)) return code_of_errno(error, AccessDenied);
    remember_handle(handle);
    file.handle = handle;
    file.record_size = 1;
    file.mode = FileMode::Output;
    return 0;
}

int16_t file_layer::open_read(DosFile& file, const char* name, uint16_t record_size) {
    if (int16_t bad = check_name(name)) return bad;
    if (record_size == 0) return InvalidAccessCode;
    if (file.mode != FileMode::Closed) file_close(file);
    std::string path = readable_name(name);
    // Only a regular file is opened: a directory, a FIFO or a device is
    // refused before the open, and the open itself never waits, so a FIFO
    // put in place meanwhile cannot hold the magazine either.
    HostEntry target;
    if (host_target_status(path.c_str(), target) == 0 && !target.regular) return AccessDenied;
    int handle = -1;
    if (int error = host_open_existing(path.c_str(), handle)) return code_of_errno(error, FileNotFound);
    bool regular = false;
    if (host_handle_is_regular(handle, regular) != 0 || !regular) {
        host_close(handle);
        return AccessDenied;
    }
    remember_handle(handle);
    file.handle = handle;
    file.record_size = record_size;
    file.mode = FileMode::Input;
    return 0;
}

int16_t file_layer::seek(DosFile& file, uint32_t record) {
    if (file.mode == FileMode::Closed) return NotOpen;
    uint64_t position = uint64_t{record} * file.record_size;
    if (int error = host_seek(file.handle, position)) return code_of_errno(error, SeekError);
    return 0;
}

namespace {

// Reads up to `bytes`.
int16_t read_up_to(DosFile& file, void* destination, uint32_t bytes, uint32_t& got) {
    if (int error = host_read(file.handle, destination, bytes, got)) return code_of_errno(error, ReadFault);
    return 0;
}

}  // namespace

int16_t file_layer::read(DosFile& file, void* destination, uint32_t records) {
    if (file.mode == FileMode::Closed) return NotOpen;
    if (file.mode != FileMode::Input) return NotOpenForInput;
    uint64_t wanted = uint64_t{records} * file.record_size;
    if (wanted > 0xFFFFFFFFu) return ReadPastEnd;
    uint32_t got = 0;
    if (int16_t error = read_up_to(file, destination, static_cast<uint32_t>(wanted), got)) return error;
    return got == wanted ? 0 : ReadPastEnd;
}

int16_t file_layer::read_bytes(DosFile& file, void* destination, uint32_t max_bytes, uint32_t& bytes_read) {
    bytes_read = 0;
    if (file.mode == FileMode::Closed) return NotOpen;
    if (file.mode != FileMode::Input) return NotOpenForInput;
    return read_up_to(file, destination, max_bytes, bytes_read);
}

int16_t file_layer::at_end(DosFile& file, bool& at_end) {
    at_end = true;
    if (file.mode == FileMode::Closed) return NotOpen;
    if (int error = host_at_end(file.handle, at_end)) return code_of_errno(error, ReadFault);
    return 0;
}

int16_t file_layer::write(DosFile& file, const void* source, uint32_t bytes) {
    if (file.mode == FileMode::Closed) return NotOpen;
    if (file.mode != FileMode::Output) return NotOpenForOutput;
    if (int error = host_write(file.handle, source, bytes)) return code_of_errno(error, WriteFault);
    return 0;
}

int16_t file_layer::close(DosFile& file) {
    if (file.mode == FileMode::Closed) return NotOpen;
    forget_handle(file.handle);
    int error = host_close(file.handle);
    bool was_output = file.mode == FileMode::Output;
    file.handle = -1;
    file.mode = FileMode::Closed;
    if (error) return code_of_errno(error, was_output ? WriteFault : ReadFault);
    return 0;
}

int16_t file_layer::remove(const char* name) {
    if (int16_t bad = check_name(name)) return bad;
    std::string path = host_path(name);
    HostEntry entry;
    if (int error = host_entry_status(path.c_str(), entry)) return code_of_errno(error, FileNotFound);
    if (refused_as_working_file(entry)) return AccessDenied;
    if (int error = host_remove(path.c_str())) return code_of_errno(error, AccessDenied);
    return 0;
}

bool file_layer::exists(const char* name) {
    if (check_name(name)) return false;
    std::string path = readable_name(name);
    // A search for every attribute finds a directory too. A FIFO or a
    // device is not there: nothing could be read from it. A link counts as
    // what it leads to, and a dangling one as a file that cannot be opened.
    HostEntry entry;
    if (host_entry_status(path.c_str(), entry) != 0) return false;
    if (entry.link && host_target_status(path.c_str(), entry) != 0) return true;
    return !entry.special;
}

void set_file_elsewhere(const char* name, const std::string& path) {
    elsewhere_name = path.empty() ? "" : name;
    elsewhere_path = path;
}

int16_t file_error_code(int error_number) { return code_of_errno(error_number, AccessDenied); }

std::string host_file_name(std::string_view name) { return cp437_to_utf8(name); }

void must(int16_t result, std::source_location where) {
    if (result != 0) run_error(result, where);
}

void close_all_files() {
    for (int handle : open_handles) host_close(handle);
    open_handles.clear();
}
