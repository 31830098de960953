// SPDX-License-Identifier: MIT
// Writing an archive's entries into a folder. The folder is opened once and
// every name below it is reached through folder handles, each part opened
// with O_NOFOLLOW, so a link planted inside the folder (to a file or to a
// folder elsewhere) is never followed; files are made with O_EXCL.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tools/lib/output_file.h"
#include "tools/lib/zip_archive.h"

namespace {

struct Handle {
    int fd = -1;
    explicit Handle(int descriptor) : fd(descriptor) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (fd >= 0) close(fd);
    }
};

std::vector<std::string> parts_of(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (start < path.size()) parts.push_back(path.substr(start));
    return parts;
}

std::string reason_of(int code) {
    return code == ELOOP || code == ENOTDIR ? "a link or a file stands where a folder belongs" : std::strerror(code);
}

// Opens the first `count` parts below `top` as folders, making those that
// are missing. On failure -1, with `failed` the path up to the part that failed.
int open_folders(int top, const std::vector<std::string>& parts, size_t count, std::string& failed, int& code) {
    int folder = dup(top);
    for (size_t i = 0; i < count && folder >= 0; ++i) {
        failed += (i ? "/" : "") + parts[i];
        int next = -1;
        if (mkdirat(folder, parts[i].c_str(), 0755) == 0 || errno == EEXIST)
            next = openat(folder, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        code = errno;
        close(folder);
        folder = next;
    }
    if (folder < 0 && code == 0) code = errno;
    return folder;
}

}  // namespace

bool extract_zip_into(const std::vector<uint8_t>& archive, const std::vector<ZipEntry>& plan, const std::string& folder,
                      std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const Handle top(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (top.fd < 0) {
        error = folder + ": cannot make the folder (" + std::strerror(errno) + ")";
        return false;
    }
    std::vector<uint8_t> data;
    for (const ZipEntry& entry : plan) {
        const std::string path = zip_path_of(entry.name);
        const bool is_folder = path.back() == '/';
        const std::vector<std::string> parts = parts_of(path);
        std::string failed;
        int code = 0;
        const Handle parent(open_folders(top.fd, parts, is_folder ? parts.size() : parts.size() - 1, failed, code));
        if (parent.fd < 0) {
            error = folder + "/" + printable_zip_name(failed) + ": " + reason_of(code);
            return false;
        }
        if (is_folder) continue;
        if (!extract_zip_entry(archive, entry, data, error)) return false;
        OutputFile file;
        std::string written;
        if (!output_create(file, parent.fd, parts.back(), OutputMode::Replace, written) ||
            !output_write(file, data.data(), data.size(), written) || !output_close(file, written)) {
            output_abandon(file);
            error = folder + "/" + printable_zip_name(path) + written.substr(parts.back().size());
            return false;
        }
    }
    return true;
}
