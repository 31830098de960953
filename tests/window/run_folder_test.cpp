// SPDX-License-Identifier: MIT
// The --dir folder, checked before any window opens: made when missing,
// entered, found writable; else one line naming it and what is wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/run_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh scratch folder and undoes the change of working directory that
// enter_run_folder makes. That directory belongs to the whole process, so it is recorded when the
// fixture is built, before the test can move. The tests compare the returned line, empty on
// success, and then check where the process stands.
struct RunFolder : ::testing::Test {
    fs::path before = fs::current_path();
    fs::path scratch;
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
        char name[] = "/tmp/ziruvazi-run-folder-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        scratch = name;
    }
    void TearDown() override {
        // Leaves the scratch folder before deleting it, since a test may have entered it.
        fs::current_path(before);
        std::error_code ignored;
        // Only one test makes this folder; the error_code form keeps its absence from throwing.
        fs::permissions(scratch / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(scratch, ignored);
    }
};

TEST_F(RunFolder, AMissingFolderIsMadeAndEnteredAndNothingIsLeftInIt) {
    const fs::path folder = scratch / "made" / "for" / "reading";
    EXPECT_EQ(enter_run_folder(folder.string()), "");
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
    EXPECT_TRUE(fs::is_empty(folder)) << "the check for writing left a file behind";
}

TEST_F(RunFolder, AnExistingFolderIsEntered) {
    EXPECT_EQ(enter_run_folder(scratch.string()), "");
    EXPECT_TRUE(fs::equivalent(fs::current_path(), scratch));
}

TEST_F(RunFolder, EachUnusableFolderIsNamedWithWhatIsWrong) {
    std::ofstream(scratch / "a-file") << "not a folder";
    struct Case {
        std::string folder, line;
    };
    const std::string file = (scratch / "a-file").string();
    // The second and third cases ask for a folder beneath a regular file, which the system refuses
    // for root too.
    const Case cases[] = {
        {file, file + ": not a folder"},
        {file + "/below", file + "/below: the folder cannot be made (Not a directory)"},
        {"/proc/version/reading", "/proc/version/reading: the folder cannot be made (Not a directory)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enter_run_folder(c.folder), c.line);
        EXPECT_TRUE(fs::equivalent(fs::current_path(), before)) << c.folder << ": the run left its folder";
    }
}

TEST_F(RunFolder, AFolderThatTakesNoFilesIsRefused) {
    // Even root makes no file in /sys; for anyone else a folder without
    // write permission is as good.
    const std::string sys_line = enter_run_folder("/sys");
    // Compares the beginning only, leaving the system's reason in the brackets open.
    EXPECT_EQ(sys_line.rfind("/sys: the folder cannot be written to (", 0), 0u) << sys_line;
    // Permission bits do not stop root from writing, so the locked folder would prove nothing.
    if (geteuid() == 0) return;
    const fs::path locked = scratch / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(enter_run_folder(locked.string()),
              locked.string() + ": the folder cannot be written to (Permission denied)");
}

}  // namespace
