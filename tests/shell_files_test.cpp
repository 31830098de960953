// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file_faults.h"
#include "shell/files.h"
#include "shell_fixture.h"

namespace {

using shell_test::TempFolder;

// The stream is a temporary, so the file is flushed and closed by the end of the statement and is
// complete for the next call. A relative name lands in the current directory, which is the test's
// TempFolder.
void put_file(const char* name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }
// A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
// proves that the file is there.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Files, WriteThenReadInRecords) {
    TempFolder folder;
    DosFile file;
    ASSERT_EQ(file_create(file, "DATA.BIN"), 0);
    ASSERT_EQ(file_write(file, "abcdefghij", 10), 0);
    ASSERT_EQ(file_close(file), 0);

    // Records of 4 bytes over a file of 10 give two whole records and a rest of 2 bytes. The
    // counts given to file_read and file_seek are in these records, not in bytes.
    ASSERT_EQ(file_open_read(file, "DATA.BIN", 4), 0);
    char records[8];
    ASSERT_EQ(file_read(file, records, 2), 0);
    EXPECT_EQ(std::string(records, 8), "abcdefgh");
    // The flag starts with the opposite of the expected answer, so the check shows that the call
    // really set it.
    bool at_end = true;
    ASSERT_EQ(file_at_end(file, at_end), 0);
    EXPECT_FALSE(at_end);
    EXPECT_EQ(file_read(file, records, 1), 100) << "half a record left: read past the end";
    // Record 1 begins at byte 1 * 4 = 4, which is why the next read gives "efgh" and leaves the
    // position at byte 8.
    ASSERT_EQ(file_seek(file, 1), 0);
    ASSERT_EQ(file_read(file, records, 1), 0);
    EXPECT_EQ(std::string(records, 4), "efgh");
    uint32_t got = 0;
    char bytes[16];
    // Sixteen bytes are asked for and 2 are left, so the call succeeds with got = 2, where
    // file_read above gave 100 for the same rest.
    ASSERT_EQ(file_read_bytes(file, bytes, sizeof bytes, got), 0) << "a short read of bytes is no error";
    EXPECT_EQ(std::string(bytes, got), "ij");
    ASSERT_EQ(file_at_end(file, at_end), 0);
    EXPECT_TRUE(at_end);
    EXPECT_EQ(file_close(file), 0);
}

TEST(Files, CreateTruncates) {
    TempFolder folder;
    // The old content is longer than the new, so any part of it that survived would show up after
    // "new".
    put_file("OLD.TXT", "a long old content");
    DosFile file;
    ASSERT_EQ(file_create(file, "OLD.TXT"), 0);
    ASSERT_EQ(file_write(file, "new", 3), 0);
    ASSERT_EQ(file_close(file), 0);
    EXPECT_EQ(file_text("OLD.TXT"), "new");
}

// Each operation sets up what it needs in the empty folder that the test makes for it, and returns
// the code of the one call under examination. The lambdas capture nothing, which lets them convert
// to a plain function pointer.
struct FailureCase {
    const char* what;
    int16_t (*operation)();
    int16_t code;
};

