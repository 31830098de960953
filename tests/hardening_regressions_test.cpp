// SPDX-License-Identifier: MIT
// The inputs kept in tests/regressions/TARGET/ (crashes the fuzz targets
// found once fixed, the edge cases they were seeded with, and the hostile
// inputs the host programs were measured with) go through the
// same entry points as the fuzz targets, so the normal test binary, and the
// sanitizer build of it, keeps them fixed. An entry traps on a broken promise.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/engine/entries.h"
#include "fuzz/source_entries.h"
#include "fuzz/tool_entries.h"
#include "shell/files.h"
#include "shell_fixture.h"
#include "tests/kept_inputs.h"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* folder;
    void (*entry)(const uint8_t* data, size_t size);
};
const Target Targets[] = {
    {"release_files", fuzz_entry::release_files},
    {"show_gif", fuzz_entry::show_gif_archive},
    {"article", fuzz_entry::article},
    {"release_source", fuzz_entry::release_source},
    {"art_source", fuzz_entry::art_source},
    {"text_source", fuzz_entry::text_source},
    {"zip_archive", fuzz_entry::zip_archive},
    {"png_reader", fuzz_entry::png_reader},
};

}  // namespace

TEST(HardeningRegressions, KeptInputsRunThroughTheFuzzEntries) {
    const fs::path& root = kept_inputs::Folder;
    for (const Target& target : Targets) {
        const fs::path folder = root / target.folder;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const fs::directory_entry& input : fs::directory_iterator(folder)) {
            SCOPED_TRACE(input.path().string());
            const std::vector<uint8_t> data = kept_inputs::read_kept(input.path());
            shell_test::TempFolder scratch;
            target.entry(data.data(), data.size());
            close_all_files();
        }
    }
    // The program's tables as a fresh machine has them, for the tests after.
    headless::reset();
    initialise_program();
}
