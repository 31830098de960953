// SPDX-License-Identifier: MIT
#include "platform/common/installed_files.h"

#include <sys/stat.h>

#include <filesystem>

// The data folder as the build was configured to install it, relative to
// the programs' folder (GNUInstallDirs: ../share/ziruvazi, or
// ../share/games/ziruvazi from games/), so an installed tree can move.
#ifndef ZIRUVAZI_DATA_FROM_PROGRAMS
#define ZIRUVAZI_DATA_FROM_PROGRAMS "../share/ziruvazi"
#endif

std::string program_folder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

std::vector<std::string> installed_folders() {
    const std::string here = program_folder();
    if (here.empty()) return {};
    return {here, (std::filesystem::path(here) / ZIRUVAZI_DATA_FROM_PROGRAMS).lexically_normal().string()};
}

std::string installed_folders_text() {
    std::string places;
    for (const std::string& folder : installed_folders()) places += (places.empty() ? "" : ", then ") + folder;
    return places.empty() ? std::string("nowhere else") : places;
}

std::string installed_file(const char* name) {
    for (const std::string& folder : installed_folders()) {
        const std::string path = folder + "/" + name;
        struct stat status;
        if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return path;
    }
    return "";
}
