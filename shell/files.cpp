// Files in the current directory, with the error codes of the DOS file
// layer. Names are matched as DOS matches them (upper and lower case alike);
// a name with a directory part is refused, as the magazine only ever uses
// its own directory.
#include "shell/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "shell/run_error.h"

namespace {

constexpr int16_t FileNotFound = 2, PathNotFound = 3, TooManyOpenFiles = 4, AccessDenied = 5,
                  InvalidHandle = 6, NotEnoughMemory = 8, InvalidAccessCode = 12,
                  ReadPastEnd = 100, ShortWrite = 101, NotOpen = 103, NotOpenForInput = 104,
                  NotOpenForOutput = 105, WriteProtected = 150, SeekError = 156,
                  WriteFault = 160, ReadFault = 161;

struct Fault {
    FileOperation operation;
    uint32_t at_count;
    int16_t code;
    bool armed;
};

constexpr int FaultCapacity = 8;
Fault faults[FaultCapacity] = {};
uint32_t counts[9] = {};
FileOperationObserver observer = nullptr;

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

// Counts the operation; the code of an armed fault that falls on it, else 0.
int16_t count_operation(FileOperation operation, const void* call_site) {
    uint32_t count = ++counts[static_cast<int>(operation)];
    if (observer) observer(operation, call_site);
    for (Fault& fault : faults) {
        if (fault.armed && fault.operation == operation && fault.at_count == count) {
            fault.armed = false;
            return fault.code;
        }
    }
    return 0;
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

// The name as it stands in the directory: the entry that matches it
// regardless of case, or the name itself when none does. The directory is
// read whole, so hidden, read-only and unreadable entries are all found.
std::string directory_name(const char* name) {
    struct stat status;
    if (lstat(name, &status) == 0) return name;
    DIR* directory = opendir(".");
    if (!directory) return name;
    std::string found = name;
    while (dirent* entry = readdir(directory)) {
        if (strcasecmp(entry->d_name, name) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(directory);
    return found;
}

int16_t check_name(const char* name) {
    if (!name || !*name || has_directory_part(name)) return PathNotFound;
    return 0;
}

}  // namespace

int16_t file_create(DosFile& file, const char* name) {
    if (int16_t fault = count_operation(FileOperation::Create, __builtin_return_address(0))) return fault;
    if (int16_t bad = check_name(name)) return bad;
    if (file.mode != FileMode::Closed) file_close(file);
    std::string path = directory_name(name);
    // Whatever stands under the name is removed and a new file made in its
    // place, so a planted link is never written through. A read-only file
    // and a directory are refused as DOS refuses them.
    struct stat status;
    if (lstat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return AccessDenied;
        if (S_ISREG(status.st_mode) && (status.st_mode & 0222) == 0) return AccessDenied;
        if (unlink(path.c_str()) != 0) return code_of_errno(errno, AccessDenied);
    }
    int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (handle < 0) return code_of_errno(errno, AccessDenied);
    remember_handle(handle);
    file.handle = handle;
    file.record_size = 1;
    file.mode = FileMode::Output;
    return 0;
}

int16_t file_open_read(DosFile& file, const char* name, uint16_t record_size) {
    if (int16_t fault = count_operation(FileOperation::Open, __builtin_return_address(0))) return fault;
    if (int16_t bad = check_name(name)) return bad;
    if (record_size == 0) return InvalidAccessCode;
    if (file.mode != FileMode::Closed) file_close(file);
    std::string path = directory_name(name);
    int handle = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) return code_of_errno(errno, FileNotFound);
    struct stat status;
    if (fstat(handle, &status) != 0 || S_ISDIR(status.st_mode)) {
        close(handle);
        return AccessDenied;
    }
    remember_handle(handle);
    file.handle = handle;
    file.record_size = record_size;
    file.mode = FileMode::Input;
    return 0;
}

int16_t file_seek(DosFile& file, uint32_t record) {
    if (int16_t fault = count_operation(FileOperation::Seek, __builtin_return_address(0))) return fault;
    if (file.mode == FileMode::Closed) return NotOpen;
    off_t position = static_cast<off_t>(record) * file.record_size;
    if (lseek(file.handle, position, SEEK_SET) != position) return code_of_errno(errno, SeekError);
    return 0;
}

namespace {

// Reads up to `bytes`, going on after interrupted or partial reads.
int16_t read_up_to(DosFile& file, void* destination, uint32_t bytes, uint32_t& got) {
    got = 0;
    auto* out = static_cast<uint8_t*>(destination);
    while (got < bytes) {
        ssize_t n = read(file.handle, out + got, bytes - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return code_of_errno(errno, ReadFault);
        }
        if (n == 0) break;
        got += static_cast<uint32_t>(n);
    }
    return 0;
}

}  // namespace

int16_t file_read(DosFile& file, void* destination, uint32_t records) {
    if (int16_t fault = count_operation(FileOperation::Read, __builtin_return_address(0))) return fault;
    if (file.mode == FileMode::Closed) return NotOpen;
    if (file.mode != FileMode::Input) return NotOpenForInput;
    uint64_t wanted = uint64_t{records} * file.record_size;
    if (wanted > 0xFFFFFFFFu) return ReadPastEnd;
    uint32_t got = 0;
    if (int16_t error = read_up_to(file, destination, static_cast<uint32_t>(wanted), got)) return error;
    return got == wanted ? 0 : ReadPastEnd;
}

int16_t file_read_bytes(DosFile& file, void* destination, uint32_t max_bytes, uint32_t& bytes_read) {
    bytes_read = 0;
    if (int16_t fault = count_operation(FileOperation::Read, __builtin_return_address(0))) return fault;
    if (file.mode == FileMode::Closed) return NotOpen;
    if (file.mode != FileMode::Input) return NotOpenForInput;
    return read_up_to(file, destination, max_bytes, bytes_read);
}

int16_t file_at_end(DosFile& file, bool& at_end) {
    at_end = true;
    if (int16_t fault = count_operation(FileOperation::AtEnd, __builtin_return_address(0))) return fault;
    if (file.mode == FileMode::Closed) return NotOpen;
    struct stat status;
    off_t position = lseek(file.handle, 0, SEEK_CUR);
    if (position < 0 || fstat(file.handle, &status) != 0) return code_of_errno(errno, ReadFault);
    at_end = position >= status.st_size;
    return 0;
}

int16_t file_write(DosFile& file, const void* source, uint32_t bytes) {
    if (int16_t fault = count_operation(FileOperation::Write, __builtin_return_address(0))) return fault;
    if (file.mode == FileMode::Closed) return NotOpen;
    if (file.mode != FileMode::Output) return NotOpenForOutput;
    const auto* in = static_cast<const uint8_t*>(source);
    uint32_t done = 0;
    while (done < bytes) {
        ssize_t n = write(file.handle, in + done, bytes - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return code_of_errno(errno, WriteFault);
        }
        if (n == 0) return ShortWrite;
        done += static_cast<uint32_t>(n);
    }
    return 0;
}

int16_t file_close(DosFile& file) {
    if (int16_t fault = count_operation(FileOperation::Close, __builtin_return_address(0))) {
        // The handle is given back all the same, so a failed close leaks nothing.
        if (file.handle >= 0) {
            forget_handle(file.handle);
            close(file.handle);
        }
        file.handle = -1;
        file.mode = FileMode::Closed;
        return fault;
    }
    if (file.mode == FileMode::Closed) return NotOpen;
    forget_handle(file.handle);
    int result = close(file.handle);
    bool was_output = file.mode == FileMode::Output;
    file.handle = -1;
    file.mode = FileMode::Closed;
    if (result != 0 && errno != EINTR) return code_of_errno(errno, was_output ? WriteFault : ReadFault);
    return 0;
}

int16_t file_delete(const char* name) {
    if (int16_t fault = count_operation(FileOperation::Delete, __builtin_return_address(0))) return fault;
    if (int16_t bad = check_name(name)) return bad;
    std::string path = directory_name(name);
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return code_of_errno(errno, FileNotFound);
    if (S_ISDIR(status.st_mode)) return AccessDenied;
    if (unlink(path.c_str()) != 0) return code_of_errno(errno, AccessDenied);
    return 0;
}

bool file_exists(const char* name) {
    if (count_operation(FileOperation::Lookup, __builtin_return_address(0))) return false;
    if (check_name(name)) return false;
    std::string path = directory_name(name);
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

void must(int16_t result, std::source_location where) {
    if (result != 0) run_error(result, where);
}

void inject_file_fault(FileOperation operation, uint32_t nth, int16_t code) {
    uint32_t at = counts[static_cast<int>(operation)] + nth;
    for (Fault& fault : faults) {
        if (!fault.armed) {
            fault = {operation, at, code, true};
            return;
        }
    }
}

void clear_file_faults() {
    for (Fault& fault : faults) fault.armed = false;
}

uint32_t file_operation_count(FileOperation operation) { return counts[static_cast<int>(operation)]; }

void set_file_operation_observer(FileOperationObserver new_observer) { observer = new_observer; }

void close_all_files() {
    for (int handle : open_handles) close(handle);
    open_handles.clear();
}
