// SPDX-License-Identifier: MIT
// The two working files written at start-up from the packed release data.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "resources/resources.h"
#include "file_faults.h"
#include "shell/files.h"
#include "shell/run_error.h"
#include "shell/state.h"
#include "tests/built_issue.h"

namespace {

namespace fs = std::filesystem;

// The buffer gets its full size before unpack runs, because unpack is handed a bare pointer and no
// length. The unpacked_size stored with the resource must therefore be right.
std::vector<uint8_t> unpacked(const PackedResource& resource) {
    std::vector<uint8_t> bytes(resource.unpacked_size);
    unpack(resource, bytes.data());
    return bytes;
}

std::vector<uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class IssueFiles : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        clear_file_faults();
        previous_ = fs::current_path();
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ziruvazi-issue-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        // The issue files are opened by bare name, here and in the tests, so the working directory
        // decides where they land.
        fs::current_path(directory_);
    }
    void TearDown() override {
        clear_file_faults();
        remove_error_screen();
        // The process leaves the temporary directory before it is deleted; later tests in the same
        // process need a working directory that exists.
        fs::current_path(previous_);
        fs::remove_all(directory_);
    }
    fs::path previous_, directory_;
};

TEST_F(IssueFiles, HoldTheIndexAndTheThreeReviewPartsInOrder) {
    write_issue_files();
    EXPECT_EQ(read_file(ReleaseIndexFileName), unpacked(ReleaseIndexData));
    std::vector<uint8_t> text = unpacked(ReviewTextPart1);
    for (const PackedResource* part : {&ReviewTextPart2, &ReviewTextPart3}) {
        std::vector<uint8_t> bytes = unpacked(*part);
        text.insert(text.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(read_file(ReviewTextFileName), text);
    EXPECT_EQ(fs::file_size(ReleaseIndexFileName), ReleaseIndexData.unpacked_size);
    // The cast makes the whole sum run in uintmax_t, whatever the width of unpacked_size.
    EXPECT_EQ(fs::file_size(ReviewTextFileName), static_cast<uintmax_t>(ReviewTextPart1.unpacked_size) +
                                                     ReviewTextPart2.unpacked_size + ReviewTextPart3.unpacked_size);
    EXPECT_EQ(headless::blocks_in_use(), 0u) << "every working block is released";
}

TEST_F(IssueFiles, ReplaceLongerFilesOfTheSameNames) {
    // With parts of at most 64,000 bytes the review text stays within 192,000, so 300,000 bytes
    // outlast either file. Exact sizes afterwards show that the old tail is gone.
    for (const char* name : {ReleaseIndexFileName, ReviewTextFileName})
        std::ofstream(name, std::ios::binary) << std::string(300000, 'x');
    write_issue_files();
    write_issue_files();  // a second run as well: nothing is appended
    EXPECT_EQ(read_file(ReleaseIndexFileName), unpacked(ReleaseIndexData));
    EXPECT_EQ(fs::file_size(ReviewTextFileName), static_cast<uintmax_t>(ReviewTextPart1.unpacked_size) +
                                                     ReviewTextPart2.unpacked_size + ReviewTextPart3.unpacked_size);
}

// What the error screen says when the run ends inside write_issue_files.
std::string ended_run_error_line() {
    // Both placeholder lines lack the words "Runtime Error", so the callers' search fails on them
    // and prints which case occurred: no end at all, or an end without an error line.
    std::string line = "(the run went on)";
    try {
        write_issue_files();
    } catch (const headless::ProcessEnded& ended) {
        EXPECT_EQ(ended.status, 0);
        line = "(no error line)";
        for (const std::string& text : headless::text_lines())
            if (text.find("Runtime Error") != std::string::npos) line = text;
    }
    return line;
}

TEST_F(IssueFiles, FailedFileOperationsEndInTheErrorScreen) {
    const struct {
        FileOperation operation;
        uint32_t nth;  // creates and closes: 1 the index, 2 the review text;
                       // writes: 1 the index, 2..4 the three review parts
        int16_t code;
    } cases[] = {
        {FileOperation::Create, 1, 5},  {FileOperation::Create, 2, 3},  {FileOperation::Write, 1, 101},
        {FileOperation::Write, 2, 101}, {FileOperation::Write, 4, 160}, {FileOperation::Close, 1, 6},
        {FileOperation::Close, 2, 152},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "operation " << static_cast<int>(c.operation) << " #" << c.nth);
        headless::reset();
        install_error_screen();
        inject_file_fault(c.operation, c.nth, c.code);
        const std::string line = ended_run_error_line();
        EXPECT_NE(line.find("Runtime Error : " + std::to_string(c.code) + " "), std::string::npos) << line;
        remove_error_screen();
        clear_file_faults();
    }
    // As the magazine did, the error screen cleans nothing up: a failed third
    // review part leaves the whole index and the review text cut after the
    // second part.
    headless::reset();
    install_error_screen();
    inject_file_fault(FileOperation::Write, 4, 101);
    ended_run_error_line();
    EXPECT_EQ(read_file(ReleaseIndexFileName), unpacked(ReleaseIndexData));
    EXPECT_EQ(fs::file_size(ReviewTextFileName),
              static_cast<uintmax_t>(ReviewTextPart1.unpacked_size) + ReviewTextPart2.unpacked_size);
}

TEST_F(IssueFiles, TooLittleMemoryForAWorkingBlockEndsWith203) {
    // Each resource is unpacked into a block of its own size: a byte less
    // than the index, or than the largest of them, is too little.
    uint32_t largest = 0;
    for (const PackedResource* resource : {&ReleaseIndexData, &ReviewTextPart1, &ReviewTextPart2, &ReviewTextPart3})
        largest = std::max<uint32_t>(largest, resource->unpacked_size);
    for (uint32_t limit : {uint32_t{ReleaseIndexData.unpacked_size} - 1, largest - 1}) {
        headless::reset();
        headless::set_memory_limit(limit);
        install_error_screen();
        const std::string line = ended_run_error_line();
        EXPECT_NE(line.find("Runtime Error : 203 "), std::string::npos) << limit << ": " << line;
        remove_error_screen();
    }
    // One block at a time: the largest resource's size is enough.
    headless::reset();
    headless::set_memory_limit(largest);
    write_issue_files();
    EXPECT_EQ(fs::file_size(ReleaseIndexFileName), ReleaseIndexData.unpacked_size);
    EXPECT_EQ(fs::file_size(ReviewTextFileName), static_cast<uintmax_t>(ReviewTextPart1.unpacked_size) +
                                                     ReviewTextPart2.unpacked_size + ReviewTextPart3.unpacked_size);
}

}  // namespace
