// SPDX-License-Identifier: MIT
// Writing an archive's entries into a folder, all or nothing. Every file is
// first unpacked, checked and written into a staging folder of its own
// inside the folder; only when all of them are whole are they moved to their
// places. A failure anywhere (or running out of memory) takes back what was
// made: the moved files, the folders made for them, the staging folder and
// the folder itself when it was made here; a file that stood under a name is
// put back. The signals that end a program from the terminal wait while it
// works: one that came is taken as a failure between two entries, and ends
// the program once all is taken back. The folder is opened once and every name below it is reached
// through folder handles, each part opened with O_NOFOLLOW, so a link
// planted inside the folder (to a file or to a folder elsewhere) is never
// followed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>
#include <set>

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

std::string joined(const std::vector<std::string>& parts, size_t count) {
    std::string path;
    for (size_t i = 0; i < count; ++i) path += (i ? "/" : "") + parts[i];
    return path;
}

std::string reason_of(int code) {
    return code == ELOOP || code == ENOTDIR ? "a link or a file stands where a folder belongs" : std::strerror(code);
}

// Holds back SIGINT, SIGTERM, SIGHUP and SIGQUIT while it lives; one that
// came meanwhile is delivered when it ends.
struct SignalsHeld {
    sigset_t held, before;
    SignalsHeld() {
        sigemptyset(&held);
        for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal_number);
        sigprocmask(SIG_BLOCK, &held, &before);
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before, nullptr); }
    bool one_came() const {
        sigset_t pending;
        sigpending(&pending);
        for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            if (sigismember(&pending, signal_number) && !sigismember(&before, signal_number)) return true;
        return false;
    }
};

// What the extraction did, in order, so that it can be taken back.
struct Step {
    enum Kind { MadeFolder, PlacedFile } kind;
    std::string path;       // below the folder
    std::string displaced;  // a PlacedFile's: the staging name of what stood there, or empty
};

struct Extraction {
    std::vector<std::string> made_above;  // folders made on the way to the folder, outermost first
    int top = -1;                         // the folder
    int staging = -1;                     // the staging folder inside it
    std::string staging_name;
    std::vector<std::string> staged;  // names in the staging folder
    std::vector<Step> steps;
    bool finished = false;

    Extraction() = default;
    Extraction(const Extraction&) = delete;
    Extraction& operator=(const Extraction&) = delete;
    ~Extraction();
};

// Opens the first `count` parts below `top` as folders; with `steps` given,
// the missing ones are made and noted there. On failure -1, with `failed`
// the path up to the part that failed.
int open_folders(int top, const std::vector<std::string>& parts, size_t count, std::vector<Step>* steps,
                 std::string& failed, int& code) {
    int folder = dup(top);
    code = folder < 0 ? errno : 0;
    for (size_t i = 0; i < count && folder >= 0; ++i) {
        failed = joined(parts, i + 1);
        int not_made = 0;
        if (steps) {
            if (mkdirat(folder, parts[i].c_str(), 0755) == 0) steps->push_back({Step::MadeFolder, failed, {}});
            else if (errno != EEXIST) not_made = errno;
        }
        const int next = openat(folder, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        code = next >= 0 ? 0 : not_made ? not_made : errno;
        close(folder);
        folder = next;
    }
    return folder;
}

// The parent folder of `path` below the folder and the name in it, without
// making anything.
int parent_of(int top, const std::string& path, std::string& name) {
    std::vector<std::string> parts = parts_of(path);
    name = parts.back();
    std::string failed;
    int code = 0;
    return open_folders(top, parts, parts.size() - 1, nullptr, failed, code);
}

void remove_staging(Extraction& x) {
    for (const std::string& name : x.staged) unlinkat(x.staging, name.c_str(), 0);
    close(x.staging);
    x.staging = -1;
    unlinkat(x.top, x.staging_name.c_str(), AT_REMOVEDIR);
}

// Takes back every step, the last first, unless the extraction finished.
Extraction::~Extraction() {
    if (finished) return;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        std::string name;
        const Handle parent(parent_of(top, step->path, name));
        if (parent.fd < 0) continue;
        if (step->kind == Step::MadeFolder) {
            unlinkat(parent.fd, name.c_str(), AT_REMOVEDIR);
            continue;
        }
        unlinkat(parent.fd, name.c_str(), 0);
        if (!step->displaced.empty()) renameat(staging, step->displaced.c_str(), parent.fd, name.c_str());
    }
    if (staging >= 0) remove_staging(*this);
    if (top >= 0) close(top);
    for (auto folder = made_above.rbegin(); folder != made_above.rend(); ++folder) rmdir(folder->c_str());
}

