// SPDX-License-Identifier: MIT
// The host programs on hostile input: a small file that claims gigabytes, an
// endless stream, bytes meant for the terminal. Each ends with its status and
// one line of ours, within a memory ceiling measured here: the program's
// peak resident size as wait4 reports it (through peak_of, whose child starts
// small), and, where the sanitizers do not reserve the address space for
// themselves, an address space limit, so that an allocation beyond the
// ceiling fails in the program too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/kept_inputs.h"
#include "tests/tool_folder.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceIsOurs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSpaceIsOurs = false;
#else
constexpr bool AddressSpaceIsOurs = true;
#endif
#else
constexpr bool AddressSpaceIsOurs = true;
#endif

const std::string Bin = ZIRUVAZI_BINARY_DIR "/bin/";
const std::string PeakOf = Bin + "peak_of";
constexpr long MB = 1024 * 1024;

struct Outcome {
    int status = -1;  // the exit status, or 128 + the signal
    std::string errors;
    long peak_bytes = 0;
};

// Runs `argv` with stdin from `input` (a path), stderr into a file, under
// an address space limit of `address_space` bytes when that can be set.
Outcome run(const std::vector<std::string>& argv, const std::string& input, const fs::path& errors,
            long address_space) {
    const std::string report = errors.string() + ".peak";
    fs::remove(report);
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || err < 0 || out < 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (AddressSpaceIsOurs && address_space > 0) {
            const rlimit limit{rlim_t(address_space), rlim_t(address_space)};
            setrlimit(RLIMIT_AS, &limit);
        }
        std::vector<char*> args = {const_cast<char*>(PeakOf.c_str()), const_cast<char*>(report.c_str())};
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    Outcome outcome;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return outcome;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.errors = tool_test::read_text(errors);
    outcome.peak_bytes = std::atol(tool_test::read_text(report).c_str()) * 1024;
    return outcome;
}

