// SPDX-License-Identifier: MIT
// ziruvazi-tool implode, explode, zip and unzip as a user runs them, and
// Info-ZIP's opinion of the archives we write.
#include "tests/skip_outside_ci.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "tests/implode_inputs.h"
#include "tools/lib/zip_archive.h"

namespace fs = std::filesystem;

namespace {

// Runs the built command line tool through the shell and judges it by exit status, stderr text and
// the files it leaves. The fixture gives a test its own temporary folder; inputs are written
// there, a command packs them, a second one unpacks them, and the bytes are compared with the
// originals. Bad archives, and the large set of word texts, are built in process with write_zip
// instead of the tool. Where Info-ZIP is installed it tests archives as a second judge. Paths go
// into the commands unquoted, so a space or shell character in one would break a command apart.
const std::string Tool = ZIRUVAZI_BINARY_DIR "/bin/ziruvazi-tool";
const std::string VectorFolder = ZIRUVAZI_SOURCE_DIR "/../shared/testdata/implode";

// A file that cannot be opened gives an empty vector, just as an empty file does, so callers check
// the size before they index into the result.
std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& path, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

struct Outcome {
    int status;
    std::string errors;  // what the command wrote to stderr
};

// The redirections are added after the command, stderr to errors_file first and stdout thrown
// away. They bind to the last simple command only, so a compound command or one with redirections
// of its own must come in parentheses.
Outcome run_command(const std::string& command, const fs::path& errors_file) {
    int raw = std::system((command + " 2>" + errors_file.string() + " >/dev/null").c_str());
    std::vector<uint8_t> e = read_bytes(errors_file);
    // A shell that did not exit normally gives -1, which no test expects, so it cannot pass for
    // one of the tool's own failures.
    return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(e.begin(), e.end())};
}

// An archive whose one member carries the given name, safe or not.
void write_zip_file(const fs::path& path, const std::string& member_name) {
    // write_zip is called directly because the tool's own zip could not make these archives: it
    // stores paths without the leading '/' and turns down "..".
    write_bytes(path, write_zip({ZipMember{member_name, {'h', 'i', '\n'}, 0, 33}}, 6));
}

// A shell that cannot find unzip returns a status other than 0, so a missing program reads as
// false here.
bool have_info_zip() { return std::system("unzip -v >/dev/null 2>&1") == 0; }

class ImplodeTools : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders. An id can come round again, so whatever an aborted run left under the
        // same name is removed first.
        folder = fs::temp_directory_path() / ("ziruvazi-implode-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // errors.txt is overwritten by each call, but the Outcome holds its own copy of the text and
    // stays valid after the next one.
    Outcome tool(const std::string& arguments) { return run_command(Tool + " " + arguments, folder / "errors.txt"); }

    // The table's inputs as files in the folder (the pictures are
    // left to the in-process round trips), and an empty one.
    std::vector<fs::path> input_files() {
        // Files are numbered, not named after their inputs, which keeps spaces in input names out
        // of the unquoted commands. The empty file must stay last: ImplodeAndExplodeRoundTrip
        // drops it with pop_back.
        std::vector<fs::path> files;
        int n = 0;
        for (const NamedInput& input : compressor_inputs()) {
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            if (input.name.rfind("issue picture", 0) == 0) continue;
            files.push_back(folder / ("input" + std::to_string(n++) + ".bin"));
            write_bytes(files.back(), input.data);
        }
        files.push_back(folder / "empty.bin");
        write_bytes(files.back(), {});
        return files;
    }
};

// Each path brings its own leading space, so the result can be put straight after the archive's
// name.
std::string joined(const std::vector<fs::path>& files) {
    std::string s;
    for (const fs::path& f : files) s += " " + f.string();
    return s;
}