// Makes `folder` and the folders above it that are missing, noting each.
bool make_folder(const std::string& folder, Extraction& x, std::string& error) {
    std::vector<std::string> missing;
    std::string path = folder;
    while (!path.empty() && path != "/" && path != ".") {
        struct stat status;
        if (lstat(path.c_str(), &status) == 0) break;
        missing.push_back(path);
        const size_t slash = path.find_last_of('/');
        path = slash == std::string::npos ? "" : path.substr(0, slash);
    }
    for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
        if (mkdir(made->c_str(), 0755) != 0 && errno != EEXIST) break;
        x.made_above.push_back(*made);
    }
    x.top = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (x.top >= 0) return true;
    error = folder + ": cannot make the folder (" + std::strerror(errno) + ")";
    return false;
}

// A staging folder whose name no entry of the plan begins with.
bool make_staging(const std::vector<ZipEntry>& plan, const std::string& folder, Extraction& x, std::string& error) {
    std::set<std::string> first_parts;
    for (const ZipEntry& entry : plan) first_parts.insert(parts_of(zip_path_of(entry.name)).front());
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = ".unzip-" + std::to_string(random() % 1000000000);
        if (first_parts.count(name)) continue;
        if (mkdirat(x.top, name.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;
            break;
        }
        x.staging_name = name;
        x.staging = openat(x.top, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (x.staging >= 0) return true;
        unlinkat(x.top, name.c_str(), AT_REMOVEDIR);
        break;
    }
    error = folder + ": cannot make a staging folder in it (" + std::strerror(errno) + ")";
    return false;
}

// Unpacks and checks every file of the plan into the staging folder, one
// staging name per entry (empty for a folder entry).
bool stage_files(const std::vector<uint8_t>& archive, const std::vector<ZipEntry>& plan, const std::string& folder,
                 const SignalsHeld& signals, Extraction& x, std::vector<std::string>& staged_as, std::string& error) {
    std::vector<uint8_t> data;
    for (const ZipEntry& entry : plan) {
        if (signals.one_came()) {
            error = "interrupted";
            return false;
        }
        const std::string path = zip_path_of(entry.name);
        if (path.back() == '/') {
            staged_as.emplace_back();
            continue;
        }
        if (!extract_zip_entry(archive, entry, data, error)) return false;
        const std::string name = std::to_string(x.staged.size());
        OutputFile file;
        std::string written;
        x.staged.push_back(name);
        if (!output_create(file, x.staging, name, OutputMode::Replace, written) ||
            !output_write(file, data.data(), data.size(), written) || !output_close(file, written)) {
            output_abandon(file);
            error = folder + "/" + printable_zip_name(path) + written.substr(name.size());
            return false;
        }
        staged_as.push_back(name);
    }
    return true;
}

// Moves one staged file to its place; what stood under the name (a file or
// a link, never a folder) goes into the staging folder until the end.
bool place_file(Extraction& x, int parent, const std::string& path, const std::string& name, const std::string& staged,
                std::string& error, int& code) {
    struct stat status;
    std::string displaced;
    if (fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(status.st_mode)) {
            error = "a folder stands where a file belongs";
            return false;
        }
        displaced = "displaced-" + staged;
        if (renameat(parent, name.c_str(), x.staging, displaced.c_str()) != 0) {
            code = errno;
            return false;
        }
        x.staged.push_back(displaced);
    }
    if (renameat(x.staging, staged.c_str(), parent, name.c_str()) != 0) {
        code = errno;
        if (!displaced.empty()) renameat(x.staging, displaced.c_str(), parent, name.c_str());
        return false;
    }
    x.steps.push_back({Step::PlacedFile, path, displaced});
    return true;
}

}  // namespace

bool extract_zip_into(const std::vector<uint8_t>& archive, const std::vector<ZipEntry>& plan, const std::string& folder,
                      std::string& error) {
    const SignalsHeld signals;  // outlives the extraction, so a signal comes after all is taken back
    Extraction x;
    std::vector<std::string> staged_as;
    if (!make_folder(folder, x, error) || !make_staging(plan, folder, x, error) ||
        !stage_files(archive, plan, folder, signals, x, staged_as, error))
        return false;
    for (size_t i = 0; i < plan.size(); ++i) {
        if (signals.one_came()) {
            error = "interrupted";
            return false;
        }
        const std::string path = zip_path_of(plan[i].name);
        const bool is_folder = path.back() == '/';
        const std::vector<std::string> parts = parts_of(path);
        std::string failed, why;
        int code = 0;
        const Handle parent(
            open_folders(x.top, parts, is_folder ? parts.size() : parts.size() - 1, &x.steps, failed, code));
        if (parent.fd < 0) {
            error = folder + "/" + printable_zip_name(failed) + ": " + reason_of(code);
            return false;
        }
        if (is_folder) continue;
        if (!place_file(x, parent.fd, path, parts.back(), staged_as[i], why, code)) {
            error = folder + "/" + printable_zip_name(path) + ": " + (why.empty() ? reason_of(code) : why);
            return false;
        }
    }
    // The last moment to take everything back: past it the extraction is
    // whole, and a signal that comes now ends the program with it whole.
    if (signals.one_came()) {
        error = "interrupted";
        return false;
    }
    // Every file is in place: what they displaced and the staging folder go.
    remove_staging(x);
    close(x.top);
    x.top = -1;
    x.finished = true;
    return true;
}