// A kept input as a file; NAME.gz is unpacked into `folder` first.
std::string kept_input(const std::string& name, const fs::path& folder) {
    const fs::path kept = kept_inputs::Folder / name;
    if (kept.extension() != ".gz") return kept.string();
    const fs::path unpacked = folder / kept.stem();
    const std::vector<uint8_t> data = kept_inputs::read_kept(kept);
    std::ofstream(unpacked, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    return unpacked.string();
}

using HostileInputs = tool_test::InFolder;

TEST_F(HostileInputs, EachEndsWithItsStatusItsLineAndWithinItsMemory) {
    const std::string f = folder.string() + "/";
    const std::string huge_png = kept_input("png_reader/2147483647-square.png", folder);
    const std::string claims_4gib = kept_input("zip_archive/claims-4gib.zip.gz", folder);
    const std::string past_16_mb = kept_input("play_script/past-16-mb.gz", folder);
    const std::string bad_crc = kept_input("zip_archive/bad-crc-in-the-last-entry.zip", folder);
    const std::string terminal_bytes = kept_input("play_script/bytes-for-the-terminal", folder);
    // An issue whose title picture is the one with the huge header.
    fs::copy(fs::path(ZIRUVAZI_SOURCE_DIR) / "issue", folder / "issue", fs::copy_options::recursive);
    fs::copy_file(huge_png, folder / "issue" / "pictures" / "TITLE.png", fs::copy_options::overwrite_existing);
    const std::string escape = "Esc \x1b[2J\x1b]0;owned\x07";

    const struct Case {
        const char* what;
        std::vector<std::string> argv;
        std::string input;  // standard input
        int status;
        std::string says;
        long ceiling;  // bytes
    } cases[] = {
        {"png2gif: a header claiming 2147483647 square",
         {Bin + "ziruvazi-tool", "png2gif", huge_png, f + "out.gif"},
         "/dev/null",
         1,
         "the picture is 2147483647x2147483647, larger than 65535x65535",
         100 * MB},
        {"png2gif: a picture without end",
         {Bin + "ziruvazi-tool", "png2gif", "/dev/zero", f + "out.gif"},
         "/dev/null",
         1,
         "/dev/zero: larger than 32 MB",
         100 * MB},
        {"icon: the same picture",
         {Bin + "ziruvazi-tool", "icon", huge_png, "0", "0", "16", f + "icons"},
         "/dev/null",
         1,
         "the picture is 2147483647x2147483647",
         100 * MB},
        {"build-issue: the same picture as the title",
         {Bin + "ziruvazi-tool", "build-issue", "--strict", f + "issue", f + "built"},
         "/dev/null",
         1,
         "TITLE.png: the picture is 2147483647x2147483647, it must be 320x200",
         100 * MB},
        {"unzip: a 27 MB archive whose one entry claims 4 GiB",
         {Bin + "ziruvazi-tool", "unzip", claims_4gib, f + "unzipped"},
         "/dev/null",
         1,
         "claims-4gib.bin: the stream holds an invalid code tree or code",
         100 * MB},
        {"unzip: a bad CRC-32 in the last entry, after two good ones",
         {Bin + "ziruvazi-tool", "unzip", bad_crc, f + "unzipped"},
         "/dev/null",
         1,
         "last.txt: CRC-32 does not match",
         100 * MB},
        {"play: a script file without end",
         {Bin + "ziruvazi-play", "--script-file", "/dev/zero"},
         "/dev/null",
         2,
         "ziruvazi-play: /dev/zero: the script is longer than 16 MB",
         100 * MB},
        {"play: standard input without end",
         {Bin + "ziruvazi-play", "--script-file", "-"},
         "/dev/zero",
         2,
         "ziruvazi-play: -: the script is longer than 16 MB",
         100 * MB},
        {"play: a script file one byte past 16 MB",
         {Bin + "ziruvazi-play", "--script-file", past_16_mb},
         "/dev/null",
         2,
         "the script is longer than 16 MB",
         100 * MB},
        {"play: a script token meant for the terminal",
         {Bin + "ziruvazi-play", escape},
         "/dev/null",
         2,
         "\\x1B[2J\\x1B]0;owned\\x07",
         100 * MB},
        {"play: a script file meant for the terminal",
         {Bin + "ziruvazi-play", "--script-file", terminal_bytes},
         "/dev/null",
         2,
         "unknown script token: \\x1B[2J\\x1B]0;owned\\x07",
         100 * MB},
        {"tool: a command meant for the terminal",
         {Bin + "ziruvazi-tool", "\x1b[2J"},
         "/dev/null",
         2,
         "unknown command \\x1B[2J",
         100 * MB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = run(c.argv, c.input, folder / "errors.txt", c.ceiling);
        EXPECT_EQ(outcome.status, c.status) << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
        const std::string first_line = outcome.errors.substr(0, outcome.errors.find('\n'));
        EXPECT_EQ(outcome.errors.find('\x1b'), std::string::npos) << "a raw escape byte reached the terminal";
        if (c.status == 1 || c.argv[1] == "--script-file") {
            EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
        }
        EXPECT_LT(outcome.peak_bytes, c.ceiling) << first_line;
    }
    EXPECT_FALSE(fs::exists(folder / "out.gif"));
    EXPECT_FALSE(fs::exists(folder / "unzipped"));
}

// Memory that runs out is one line and status 1, and unzip takes back what
// it made. The archive (16 MB) holds a small file, then an entry of zeros
// that unpacks to 38 MB before its stream ends: under 64 MB the archive is
// read, the folder made and the file staged before the zeros take the rest.
// The address space limit needs a build whose sanitizers do not reserve it.
TEST_F(HostileInputs, MemoryThatRunsOutIsOneLineAndStatusOne) {
    if (!AddressSpaceIsOurs) GTEST_SKIP() << "the sanitizers take the address space for themselves";
    const std::string archive = kept_input("zip_archive/small-file-then-zeros.zip.gz", folder);
    const std::string into = (folder / "unzipped").string();
    const Outcome starved =
        run({Bin + "ziruvazi-tool", "unzip", archive, into}, "/dev/null", folder / "errors.txt", 64 * MB);
    EXPECT_EQ(starved.status, 1);
    EXPECT_EQ(starved.errors, "ziruvazi-tool: out of memory\n");
    EXPECT_FALSE(fs::exists(folder / "unzipped"));
    const Outcome fed = run({Bin + "ziruvazi-tool", "unzip", archive, into}, "/dev/null", folder / "errors.txt", 0);
    EXPECT_EQ(fed.status, 1);
    EXPECT_NE(fed.errors.find("zeros.bin: the stream ends before the entry's size"), std::string::npos) << fed.errors;
    EXPECT_FALSE(fs::exists(folder / "unzipped"));
}

}  // namespace
