// SPDX-License-Identifier: MIT
#include "tools/lib/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Buffers output in memory, writes it through one file handle and takes back a file that could not
// be finished. The calls go in order: output_create opens, output_write fills the buffer and
// empties it when full, output_close writes the rest, and output_abandon is for the failure path
// only. All of them share the state in OutputFile. write_output runs the whole sequence for data
// that is already in memory.
bool failed(const OutputFile& file, int code, std::string& error) {
    error = file.name + ": " + std::strerror(code);
    return false;
}

// Writes the buffer out, going on after partial and interrupted writes.
bool flush(OutputFile& file, std::string& error, const std::source_location& site) {
    size_t done = 0;
    while (done < file.buffered) {
        if (int code = output_fault(OutputOperation::Write, site)) return failed(file, code, error);
        // A retry after EINTR resumes at `done`, so no byte is written twice or skipped.
        const ssize_t n = write(file.handle, file.buffer + done, file.buffered - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(file, errno, error);
        if (n == 0) return failed(file, ENOSPC, error);
        done += static_cast<size_t>(n);
    }
    file.buffered = 0;
    return true;
}

int open_replacing(int folder, const char* name) {
    struct stat status;
    // Looks at the name itself, not at a link's target, so a link to a folder is unlinked like a
    // file.
    if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(status.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        if (unlinkat(folder, name, 0) != 0) return -1;
    }
    return openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

}  // namespace

bool output_create(OutputFile& file, int folder, const std::string& name, OutputMode mode, std::string& error,
                   std::source_location site) {
    file.handle = -1;
    file.regular = false;
    file.folder = folder;
    file.name = name;
    file.buffered = 0;
    if (int code = output_fault(OutputOperation::Create, site)) return failed(file, code, error);
    const int handle = mode == OutputMode::Replace
                           ? open_replacing(folder, name.c_str())
                           : openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (handle < 0) return failed(file, errno, error);
    struct stat status;
    // Set only once the open has succeeded: after a failed create, `handle` is -1 and `regular`
    // false, so output_abandon neither closes nor removes anything.
    file.handle = handle;
    file.regular = fstat(handle, &status) == 0 && S_ISREG(status.st_mode);
    return true;
}

bool output_write(OutputFile& file, const void* data, size_t size, std::string& error, std::source_location site) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        // A full buffer is emptied only when more data follows. 150000 bytes cause two flushes of
        // 65536, and the last 18928 stay buffered until output_close.
        if (file.buffered == OutputBufferSize && !flush(file, error, site)) return false;
        const size_t part = std::min(size, OutputBufferSize - file.buffered);
        std::memcpy(file.buffer + file.buffered, bytes, part);
        file.buffered += part;
        bytes += part;
        size -= part;
    }
    return true;
}

bool output_close(OutputFile& file, std::string& error, std::source_location site) {
    if (!flush(file, error, site)) return false;
    if (int code = output_fault(OutputOperation::Close, site)) return failed(file, code, error);
    const int handle = file.handle;
    // Forgotten before close() runs, so output_abandon cannot close the same number twice;
    // `regular` stays true, so it still removes the file.
    file.handle = -1;
    // A close that reports an error has still given the handle back; EINTR
    // leaves the outcome unknown, which a written file cannot accept either.
    if (close(handle) != 0) return failed(file, errno, error);
    return true;
}

void output_abandon(OutputFile& file) {
    if (file.handle >= 0) close(file.handle);
    file.handle = -1;
    if (file.regular) unlinkat(file.folder, file.name.c_str(), 0);
    file.regular = false;
    file.buffered = 0;
}

bool write_output(const std::string& path, const void* data, size_t size, OutputMode mode, std::string& error,
                  std::source_location site) {
    OutputFile file;
    if (output_create(file, AT_FDCWD, path, mode, error, site) && output_write(file, data, size, error, site) &&
        output_close(file, error, site))
        return true;
    output_abandon(file);
    return false;
}