const FailureCase FailureCases[] = {
    {"opening a missing file",
     [] {
         DosFile f;
         return file_open_read(f, "NOFILE.DAT", 1);
     },
     2},
    {"deleting a missing file", [] { return file_delete("NOFILE.DAT"); }, 2},
    {"a name with a directory part",
     [] {
         DosFile f;
         return file_open_read(f, "SUB/FILE.DAT", 1);
     },
     3},
    {"creating under a directory part",
     [] {
         DosFile f;
         return file_create(f, "../ESCAPE.TXT");
     },
     3},
    {"reading a file never opened",
     [] {
         DosFile f;
         char b[1];
         return file_read(f, b, 1);
     },
     103},
    {"writing a file never opened",
     [] {
         DosFile f;
         return file_write(f, "x", 1);
     },
     103},
    {"seeking a file never opened",
     [] {
         DosFile f;
         return file_seek(f, 0);
     },
     103},
    {"closing a file never opened",
     [] {
         DosFile f;
         return file_close(f);
     },
     103},
    {"the end test of a file never opened",
     [] {
         DosFile f;
         bool e;
         return file_at_end(f, e);
     },
     103},
    {"closing twice",
     [] {
         DosFile f;
         file_create(f, "TWICE.TXT");
         file_close(f);
         // Only the second close is reported; the first has already given up the file.
         return file_close(f);
     },
     103},
    {"writing a file opened for reading",
     [] {
         put_file("IN.TXT", "x");
         DosFile f;
         file_open_read(f, "IN.TXT", 1);
         // The result is kept in a variable so that the file can be closed without the code of the
         // close taking its place.
         int16_t r = file_write(f, "y", 1);
         file_close(f);
         return r;
     },
     105},
    {"reading a file made for writing",
     [] {
         DosFile f;
         file_create(f, "OUT.TXT");
         char b[1];
         int16_t r = file_read(f, b, 1);
         file_close(f);
         return r;
     },
     104},
    {"reading past the end",
     [] {
         put_file("SHORT.TXT", "abc");
         DosFile f;
         // Three bytes with a record size of 2 make one whole record and a half. Asking for two
         // records needs 4 bytes, so the read fails although some data was there.
         file_open_read(f, "SHORT.TXT", 2);
         char b[4];
         int16_t r = file_read(f, b, 2);
         file_close(f);
         return r;
     },
     100},
    {"a record size of 0",
     [] {
         // The file exists, so the code can only come from the record size and not from a missing
         // file.
         put_file("Z.TXT", "z");
         DosFile f;
         return file_open_read(f, "Z.TXT", 0);
     },
     12},
    {"creating over a read-only file",
     [] {
         put_file("RO.TXT", "keep");
         chmod("RO.TXT", 0444);
         DosFile f;
         return file_create(f, "RO.TXT");
     },
     5},
    {"creating where a directory stands",
     [] {
         std::filesystem::create_directory("DIR.TXT");
         DosFile f;
         return file_create(f, "DIR.TXT");
     },
     5},
    {"deleting a directory",
     [] {
         std::filesystem::create_directory("DIR2");
         return file_delete("DIR2");
     },
     5},
    {"opening a directory",
     [] {
         std::filesystem::create_directory("DIR3");
         DosFile f;
         return file_open_read(f, "DIR3", 1);
     },
     5},
    {"deleting a read-only file",
     [] {
         put_file("RO.IDX", "keep");
         chmod("RO.IDX", 0444);
         return file_delete("RO.IDX");
     },
     5},
    // No writer ever opens these FIFOs: an open that waited would wait for good.
    {"opening a FIFO",
     [] {
         mkfifo("PIPE.DAT", 0644);
         DosFile f;
         return file_open_read(f, "PIPE.DAT", 1);
     },
     5},
    {"opening a link to a FIFO",
     [] {
         mkfifo("pipe", 0644);
         // The link itself is no FIFO, so the refusal has to depend on what the link leads to.
         symlink("pipe", "LINK.DAT");
         DosFile f;
         return file_open_read(f, "LINK.DAT", 1);
     },
     5},
    {"opening a device",
     [] {
         symlink("/dev/zero", "ZERO.DAT");
         DosFile f;
         return file_open_read(f, "ZERO.DAT", 1);
     },
     5},
    {"creating over a FIFO",
     [] {
         mkfifo("PIPE.IDX", 0644);
         DosFile f;
         return file_create(f, "PIPE.IDX");
     },
     5},
    {"deleting a FIFO",
     [] {
         mkfifo("PIPE.TXT", 0644);
         return file_delete("PIPE.TXT");
     },
     5},
};

// The empty body is enough, as the handler only has to exist: the default action of SIGALRM ends
// the process, and an ignored signal would not interrupt a blocked call.
void interrupted(int) {}

TEST(Files, FailuresGiveTheirCodes) {
    // An operation that blocks (a FIFO opened for reading) is interrupted
    // after a while, so that it fails instead of hanging the test.
    struct sigaction alarm_action = {}, previous = {};
    // The flags stay zero from the initialiser, so SA_RESTART is not set. With it, a blocked open
    // would be started again after the signal instead of failing with EINTR.
    alarm_action.sa_handler = interrupted;
    sigaction(SIGALRM, &alarm_action, &previous);
    for (const FailureCase& c : FailureCases) {
        // A new folder for each case keeps names, links and read-only files of one case from
        // changing the result of the next.
        TempFolder folder;
        alarm(2);
        EXPECT_EQ(c.operation(), c.code) << c.what;
        // The pending alarm is cancelled so that it cannot go off during a later case or after the
        // old handler is back.
        alarm(0);
    }
    sigaction(SIGALRM, &previous, nullptr);
}

// The failure table checks only the code; here the content is checked as well, since a refusal
// must leave the file as it was.
TEST(Files, ARefusedDeletionLeavesTheFile) {
    TempFolder folder;
    put_file("RO.IDX", "keep");
    chmod("RO.IDX", 0444);
    EXPECT_EQ(file_delete("RO.IDX"), 5);
    EXPECT_EQ(file_text("RO.IDX"), "keep");
}