TEST_F(ImplodeTools, ZipArchivesPassInfoZipAndComeBackWhole) {
    std::vector<fs::path> files = input_files();
    // Each option string ends in a space, so the archive path can follow directly; the empty one
    // leaves the choice of variant to the tool.
    for (const char* flags : {"--flags 0 ", "--flags 2 ", "--flags 4 ", "--flags 6 ", "", "--best --flags 6 "}) {
        SCOPED_TRACE(flags);
        fs::path archive = folder / "out.zip";
        fs::path back = folder / "back";
        // Without this, files unpacked in the round before could satisfy the comparison below even
        // if this round's unzip wrote nothing.
        fs::remove_all(back);
        ASSERT_EQ(tool(std::string("zip ") + flags + archive.string() + joined(files)).status, 0);
        if (have_info_zip()) {
            Outcome check = run_command("unzip -tq " + archive.string(), folder / "unzip.txt");
            EXPECT_EQ(check.status, 0) << check.errors;
        }
        ASSERT_EQ(tool("unzip " + archive.string() + " " + back.string()).status, 0);
        for (const fs::path& f : files) {
            // The '/' has to go for the test's sake too: joining an absolute path to back would
            // drop back altogether, and the original would be compared with itself.
            std::string name = f.string().substr(1);  // stored without the leading '/'
            // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps a failure from printing whole
            // files.
            EXPECT_TRUE(read_bytes(back / name) == read_bytes(f)) << f;
        }
    }
    if (!have_info_zip())
        SKIP_OUTSIDE_CI() << "Info-ZIP unzip is not installed; only our own unzip checked the archives";
}

// The raw stream file has no size; explode finds the end by the stop rule,
// also for output far beyond 64 KB.
TEST_F(ImplodeTools, ImplodeAndExplodeRoundTrip) {
    std::vector<uint8_t> big = english_text(100000);
    write_bytes(folder / "big.bin", big);
    std::vector<fs::path> files = input_files();
    files.pop_back();  // an empty file has no stream
    files.push_back(folder / "big.bin");
    for (const char* flags : {"--flags 0 ", "--flags 6 "})
        for (const fs::path& f : files) {
            SCOPED_TRACE(std::string(flags) + f.string());
            ASSERT_EQ(tool(std::string("implode ") + flags + f.string() + " " + (folder / "raw").string()).status, 0);
            std::vector<uint8_t> raw = read_bytes(folder / "raw");
            // The raw file opens with two flag bytes, so 3 is the least that holds any packed
            // data; the assertion also guards raw[0] below.
            ASSERT_GE(raw.size(), 3u);
            if (*flags) {
                // "--flags " is 8 characters long, so flags[8] is the digit: '6' - '0' gives 6,
                // the expected low flag byte.
                EXPECT_EQ(raw[0], flags[8] - '0');
            }
            ASSERT_EQ(tool("explode " + (folder / "raw").string() + " " + (folder / "back").string()).status, 0);
            EXPECT_TRUE(read_bytes(folder / "back") == read_bytes(f));
        }
}

// Without --flags each file gets the smallest of the four variants.
TEST_F(ImplodeTools, DefaultFlagsPickAVariantPerFile) {
    write_bytes(folder / "text.txt", english_text(6000));
    write_bytes(folder / "picture.bin", picture_pixels());
    const std::string f = folder.string() + "/";
    ASSERT_EQ(tool("implode " + f + "text.txt " + f + "text.imp").status, 0);
    std::vector<uint8_t> raw = read_bytes(folder / "text.imp");
    ASSERT_GE(raw.size(), 3u);
    // Only bits 2 and 4 may be set, so 0, 2, 4 and 6 all pass while 5 would leave 1. The test does
    // not fix which variant wins.
    EXPECT_EQ(raw[0] & ~6, 0);
    EXPECT_EQ(raw[1], 0);
    ASSERT_EQ(tool("explode " + f + "text.imp " + f + "text.back").status, 0);
    EXPECT_TRUE(read_bytes(folder / "text.back") == english_text(6000));
    ASSERT_EQ(tool("zip " + f + "d.zip " + f + "text.txt " + f + "picture.bin").status, 0);
    if (have_info_zip()) {
        Outcome check = run_command("unzip -tq " + f + "d.zip", folder / "unzip.txt");
        EXPECT_EQ(check.status, 0) << check.errors;
    }
    ASSERT_EQ(tool("unzip " + f + "d.zip " + f + "back").status, 0);
    // f ends in '/', so a folder /tmp/t gives back/tmp/t/picture.bin, again without the leading
    // '/'.
    EXPECT_TRUE(read_bytes(folder / "back" / (f.substr(1) + "picture.bin")) == picture_pixels());
}

