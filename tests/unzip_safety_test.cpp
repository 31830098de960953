// SPDX-License-Identifier: MIT
// ziruvazi-tool unzip never writes outside its folder: links planted in the
// folder are replaced or refused, never followed; an archive that names one
// file twice, or tells one stream many times over, is refused before
// anything is written; names in messages show their control characters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tool_folder.h"
#include "tools/lib/zip_archive.h"

namespace fs = std::filesystem;

namespace {

const std::string Tool = ZIRUVAZI_BINARY_DIR "/bin/ziruvazi-tool";

using tool_test::read_text;

void write_bytes(const fs::path& path, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

std::vector<uint8_t> bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> archive_of(const std::vector<std::pair<std::string, std::string>>& files, int flags = 6) {
    std::vector<ZipMember> members;
    for (const auto& [name, text] : files) members.push_back(ZipMember{name, bytes(text), 0, 33});
    return write_zip(members, flags);
}

uint32_t get32(const std::vector<uint8_t>& a, size_t at) {
    return uint32_t(a[at]) | uint32_t(a[at + 1]) << 8 | uint32_t(a[at + 2]) << 16 | uint32_t(a[at + 3]) << 24;
}

// Every central directory entry made to point at the first local header:
// many names, one stream.
std::vector<uint8_t> sharing_one_stream(std::vector<uint8_t> archive) {
    const size_t end = archive.size() - 22;
    size_t at = get32(archive, end + 16);
    while (at < end && get32(archive, at) == 0x02014b50) {
        for (int i = 0; i < 4; ++i) archive[at + 42 + i] = 0;
        at += 46 + (archive[at + 28] | archive[at + 29] << 8);
    }
    return archive;
}

class Unzip : public tool_test::InFolder {
protected:
    fs::path target, outside;
    void SetUp() override {
        InFolder::SetUp();
        target = folder / "target";
        outside = folder / "outside";
        fs::create_directories(target);
        fs::create_directories(outside);
    }

    struct Outcome {
        int status;
        std::string errors;
    };
    Outcome unzip(const std::vector<uint8_t>& archive) {
        write_bytes(folder / "in.zip", archive);
        const int raw = std::system((Tool + " unzip " + (folder / "in.zip").string() + " " + target.string() + " 2>" +
                                     (folder / "errors.txt").string())
                                        .c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_text(folder / "errors.txt")};
    }
    size_t files_in_target() {
        size_t count = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(target))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }
};

TEST_F(Unzip, ALinkInTheFolderIsReplacedNeverWrittenThrough) {
    std::ofstream(outside / "kept.txt") << "untouched\n";
    fs::create_symlink(outside / "kept.txt", target / "x");
    fs::create_symlink(outside / "not-there.txt", target / "dangling");
    fs::create_directories(target / "real");
    fs::create_symlink(outside / "kept.txt", target / "real" / "deep");
    const Outcome outcome =
        unzip(archive_of({{"x", "from the archive\n"}, {"dangling", "also\n"}, {"real/deep", "deep\n"}}));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(read_text(outside / "kept.txt"), "untouched\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "not-there.txt")));
    for (const char* name : {"x", "dangling", "real/deep"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target / name))) << name;
    EXPECT_EQ(read_text(target / "x"), "from the archive\n");
}

TEST_F(Unzip, AFolderLinkInTheFolderIsRefused) {
    fs::create_symlink(outside, target / "sub");
    fs::create_directories(target / "a");
    fs::create_symlink(outside, target / "a" / "b");
    for (const char* name : {"sub/new.txt", "a/b/new.txt", "a/b/c/new.txt", "sub/"}) {
        SCOPED_TRACE(name);
        const Outcome outcome = unzip(archive_of({{name, "escaped\n"}}));
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.errors.find("a link or a file stands where a folder belongs"), std::string::npos)
            << outcome.errors;
        EXPECT_TRUE(fs::is_empty(outside)) << "nothing was made outside the folder";
    }
}

// Refused as a whole: nothing of the archive is written.
TEST_F(Unzip, AnArchiveThatIsNoPlainListOfFilesIsRefusedWhole) {
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 200; ++i) many.push_back({"copy" + std::to_string(i) + ".txt", std::string(4000, 'z')});
    std::vector<uint8_t> one_stream = sharing_one_stream(archive_of(many));
    const struct {
        const char* what;
        std::vector<uint8_t> archive;
        const char* says;
    } cases[] = {
        {"one name, two files", archive_of({{"first.txt", "a\n"}, {"same.txt", "one\n"}, {"same.txt", "two\n"}}),
         "two different entries are named 'same.txt'"},
        {"one name, spelt two ways", archive_of({{"dir/same.txt", "one\n"}, {"dir\\./same.txt", "two\n"}}),
         "two different entries are named 'dir/same.txt'"},
        {"many names, one stream", one_stream, "share their data"},
        {"a control character", archive_of({{"ok.txt", "a\n"}, {"../\x1b[2Jx\x7f", "b\n"}}), "'../\\x1B[2Jx\\x7F'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = unzip(c.archive);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
        EXPECT_EQ(outcome.errors.find('\x1b'), std::string::npos);
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
        EXPECT_EQ(files_in_target(), 0u);
    }
}

TEST_F(Unzip, TheSameEntryTwiceIsExtractedOnce) {
    const Outcome outcome = unzip(archive_of({{"twice.txt", "same\n"}, {"other.txt", "x\n"}, {"twice.txt", "same\n"}}));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(read_text(target / "twice.txt"), "same\n");
    EXPECT_EQ(files_in_target(), 2u);
}

}  // namespace