TEST(Files, ReadOnlyFileIsKeptWhenCreateIsRefused) {
    TempFolder folder;
    put_file("RO.TXT", "keep");
    chmod("RO.TXT", 0444);
    DosFile f;
    EXPECT_EQ(file_create(f, "RO.TXT"), 5);
    EXPECT_EQ(file_text("RO.TXT"), "keep");
}

TEST(Files, TooManyOpenFilesGives4) {
    TempFolder folder;
    put_file("MANY.TXT", "x");
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // The list is made before the limit is lowered. Its 64 entries also bound the loop below,
    // should no open ever fail.
    std::vector<DosFile> files(64);
    rlimit low = saved;
    // dup returns the lowest free descriptor number, and the limit is one above the highest number
    // allowed. If dup gives 3, the limit becomes 6 and descriptors 3, 4 and 5 can still be opened,
    // so the fourth open is the one that fails. The count of three relies on no higher number
    // being in use already.
    low.rlim_cur = static_cast<rlim_t>(dup(0));  // the next free descriptor number
    close(static_cast<int>(low.rlim_cur));
    low.rlim_cur += 3;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    int16_t result = 0;
    size_t opened = 0;
    for (DosFile& f : files) {
        result = file_open_read(f, "MANY.TXT", 1);
        if (result != 0) break;
        ++opened;
    }
    // Only the files that did open are closed. The limit is restored before the checks, as it
    // holds for the whole process.
    for (size_t i = 0; i < opened; ++i) file_close(files[i]);
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(result, 4);
    EXPECT_EQ(opened, 3u);
}

TEST(Files, AShortWriteGives101) {
    TempFolder folder;
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignoring
    // it lets the write come back with a failure that file_write can turn into a code.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    DosFile f;
    ASSERT_EQ(file_create(f, "BIG.TXT"), 0);
    rlimit small = saved;
    // Of the 10 bytes only 4 fit under the limit, so the write is cut short and does not fail from
    // its first byte.
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int16_t result = file_write(f, "0123456789", 10);
    // The limit applies to every file the process writes, including the test's own output when
    // that goes to a file, so it is lifted before anything is reported.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    file_close(f);
    EXPECT_EQ(result, 101);
}

TEST(Files, CreateNeverWritesThroughALink) {
    TempFolder folder;
    std::filesystem::create_directory("elsewhere");
    put_file("elsewhere/target.txt", "precious");
    // The first link leads to an existing file and the second to a name that does not exist.
    // Writing through them would overwrite the one target and create the other, and the last two
    // checks rule out both.
    std::filesystem::create_symlink("elsewhere/target.txt", "ZIRUVAZI.IDX");
    std::filesystem::create_symlink("elsewhere/missing.txt", "ZIRUVAZI.TXT");
    for (const char* name : {"ZIRUVAZI.IDX", "ZIRUVAZI.TXT"}) {
        DosFile f;
        ASSERT_EQ(file_create(f, name), 0) << name;
        ASSERT_EQ(file_write(f, "fresh", 5), 0) << name;
        ASSERT_EQ(file_close(f), 0) << name;
        EXPECT_FALSE(std::filesystem::is_symlink(name)) << name << ": the link was replaced by a file";
        EXPECT_EQ(file_text(name), "fresh") << name;
    }
    EXPECT_EQ(file_text("elsewhere/target.txt"), "precious");
    EXPECT_FALSE(std::filesystem::exists("elsewhere/missing.txt")) << "a dangling link creates nothing";
}

TEST(Files, DeletingALinkRemovesTheLinkOnly) {
    TempFolder folder;
    put_file("target.txt", "stays");
    std::filesystem::create_symlink("target.txt", "LINK.TXT");
    EXPECT_EQ(file_delete("LINK.TXT"), 0);
    EXPECT_FALSE(std::filesystem::is_symlink("LINK.TXT"));
    EXPECT_EQ(file_text("target.txt"), "stays");
}

