// SPDX-License-Identifier: MIT
// ziruvazi-tool unzip never writes outside its folder: links planted in the
// folder are replaced or refused, never followed; an archive that names one
// file twice, or tells one stream many times over, is refused before
// anything is written; names in messages show their control characters.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/tool_folder.h"
#include "tools/lib/zip_archive.h"

namespace fs = std::filesystem;

namespace {

const std::string Tool = ZIRUVAZI_BINARY_DIR "/bin/ziruvazi-tool";

using tool_test::read_text;

// Replaces the file if it exists. Binary mode keeps the archive's bytes as they are on every
// platform.
void write_bytes(const fs::path& path, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

std::vector<uint8_t> bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Packs the files in the order given, one entry each. A name given twice makes two entries, which
// the tests for duplicates rely on.
std::vector<uint8_t> archive_of(const std::vector<std::pair<std::string, std::string>>& files, int flags = 6) {
    std::vector<ZipMember> members;
    for (const auto& [name, text] : files) members.push_back(ZipMember{name, bytes(text), 0, 33});
    return write_zip(members, flags);
}

// Zip numbers are little-endian: the bytes 50 4B 01 02 read as 0x02014B50, the mark of a central
// directory entry. Each byte is widened before its shift, so the top one does not run into a sign
// bit.
uint32_t get32(const std::vector<uint8_t>& a, size_t at) {
    return uint32_t(a[at]) | uint32_t(a[at + 1]) << 8 | uint32_t(a[at + 2]) << 16 | uint32_t(a[at + 3]) << 24;
}

// Every central directory entry made to point at the first local header:
// many names, one stream.
std::vector<uint8_t> sharing_one_stream(std::vector<uint8_t> archive) {
    // The end record is 22 bytes when the archive has no comment, which this counts on. Its field
    // at 16 holds the offset of the central directory.
    const size_t end = archive.size() - 22;
    size_t at = get32(archive, end + 16);
    while (at < end && get32(archive, at) == 0x02014b50) {
        // The field at 42 is the offset of the entry's local header; 0 is the first one in the
        // archive.
        for (int i = 0; i < 4; ++i) archive[at + 42 + i] = 0;
        // An entry is 46 fixed bytes and its name. This step leaves out the extra field and the
        // comment, so it suits archives whose entries have neither.
        at += 46 + (archive[at + 28] | archive[at + 29] << 8);
    }
    return archive;
}

// The central directory entry `index` (from 0) of an archive, changed by `change`
// given the archive and the entry's offset.
template <class Change> std::vector<uint8_t> with_entry(std::vector<uint8_t> archive, int index, Change change) {
    const size_t end = archive.size() - 22;
    size_t at = get32(archive, end + 16);
    // Walks over the entries before the wanted one: 46 fixed bytes and the lengths of name, extra
    // field and comment. The index must be within the archive, as nothing stops the walk at the
    // end.
    for (int i = 0; i < index; ++i)
        at += 46 + (archive[at + 28] | archive[at + 29] << 8) + (archive[at + 30] | archive[at + 31] << 8) +
              (archive[at + 32] | archive[at + 33] << 8);
    // Just the central directory is changed; the local header keeps its old values. The callers
    // use the offsets 8 for the flags, 10 for the method and 16 for the CRC-32.
    change(archive, at);
    return archive;
}

// Every path below `root` with what it is: a file's bytes, a link's target, a folder.
std::map<std::string, std::string> tree_of(const fs::path& root) {
    std::map<std::string, std::string> tree;
    // symlink_status looks at the path itself and not at what a link points to. A root that does
    // not exist gives an empty tree.
    if (!fs::exists(fs::symlink_status(root))) return tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string path = fs::relative(entry.path(), root).string();
        // Links are tested first, because is_directory follows a link and would report one to a
        // folder as a folder. The walk itself does not go into linked folders.
        if (entry.is_symlink()) tree[path] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory()) tree[path] = "folder";
        else tree[path] = "file " + read_text(entry.path());
    }
    return tree;
}

// Gives each test a target to extract into and, beside it, an outside folder that the planted
// links point to. The tool runs as a process of its own, so its exit status, its messages and the
// files it leaves are what the tests see.
class Unzip : public tool_test::InFolder {
protected:
    fs::path target, outside;
    void SetUp() override {
        // Comes first: it makes the empty folder in which the other two are created.
        InFolder::SetUp();
        target = folder / "target";
        outside = folder / "outside";
        fs::create_directories(target);
        fs::create_directories(outside);
    }

