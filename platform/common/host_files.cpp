// SPDX-License-Identifier: MIT
// The host's files for the DOS file layer, on POSIX (the window, the page's
// file system and the headless machine alike). Only system calls here: what
// DOS would refuse, and the codes it would give, is the shell's business.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"

// The directory is read whole, so hidden, read-only and unreadable entries
// are all found.
std::string host_entry_name(const char* name) {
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

namespace {

HostEntry entry_of(const struct stat& status) {
    HostEntry entry;
    entry.directory = S_ISDIR(status.st_mode);
    entry.regular = S_ISREG(status.st_mode);
    entry.link = S_ISLNK(status.st_mode);
    entry.special = !entry.directory && !entry.regular && !entry.link;
    entry.read_only = entry.regular && (status.st_mode & 0222) == 0;
    return entry;
}

}  // namespace

int host_entry_status(const char* path, HostEntry& entry) {
    entry = {};
    struct stat status;
    if (lstat(path, &status) != 0) return errno;
    entry = entry_of(status);
    return 0;
}

int host_target_status(const char* path, HostEntry& entry) {
    entry = {};
    struct stat status;
    if (stat(path, &status) != 0) return errno;
    entry = entry_of(status);
    return 0;
}

int host_remove(const char* path) { return unlink(path) == 0 ? 0 : errno; }

int host_create_new(const char* path, int& handle) {
    handle = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    return handle < 0 ? errno : 0;
}

int host_open_existing(const char* path, int& handle) {
    handle = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) return errno;
    // Reads of a regular file never wait anyway; the flag only kept the open
    // from waiting.
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    return 0;
}

int host_handle_is_regular(int handle, bool& regular) {
    struct stat status;
    if (fstat(handle, &status) != 0) return errno;
    regular = S_ISREG(status.st_mode);
    return 0;
}

int host_seek(int handle, uint64_t position) {
    const off_t wanted = static_cast<off_t>(position);
    return lseek(handle, wanted, SEEK_SET) == wanted ? 0 : errno;
}

// Goes on after interrupted or partial reads.
int host_read(int handle, void* destination, uint32_t bytes, uint32_t& got) {
    got = 0;
    auto* out = static_cast<uint8_t*>(destination);
    while (got < bytes) {
        ssize_t n = read(handle, out + got, bytes - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        got += static_cast<uint32_t>(n);
    }
    return 0;
}

int host_write(int handle, const void* source, uint32_t bytes) {
    const auto* in = static_cast<const uint8_t*>(source);
    uint32_t done = 0;
    while (done < bytes) {
        ssize_t n = write(handle, in + done, bytes - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        done += static_cast<uint32_t>(n);
    }
    return 0;
}

int host_at_end(int handle, bool& at_end) {
    struct stat status;
    off_t position = lseek(handle, 0, SEEK_CUR);
    if (position < 0 || fstat(handle, &status) != 0) return errno;
    at_end = position >= status.st_size;
    return 0;
}

// An interrupted close has still given the handle back.
int host_close(int handle) { return close(handle) == 0 || errno == EINTR ? 0 : errno; }
