// SPDX-License-Identifier: MIT
// A scratch folder for a fuzz target's files, under $TMPDIR (else /tmp),
// removed with everything in it when the process ends. tools/fuzz.sh gives
// each run a $TMPDIR of its own and removes it afterwards, so a run that
// crashes leaves nothing behind either.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_scratch {

inline std::string& folder_made() {
    static std::string folder;
    return folder;
}

inline void remove_folder_made() {
    std::error_code ignored;
    if (!folder_made().empty()) std::filesystem::remove_all(folder_made(), ignored);
}

// The folder, made at the first call.
inline const std::string& folder() {
    if (folder_made().empty()) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/ziruvazi-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        folder_made() = pattern;
        std::atexit(remove_folder_made);
    }
    return folder_made();
}

}  // namespace fuzz_scratch