    // The status is -1 when the tool did not end by a normal exit, so a crash cannot pass for a
    // refusal, which is 1.
    struct Outcome {
        int status;
        std::string errors;
    };
    Outcome unzip(const std::vector<uint8_t>& archive) { return unzip_into(archive, target); }
    Outcome unzip_into(const std::vector<uint8_t>& archive, const fs::path& into) {
        write_bytes(folder / "in.zip", archive);
        // Each run overwrites in.zip and errors.txt, so the messages belong to this run alone. The
        // paths go to the shell unquoted and must hold no spaces.
        const int raw = std::system((Tool + " unzip " + (folder / "in.zip").string() + " " + into.string() + " 2>" +
                                     (folder / "errors.txt").string())
                                        .c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_text(folder / "errors.txt")};
    }
    // Counts the files at every depth. A link to a file counts as one too, since is_regular_file
    // follows it.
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
    // This link points to nothing. Opening it for writing would create not-there.txt outside,
    // which is checked below.
    fs::create_symlink(outside / "not-there.txt", target / "dangling");
    fs::create_directories(target / "real");
    fs::create_symlink(outside / "kept.txt", target / "real" / "deep");
    const Outcome outcome =
        unzip(archive_of({{"x", "from the archive\n"}, {"dangling", "also\n"}, {"real/deep", "deep\n"}}));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(read_text(outside / "kept.txt"), "untouched\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "not-there.txt")));
    // Asks about the name itself: a link left in place would fail here even if it led to a regular
    // file.
    for (const char* name : {"x", "dangling", "real/deep"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target / name))) << name;
    EXPECT_EQ(read_text(target / "x"), "from the archive\n");
}

TEST_F(Unzip, AFolderLinkInTheFolderIsRefused) {
    fs::create_symlink(outside, target / "sub");
    fs::create_directories(target / "a");
    fs::create_symlink(outside, target / "a" / "b");
    // The link stands as the first folder, as a later one, above a folder still to be made, and
    // where the archive names a folder itself.
    for (const char* name : {"sub/new.txt", "a/b/new.txt", "a/b/c/new.txt", "sub/"}) {
        SCOPED_TRACE(name);
        const Outcome outcome = unzip(archive_of({{name, "escaped\n"}}));
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.errors.find("a link or a file stands where a folder belongs"), std::string::npos)
            << outcome.errors;
        // Checked after every name, so a folder made through the link would show as well as a
        // file.
        EXPECT_TRUE(fs::is_empty(outside)) << "nothing was made outside the folder";
    }
}

// Refused as a whole: nothing of the archive is written.
TEST_F(Unzip, AnArchiveThatIsNoPlainListOfFilesIsRefusedWhole) {
    std::vector<std::pair<std::string, std::string>> many;
    // 200 files of 4,000 bytes. Once they share one stream, the archive claims 800,000 bytes from
    // the data of a single file.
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
    // In the second case the backslash counts as a slash and "." is dropped, so both spellings
    // mean dir/same.txt. In the last one a good entry comes first, and it must not be written
    // either.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = unzip(c.archive);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
        // The name reaches the message as the four characters \x1B, not as an escape byte that a
        // terminal would act on.
        EXPECT_EQ(outcome.errors.find('\x1b'), std::string::npos);
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
        EXPECT_EQ(files_in_target(), 0u);
    }
}