TEST_F(ImplodeTools, VectorArchivesUnzipWhole) {
    if (!fs::is_directory(VectorFolder)) SKIP_OUTSIDE_CI() << "no third-party implode vectors in " << VectorFolder;
    for (const char* name : {"PKZ110EI.ZIP", "example-i.zip", "HWIMPODE.ZIP", "IMPLODE.ZIP"}) {
        SCOPED_TRACE(name);
        fs::path out = folder / name;
        Outcome r = tool("unzip " + VectorFolder + "/" + name + " " + out.string());
        ASSERT_EQ(r.status, 0) << r.errors;
        std::vector<uint8_t> archive = read_bytes(VectorFolder + "/" + name);
        std::vector<ZipEntry> entries;
        std::string error;
        ASSERT_TRUE(read_zip_directory(archive, entries, error));
        // Only sizes are compared here. The contents rest on the status 0 above, since unzip fails
        // on a wrong CRC-32, as the wrongcrc.zip case below shows.
        for (const ZipEntry& e : entries) EXPECT_EQ(fs::file_size(out / e.name), e.size) << e.name;
    }
}

// Bad input: a status other than 0, one line saying what is wrong, and no
// file outside the folder asked for.
TEST_F(ImplodeTools, BadInputGivesOneLineAndAFailingStatus) {
    std::vector<uint8_t> noise = english_text(500);
    // The index makes equal letters differ by place: 'e' (101) at 10 gives 101 * 37 + 10 = 3747,
    // which is 163 modulo 256. The result is the same on every run.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t(noise[i] * 37 + i);
    write_bytes(folder / "noise.bin", noise);
    write_bytes(folder / "tiny.bin", {6});
    write_bytes(folder / "empty.bin", {});
    write_zip_file(folder / "escape.zip", "../escaped.txt");
    write_zip_file(folder / "absolute.zip", "/tmp/ziruvazi-absolute.txt");
    std::vector<uint8_t> damaged = write_zip({ZipMember{"good.txt", english_text(3000), 0, 33}}, 6);
    // The local header takes 30 bytes and the name "good.txt" 8, so this is byte 200 of the packed
    // data. The headers stay whole, and the failure can only come from unpacking the entry.
    damaged[30 + 8 + 200] ^= 0x10;  // a bit inside the stream
    write_bytes(folder / "damaged.zip", damaged);
    std::vector<uint8_t> wrong_crc = write_zip({ZipMember{"good.txt", english_text(3000), 0, 33}}, 0);
    wrong_crc[14] ^= 1;  // the local header's CRC; the central one stays
    // Counted from the end: 22 bytes of end record, then 46 of central header plus 8 of name,
    // which leads to the start of that header, and its CRC is at 16. The same bit is flipped in
    // both places, so the two headers agree with each other and only the data contradicts them.
    wrong_crc[wrong_crc.size() - 22 - 46 - 8 + 16] ^= 1;
    write_bytes(folder / "wrongcrc.zip", wrong_crc);

    const std::string f = folder.string() + "/";
    // Status 1 is for input the tool cannot use, 2 for a command line it does not accept; says is
    // a part of the message, not all of it.
    struct Case {
        std::string arguments;
        int status;
        const char* says;
    } cases[] = {
        {"explode " + f + "noise.bin " + f + "out", 1, "not a valid imploded stream"},
        {"explode " + f + "tiny.bin " + f + "out", 1, "too short"},
        {"explode " + f + "missing.bin " + f + "out", 1, "not a readable file"},
        {"implode " + f + "empty.bin " + f + "out", 1, "empty"},
        {"implode --flags 5 " + f + "noise.bin " + f + "out", 2, "usage"},
        {"implode " + f + "noise.bin", 2, "usage"},
        {"implode --best --flags " + f + "noise.bin " + f + "out", 2, "usage"},
        {"zip --flags 6 --best " + f + "out.zip", 2, "usage"},
        {"unzip " + f + "noise.bin " + f + "x", 1, "not a zip archive"},
        {"unzip " + f + "escape.zip " + f + "x", 1, "refused"},
        {"unzip " + f + "absolute.zip " + f + "x", 1, "refused"},
        {"unzip " + f + "damaged.zip " + f + "x", 1, "good.txt"},
        {"unzip " + f + "wrongcrc.zip " + f + "x", 1, "CRC-32"},
        {"zip " + f + "out.zip " + f + "missing.bin", 1, "not a readable file"},
        {"zip " + f + "out.zip " + f + "../x/noise.bin", 1, ".."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Outcome r = tool(c.arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
        // The one-line rule is checked for bad input only; a usage text may take more lines.
        if (c.status == 1) {
            EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
        }
    }
    // The cases unpack into x, so "../escaped.txt" would land here, one level up.
    EXPECT_FALSE(fs::exists(folder / "escaped.txt"));
    EXPECT_FALSE(fs::exists("/tmp/ziruvazi-absolute.txt"));
    // Both damaged.zip and wrongcrc.zip hold a good.txt and unpack into x, so this covers the two
    // of them.
    EXPECT_FALSE(fs::exists(folder / "x" / "good.txt")) << "a damaged entry is not written";
}

}  // namespace

// Texts of common words, one space between them: for some of them the last
// symbol is a short literal, where a stream padded for the stop rule would
// be one byte longer than its last code. Info-ZIP counts the bytes it reads
// and warns of any such byte; every entry must pass it quietly.
TEST_F(ImplodeTools, ArchivesOfCommonWordsPassInfoZipWithoutWarnings) {
    if (!have_info_zip()) SKIP_OUTSIDE_CI() << "Info-ZIP unzip is not installed";
    const char* const words[] = {
        "the",   "of",     "and",   "to",    "in",    "is",     "you",   "that",  "it",   "he",   "was",
        "for",   "on",     "are",   "as",    "with",  "his",    "they",  "at",    "be",   "this", "from",
        "have",  "or",     "by",    "one",   "had",   "not",    "but",   "what",  "all",  "were", "when",
        "we",    "there",  "can",   "an",    "your",  "which",  "their", "said",  "if",   "do",   "will",
        "each",  "about",  "how",   "up",    "out",   "them",   "then",  "she",   "many", "some", "so",
        "these", "would",  "other", "into",  "has",   "more",   "her",   "two",   "like", "him",  "see",
        "time",  "could",  "no",    "make",  "than",  "first",  "been",  "its",   "who",  "now",  "people",
        "my",    "made",   "over",  "did",   "down",  "only",   "way",   "find",  "use",  "may",  "water",
        "long",  "little", "very",  "after", "words", "called", "just",  "where", "most", "know"};
    std::vector<ZipMember> texts;
    // The seed is fixed, and the remainders are taken directly instead of through a distribution,
    // whose results may differ between libraries, so the texts are the same everywhere.
    std::mt19937 random(7664);
    for (int n = 0; n < 200; ++n) {
        // The remainder runs from 0 to 10,000, which gives 2,000 to 12,000 words.
        const size_t count = 2000 + random() % 10001;
        std::string text;
        for (size_t i = 0; i < count; ++i) {
            if (i) text += ' ';
            text += words[random() % std::size(words)];
        }
        texts.push_back(
            ZipMember{"words" + std::to_string(n) + ".txt", std::vector<uint8_t>(text.begin(), text.end()), 0, 33});
    }
    std::vector<uint8_t> archives[4];
    std::vector<std::thread> workers;
    // Each thread writes only its own slot and the shared texts are only read, so no lock is
    // needed. f is captured by value because the loop changes it while the threads run; f * 2
    // gives flags 0, 2, 4 and 6.
    for (int f = 0; f < 4; ++f) workers.emplace_back([&, f] { archives[f] = write_zip(texts, f * 2); });
    for (std::thread& worker : workers) worker.join();
    for (int f = 0; f < 4; ++f) {
        const fs::path archive = folder / ("words" + std::to_string(f * 2) + ".zip");
        write_bytes(archive, archives[f]);
        // The parentheses let unzip's stdout join stderr in the file; without them the
        // redirections run_command adds would send it to /dev/null. Info-ZIP exits with 1 for mere
        // warnings, so a status of 0 means there were none.
        const Outcome check = run_command("(unzip -tq " + archive.string() + " 1>&2)", folder / "unzip.txt");
        EXPECT_EQ(check.status, 0) << "flags " << f * 2 << ": " << check.errors;
    }
}