TEST(Files, LookupFindsAnyAttributesAndAnyCase) {
    struct Case {
        const char* present;
        mode_t mode;
        const char* looked_up;
        bool found;
    };
    // Mode 0000 shows that a lookup needs no right to read the file, and the name one letter short
    // shows that a mere beginning of a name does not match. The null row leaves the folder empty.
    const Case cases[] = {
        {"KRO93-06.DAT", 0644, "KRO93-06.DAT", true}, {"KRO93-06.DAT", 0444, "KRO93-06.DAT", true},
        {"KRO93-06.DAT", 0000, "KRO93-06.DAT", true}, {"kro93-06.dat", 0644, "KRO93-06.DAT", true},
        {"KRO93-06.DAT", 0644, "KRO93-06.DA", false}, {nullptr, 0, "KRO93-06.DAT", false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        if (c.present) {
            put_file(c.present, "GIF87a");
            chmod(c.present, c.mode);
        }
        EXPECT_EQ(file_exists(c.looked_up), c.found) << (c.present ? c.present : "nothing") << " mode " << c.mode;
    }
}

TEST(Files, LookupFindsADirectoryButNoFifoOrDevice) {
    struct Case {
        const char* what;
        void (*make)();
        bool found;
    };
    // A link that leads somewhere is judged by its target, so links to a FIFO or a device are not
    // found. A dangling link has no target to judge and counts as present.
    const Case cases[] = {
        {"a directory", [] { std::filesystem::create_directory("KRO93-06.DAT"); }, true},
        {"a dangling link", [] { symlink("gone", "KRO93-06.DAT"); }, true},
        {"a FIFO", [] { mkfifo("KRO93-06.DAT", 0644); }, false},
        {"a link to a FIFO",
         [] {
             mkfifo("pipe", 0644);
             symlink("pipe", "KRO93-06.DAT");
         },
         false},
        {"a link to a device", [] { symlink("/dev/null", "KRO93-06.DAT"); }, false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        c.make();
        EXPECT_EQ(file_exists("KRO93-06.DAT"), c.found) << c.what;
    }
}

TEST(Files, AFileNamedInAnotherCaseIsOpenedAndDeleted) {
    TempFolder folder;
    put_file("ziruvazi.idx", "abcd");
    DosFile f;
    ASSERT_EQ(file_open_read(f, "ZIRUVAZI.IDX", 4), 0);
    char record[4];
    EXPECT_EQ(file_read(f, record, 1), 0);
    file_close(f);
    EXPECT_EQ(file_delete("ZIRUVAZI.IDX"), 0);
    // The check uses the name as it is stored, in small letters, because on a case-sensitive file
    // system the capital name would be absent even if nothing had been deleted.
    EXPECT_FALSE(std::filesystem::exists("ziruvazi.idx"));
}

// The operation is the kind of call in which the fault is planted, and perform makes one such call
// on a file that the test has already put in the right state.
struct FaultCase {
    FileOperation operation;
    int16_t (*perform)(DosFile& file);
};

const FaultCase FaultCases[] = {
    {FileOperation::Create, [](DosFile& f) { return file_create(f, "F.TXT"); }},
    {FileOperation::Write, [](DosFile& f) { return file_write(f, "x", 1); }},
    {FileOperation::Open, [](DosFile& f) { return file_open_read(f, "R.TXT", 1); }},
    {FileOperation::Seek, [](DosFile& f) { return file_seek(f, 0); }},
    {FileOperation::Read,
     [](DosFile& f) {
         char b;
         return file_read(f, &b, 1);
     }},
    {FileOperation::Delete,
     [](DosFile&) {
         // The file is made anew before each deletion, so an earlier successful one cannot make
         // the next fail with a missing file.
         put_file("D.TXT", "d");
         return file_delete("D.TXT");
     }},
    {FileOperation::Lookup, [](DosFile&) { return static_cast<int16_t>(file_exists("R.TXT") ? 0 : 18); }},
};

// Each kind is performed three times with a fault planted on the second: the first must succeed,
// the second must fail, and the third must succeed again.
TEST(Files, TheFaultHookFailsTheChosenOperation) {
    for (const FaultCase& c : FaultCases) {
        TempFolder folder;
        put_file("R.TXT", "rrrr");
        clear_file_faults();
        DosFile f;
        // Each kind needs its file in the right state: opened for output
        // for Write, for input for Seek and Read.
        if (c.operation == FileOperation::Write) {
            ASSERT_EQ(file_create(f, "W.TXT"), 0);
        }
        if (c.operation == FileOperation::Seek || c.operation == FileOperation::Read) {
            ASSERT_EQ(file_open_read(f, "R.TXT", 1), 0);
        }
        // The count is taken after the setup, so that the opening calls above do not enter the sum
        // checked at the end.
        uint32_t before = file_operation_count(c.operation);
        // The 2 is counted from this call on, so the next operation of the kind passes and the one
        // after it gives 152.
        inject_file_fault(c.operation, 2, 152);
        EXPECT_EQ(c.perform(f), 0) << "first operation of kind " << int(c.operation);
        // A successful create or open leaves the file open, and it has to be closed before the
        // same DosFile is used for the next attempt.
        if (c.operation == FileOperation::Create || c.operation == FileOperation::Open) file_close(f);
        int16_t second = c.perform(f);
        if (c.operation == FileOperation::Lookup) {
            EXPECT_NE(second, 0) << "a failed lookup reports the file absent";
        } else {
            EXPECT_EQ(second, 152) << "second operation of kind " << int(c.operation);
        }
        bool rewind = c.operation == FileOperation::Seek || c.operation == FileOperation::Read;
        // The third read starts again from the first record. For the Seek kind this rewind is
        // itself a counted seek and already shows that the fault is spent, which is why the total
        // is before + 4 there and before + 3 for the other kinds.
        if (rewind) {
            ASSERT_EQ(file_seek(f, 0), 0);
        }
        EXPECT_EQ(c.perform(f), 0) << "the fault strikes once, kind " << int(c.operation);
        uint32_t extra_seeks = c.operation == FileOperation::Seek ? 1 : 0;
        EXPECT_EQ(file_operation_count(c.operation), before + 3 + extra_seeks) << "kind " << int(c.operation);
        file_close(f);
    }
    clear_file_faults();
}

TEST(Files, AFailedCloseStillGivesTheHandleBack) {
    TempFolder folder;
    clear_file_faults();
    DosFile f;
    ASSERT_EQ(file_create(f, "C.TXT"), 0);
    // The fault is set on the very next close. The second close must then give 103, the code for a
    // file that is not open, which shows that the failed one still released it.
    inject_file_fault(FileOperation::Close, 1, 101);
    EXPECT_EQ(file_close(f), 101);
    EXPECT_EQ(file_close(f), 103) << "the file is closed";
    clear_file_faults();
}

}  // namespace

namespace {

// A file kept elsewhere is found and read when the current folder lacks it,
// the folder's own file wins, and nothing is ever written or deleted there.
TEST(Files, AFileKeptElsewhereIsReadOnlyWhenTheFolderLacksIt) {
    // Each TempFolder becomes the current directory when it is made, so the file is put into this
    // one before the second exists. They are destroyed in reverse order, which leads back through
    // this folder to the starting directory.
    TempFolder elsewhere;
    put_file("ARCHIVE.DAT", "installed");
    // The path is absolute, since the current directory changes on the next line and a relative
    // one would then point into the wrong folder.
    const std::string installed = (elsewhere.path / "ARCHIVE.DAT").string();
    TempFolder folder;
    set_file_elsewhere("ARCHIVE.DAT", installed);
    DosFile file;
    char bytes[16];
    uint32_t got = 0;

    EXPECT_TRUE(file_exists("archive.dat")) << "found under any case, as DOS finds it";
    ASSERT_EQ(file_open_read(file, "ARCHIVE.DAT", 1), 0);
    ASSERT_EQ(file_read_bytes(file, bytes, sizeof bytes, got), 0);
    EXPECT_EQ(std::string(bytes, got), "installed");
    file_close(file);
    EXPECT_FALSE(file_exists("OTHER.DAT")) << "only the one name";
    // Finding and opening reach the registered path but deletion looks only in the current folder,
    // so the same name that was just read gives 2 here.
    EXPECT_EQ(file_delete("ARCHIVE.DAT"), 2) << "never deleted there";

    put_file("ARCHIVE.DAT", "own");
    ASSERT_EQ(file_open_read(file, "ARCHIVE.DAT", 1), 0);
    ASSERT_EQ(file_read_bytes(file, bytes, sizeof bytes, got), 0);
    EXPECT_EQ(std::string(bytes, got), "own") << "the folder's own file first";
    file_close(file);
    // Creating empties the folder's own copy, and the installed file must still hold its text
    // afterwards.
    ASSERT_EQ(file_create(file, "ARCHIVE.DAT"), 0);
    file_close(file);
    EXPECT_EQ(file_text(installed), "installed") << "a write goes to the folder";

    set_file_elsewhere("ARCHIVE.DAT", "");
    // The folder's own copy has to go as well, because it alone would make the name exist and hide
    // whether the registered path was dropped.
    std::remove("ARCHIVE.DAT");
    EXPECT_FALSE(file_exists("ARCHIVE.DAT")) << "forgotten";
}

}  // namespace