// A bad entry anywhere leaves the folder as it was: nothing of the entries
// before it, no folder made for them, no staging folder, and every file or
// link that stood there untouched.
TEST_F(Unzip, AFailureAnywhereLeavesTheFolderAsItWas) {
    // The bad entry is the second or third in the cases that alter this archive, so there are good
    // ones before it whose files must not remain.
    const std::vector<std::pair<std::string, std::string>> three = {
        {"first.txt", "one\n"}, {"sub/second.txt", "two\n"}, {"third.txt", "three\n"}};
    const struct {
        const char* what;
        std::vector<uint8_t> archive;
        const char* says;
        // False for the two cases that fail because of kept.txt or old in the target. In a new
        // folder nothing stands in their way, so the second run below is skipped for them.
        bool fails_anywhere = true;  // not only because of what stands in the folder
    } cases[] = {
        {"a bad CRC-32 in the last entry",
         with_entry(archive_of(three), 2, [](std::vector<uint8_t>& a, size_t at) { a[at + 16] ^= 1; }),
         "third.txt: CRC-32 does not match"},
        {"another method", with_entry(archive_of(three), 1, [](std::vector<uint8_t>& a, size_t at) { a[at + 10] = 8; }),
         "compression method 8 is not supported"},
        {"an encrypted entry",
         with_entry(archive_of(three), 2, [](std::vector<uint8_t>& a, size_t at) { a[at + 8] |= 1; }),
         "encrypted entries are not supported"},
        {"a file where the archive wants a folder", archive_of({{"first.txt", "one\n"}, {"first.txt/x", "x\n"}}),
         "a link or a file stands where a folder belongs"},
        {"a file in the folder where a folder must go", archive_of({{"first.txt", "one\n"}, {"kept.txt/x", "x\n"}}),
         "target/kept.txt: a link or a file stands where a folder belongs", false},
        {"a folder in the folder where a file must go", archive_of({{"sub/new.txt", "new\n"}, {"old", "x\n"}}),
         "target/old: a folder stands where a file belongs", false},
    };
    std::ofstream(target / "kept.txt") << "kept\n";
    std::ofstream(target / "first.txt") << "stood here first\n";
    fs::create_directories(target / "old" / "inner");
    // A relative link under a name that the archive also holds. It has to survive every failure
    // and is replaced by a file at the end.
    fs::create_symlink("kept.txt", target / "third.txt");
    // Taken once for all cases: each must leave the tree exactly like this, so the next one starts
    // from the same folder.
    const std::map<std::string, std::string> before = tree_of(target);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = unzip(c.archive);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
        EXPECT_EQ(tree_of(target), before);
        // Into a folder that is not there yet: no folder is left, however deep.
        if (!c.fails_anywhere) continue;
        // Neither new nor deeper exists yet. The check is on the upper one, so a parent folder
        // left behind is noticed too.
        const Outcome into_new = unzip_into(c.archive, folder / "new" / "deeper");
        EXPECT_EQ(into_new.status, 1);
        EXPECT_FALSE(fs::exists(folder / "new"));
    }
    // The same archive whole replaces the files and the link under its names.
    const Outcome outcome = unzip(archive_of(three));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(read_text(target / "first.txt"), "one\n");
    EXPECT_EQ(read_text(target / "sub" / "second.txt"), "two\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target / "third.txt")));
    EXPECT_EQ(read_text(target / "kept.txt"), "kept\n");
    // rfind with position 0 finds the prefix at the start of the name or not at all, so any result
    // but 0 means that this is no staging folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(target))
        EXPECT_NE(entry.path().filename().string().rfind(".unzip-", 0), 0u) << entry.path();
}

// A signal from the terminal at any moment: either the archive was all in
// place before it came, or nothing of it is left.
TEST_F(Unzip, ASignalAtAnyMomentLeavesAllOrNothing) {
    std::vector<std::pair<std::string, std::string>> many;
    // Many small files in seven folders, so that the extraction has many steps at which the signal
    // can arrive.
    for (int i = 0; i < 3000; ++i) many.push_back({"part" + std::to_string(i % 7) + "/" + std::to_string(i), "x\n"});
    write_bytes(folder / "many.zip", archive_of(many, 0));
    const fs::path into = folder / "new";
    int interrupted = 0;
    // From a signal sent at once to one after a full second. Which step each one hits depends on
    // the machine, so both outcomes are accepted in every run.
    for (int delay_ms : {0, 5, 20, 50, 100, 200, 1000}) {
        SCOPED_TRACE(delay_ms);
        fs::remove_all(into);
        const pid_t child = fork();
        if (child == 0) {
            const std::string zip = (folder / "many.zip").string(), out = into.string();
            freopen("/dev/null", "w", stderr);
            execl(Tool.c_str(), Tool.c_str(), "unzip", zip.c_str(), out.c_str(), nullptr);
            // Reached if execl fails. _exit leaves without running the exit handlers of the copied
            // test program, and 127 fails the check for status 0 in the parent.
            _exit(127);
        }
        usleep(useconds_t(delay_ms) * 1000);
        // A child that has already ended stays known under its number until waitpid, so this
        // cannot hit another process.
        kill(child, SIGTERM);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const auto files_in_into = [&] {
            size_t files = 0;
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(into))
                files += entry.is_regular_file() ? 1 : 0;
            return files;
        };
        if (WIFSIGNALED(status)) {
            ++interrupted;
            EXPECT_EQ(WTERMSIG(status), SIGTERM);
            // A signal that came after the last file was placed ends the
            // program with the extraction whole; any earlier one, with none.
            if (fs::exists(into)) {
                // The folder may exist after a signal, but then with all 3,000 files; a partial
                // count fails.
                EXPECT_EQ(files_in_into(), many.size());
            }
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(files_in_into(), many.size());
        }
    }
    // The number is printed and not checked, as it depends on how fast the machine is.
    std::printf("interrupted %d of 7 runs\n", interrupted);
}

// Two entries with the same name and the same contents are accepted. The refusal tested above is
// for entries that share a name but differ.
TEST_F(Unzip, TheSameEntryTwiceIsExtractedOnce) {
    const Outcome outcome = unzip(archive_of({{"twice.txt", "same\n"}, {"other.txt", "x\n"}, {"twice.txt", "same\n"}}));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(read_text(target / "twice.txt"), "same\n");
    // Three entries, but two files: the repeated one is written under its name and nowhere else.
    EXPECT_EQ(files_in_target(), 2u);
}

}  // namespace
