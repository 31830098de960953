// SPDX-License-Identifier: MIT
#include "platform/sdl/run_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

std::string reason(int error) { return std::strerror(error); }

// Whether a file can be made here: an unnamed one where the file system
// has them, which leaves nothing behind; else a named one, removed at once.
// 0 or the errno value of the refusal.
int refusal_to_write() {
    int handle = open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (handle >= 0) {
        close(handle);
        return 0;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    const std::string probe = ".ziruvazi-probe-" + std::to_string(getpid());
    handle = open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0) return errno;
    close(handle);
    unlink(probe.c_str());
    return 0;
}

}  // namespace

std::string enter_run_folder(const std::string& folder) {
    struct stat entry {};
    if (stat(folder.c_str(), &entry) == 0) {
        if (!S_ISDIR(entry.st_mode)) return folder + ": not a folder";
    } else {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return folder + ": the folder cannot be made (" + reason(error.value()) + ")";
    }
    if (chdir(folder.c_str()) != 0) return folder + ": the folder cannot be entered (" + reason(errno) + ")";
    if (int refused = refusal_to_write()) return folder + ": the folder cannot be written to (" + reason(refused) + ")";
    return "";
}
