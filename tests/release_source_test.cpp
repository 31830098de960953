// SPDX-License-Identifier: MIT
// The reader of the release sources: issue/groups.txt and issue/releases/*.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/colour_codes.h"
#include "tools/lib/release_source.h"

namespace {

// The scores every release must give.
// The keys every release writes besides its group: the scores, the game
// type and the shots.
const std::string Scores =
    "playability: 5\ngraphics: 5\noriginality: 5\nsound_score: 5\nbonus: 0\npenalty: 0\n"
    "game_type: 0\nfirst_shot: 0\nshot_count: 0\n";

namespace fs = std::filesystem;

// A folder for one test's source files, removed with the object. The path depends on the process
// and the test's name alone, so two of these alive at once in one test would share a folder, and
// the second would empty it on construction. Tests that need several create them one after another
// in separate scopes.
struct SourceFolder {
    fs::path root;
    // The process id and test name keep tests that run in parallel apart. current_test_info() is
    // null outside a running test, so this can't be built as a global. Whatever an ended process
    // left under the same path is cleared first.
    SourceFolder() {
        root = fs::temp_directory_path() / ("ziruvazi-release-source-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~SourceFolder() { fs::remove_all(root); }
    // Writes the text under the root and returns its full path. Parent folders are created, so
    // "releases/001.txt" works as a name. Binary mode keeps CR LF and bytes that are not UTF-8 as
    // given, and the temporary stream closes at the end of its statement, so the file is complete
    // before a reader opens it.
    std::string write(const std::string& name, const std::string& text) const {
        fs::path path = root / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

const char* const GoodGroups =
    "# number | tag | name | earlier_meggage | earlier_score\n"
    "1 | AAA | Alpha Crackers | 1000 | 12.5\n"
    "2 | BBB | Bravo Team | 0 | 0\n"
    "3 | CCC | Corner Café | 41230114 | 312.5   # a comment\n"
    "4 | DDD | Delta | 5 | -2.25\n"
    "5 | EEE | Echo | 5 | 5\n"
    "6 | FFF | Foxtrot | 6 | 6\n"
    "7 | GGG | Golf | 7 | 7\n"
    "8 | HHH | Hotel | 8 | 8\n"
    "9 | III | India | 9 | 9\n"
    "10 | JJJ | Juliet | 10 | 10\n"
    "11 | KKK | Kilo | 11 | 11\n";

// Builds a release whose texts have the full length their fields take and whose numbers mostly sit
// at their upper limits. The shots end exactly on the last number allowed: 200 + 56 - 1 = 255. The
// four scores differ, as do bonus and penalty, so two fields swapped by the reader would show. The
// last review line has the full 50 characters: "{{" stands for one brace, then come 48 x's and a
// closing brace.
std::string full_release() {
    return "name: " + std::string(35, 'N') +
           "\n"
           "file_name: " +
           std::string(29, 'F') +
           "\n"
           "disks: 255\n"
           "group: 11\n"
           "group_text: " +
           std::string(10, 'G') +
           "\n"
           "distributor: " +
           std::string(30, 'D') +
           "\n"
           "date: 06/30/93\n"
           "installed_size: 2147483647\n"
           "zip_size: 500000\n"
           "platform: 65535\n"
           "mbits: 255\n"
           "format: ABC\n"
           "game_type: 17\n"
           "game_type_text: " +
           std::string(35, 'T') +
           "\n"
           "sound: " +
           std::string(40, 'S') +
           "\n"
           "video: " +
           std::string(40, 'V') +
           "\n"
           "install_note_1: " +
           std::string(29, '1') +
           "\n"
           "install_note_2: " +
           std::string(29, '2') +
           "\n"
           "review_time: " +
           std::string(10, 'R') +
           "\n"
           "docs: " +
           std::string(40, 'o') +
           "\n"
           "cheats: " +
           std::string(40, 'c') +
           "\n"
           "reviewer: " +
           std::string(20, 'W') +
           "\n"
           "playability: 10\n"
           "graphics: 9\n"
           "originality: 8\n"
           "sound_score: 7\n"
           "bonus: 255\n"
           "penalty: 254\n"
           "first_shot: 200\n"
           "shot_count: 56\n"
           "review:\n"
           "{3}Fünf Ä\n"
           "\n"
           "{{" +
           std::string(48, 'x') + "}\n";
}

TEST(ReleaseSource, EveryFieldAtItsLimitReachesTheRecord) {
    SourceFolder folder;
    std::vector<uint8_t> review;
    ReleaseRecord r;
    std::string error;
    ASSERT_TRUE(read_release_file(folder.write("001.txt", full_release()), r, review, error)) << error;
    EXPECT_EQ(r.name.view(), std::string(35, 'N'));
    EXPECT_EQ(r.file_name.view(), std::string(29, 'F'));
    EXPECT_EQ(r.disk_count, 255);
    EXPECT_EQ(r.group, 11);
    EXPECT_EQ(r.group_text.view(), std::string(10, 'G'));
    EXPECT_EQ(r.distributor.view(), std::string(30, 'D'));
    EXPECT_EQ(r.date.view(), "06/30/93");
    // The unary plus gives EXPECT_EQ a copy of the value to bind to instead of the record's own
    // field.
    EXPECT_EQ(+r.installed_size, 2147483647);
    EXPECT_EQ(+r.zip_size, 500000);
    EXPECT_EQ(+r.platform, 65535);
    EXPECT_EQ(r.mbits, 255);
    EXPECT_EQ(r.format.view(), "ABC");
    EXPECT_EQ(r.game_type, 17);
    EXPECT_EQ(r.game_type_text.view(), std::string(35, 'T'));
    EXPECT_EQ(r.sound.view(), std::string(40, 'S'));
    EXPECT_EQ(r.video.view(), std::string(40, 'V'));
    EXPECT_EQ(r.install_note_1.view(), std::string(29, '1'));
    EXPECT_EQ(r.install_note_2.view(), std::string(29, '2'));
    EXPECT_EQ(r.review_time.view(), std::string(10, 'R'));
    EXPECT_EQ(r.docs.view(), std::string(40, 'o'));
    EXPECT_EQ(r.cheats.view(), std::string(40, 'c'));
    EXPECT_EQ(r.reviewer.view(), std::string(20, 'W'));
    EXPECT_EQ(r.playability, 10);
    EXPECT_EQ(r.graphics, 9);
    EXPECT_EQ(r.originality, 8);
    EXPECT_EQ(r.sound_score, 7);
    EXPECT_EQ(r.bonus, 255);
    EXPECT_EQ(r.penalty, 254);
    EXPECT_EQ(r.first_shot, 200);
    EXPECT_EQ(r.shot_count, 56);
    // The review text was empty before the read, so this release's lines start at index 0.
    EXPECT_EQ(+r.first_review_line, 0);
    EXPECT_EQ(r.review_line_count, 3);

    // Each review line fills a fixed 60 bytes, whatever its length, so line n starts at byte n *
    // 60.
    ASSERT_EQ(review.size(), 3u * 60);
    std::string line1(reinterpret_cast<const char*>(review.data()), 60);
    // The code {3} takes 2 bytes and the text 6, with ü and Ä as one byte each in the DOS
    // character set; 52 zero bytes fill the rest of the 60.
    EXPECT_EQ(line1, std::string(COLOUR_CODE("3") "F\x81nf \x8E") + std::string(52, '\0'));
    // The blank line between the two texts keeps its place as 60 zero bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(review.data() + 60), 60), std::string(60, '\0'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(review.data() + 120), 50), "{" + std::string(48, 'x') + "}");
}

TEST(ReleaseSource, OptionalKeysAreEmptyAndCrLfIsAccepted) {
    SourceFolder folder;
    std::vector<uint8_t> review(120, 'q');  // two lines of an earlier release
    ReleaseRecord r;
    std::string error;
    ASSERT_TRUE(read_release_file(folder.write("a.txt",
                                               "name: Tiny\r\ngroup: 0\r\nplayability: 1\r\ngraphics: "
                                               "2\r\noriginality: 3\r\nsound_score: 4\r\nbonus: 0\r\npenalty: "
                                               "0\r\ngame_type: 0\r\nfirst_shot: 0\r\nshot_count: "
                                               "0\r\nreview:\r\none\r\n"),
                                  r, review, error))
        << error;
    EXPECT_EQ(r.name.view(), "Tiny");
    EXPECT_EQ(+r.first_review_line, 2);
    EXPECT_EQ(r.review_line_count, 1);
    // A number whose key is left out reads as 0, and a text as empty.
    EXPECT_EQ(+r.zip_size, 0);
    EXPECT_TRUE(r.reviewer.empty());
    ASSERT_EQ(review.size(), 180u);
    // The count of 4 takes in the zero after "one", which shows that the carriage return was not
    // stored as part of the line.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(review.data() + 120), 4), std::string("one\0", 4));
}

TEST(ReleaseSource, FaultsNameTheFileAndLine) {
    struct Case {
        std::string text;
        // A message that starts with a colon continues "path:line" and is matched with the file's
        // path in front; others are searched for as they stand.
        std::string message;  // expected in the error, after the file name
    };
    // Most texts hold one fault and leave out required keys, so they also fix the order of the
    // checks: faults in a line, in the shot range and in the review come before a missing group or
    // score. A code counts as 2 bytes, so "{1}AB" is 4 bytes. A review line has separate limits:
    // 51 characters fail, six codes and 49 letters fail at 12 + 49 = 61 bytes, and two codes and
    // 48 letters fail because the text reaches byte 4 + 48 = 52.
    const Case cases[] = {
        {"name: A\ncolour: red\nreview:\n", ":2: unknown key 'colour'"},
        {"name: " + std::string(36, 'N') + "\nreview:\n", ":1: name is 36 bytes, at most 35"},
        {"name: A\nformat: ABCD\nreview:\n", ":2: format is 4 bytes, at most 3"},
        {"name: A\nformat: {1}AB\nreview:\n", ":2: format is 4 bytes"},
        {"name: A\ngroup: 12\nreview:\n", ":2: group 12 is out of range 0..11"},
        {"name: A\ngame_type: 18\nreview:\n", ":2: game_type 18 is out of range 0..17"},
        {"name: A\nplayability: 11\nreview:\n", ":2: playability 11 is out of range 0..10"},
        {"name: A\nzip_size: -1\nreview:\n", ":2: zip_size -1 is out of range"},
        {"name: A\ndisks: 256\nreview:\n", ":2: disks 256 is out of range"},
        {"name: A\nbonus: two\nreview:\n", ":2: bonus is not a whole number"},
        {"name: A\nname: B\nreview:\n", ":2: key 'name' given twice"},
        {"name: A\njust text\nreview:\n", ":2: expected 'key: value'"},
        {"name: A\nreview_line_count: 3\nreview:\n", ":2: review_line_count is counted by the builder"},
        {"name: A\nreview: text\n", ":2: the review starts on the line after"},
        {"name: A\n", "no 'review:' line"},
        {"group: 1\nreview:\n", "the release has no name"},
        {"name: A\ngroup: 1\nreview:\n", ": no 'playability:' line"},
        {"name: A\n" + Scores + "review:\nfine\n", ": no 'group:' line"},
        {"name: A\ngroup: 1\nplayability: 5\ngraphics: 5\noriginality: 5\nsound_score: 5\nreview:\n",
         ": no 'bonus:' line (write it, with 0 where there is none)"},
        {"name: A\ngroup: 1\n" + Scores.substr(0, Scores.find("shot_count")) + "review:\n", ": no 'shot_count:' line"},
        {"name: A\nshot_count: 2\nreview:\n", "shots 0..1 are not within 1..255"},
        {"name: A\nfirst_shot: 255\nshot_count: 2\nreview:\n", "shots 255..256"},
        {"name: A\nreview:\n" + std::string(51, 'x') + "\n", ":3: review line has 51 characters, at most 50"},
        {"name: A\nreview:\nab\xB3\n", ":3: "},  // not UTF-8
        {"name: A\nreview:\n{1}{2}{3}{4}{5}{6}" + std::string(49, 'x') + "\n", ":3: review line is 61 bytes"},
        {"name: A\nreview:\n{1}{2}" + std::string(48, 'x') + "\n", ":3: review line text reaches byte 52"},
        {"name: A\nreview:\nok\nsnow \xE2\x98\x83\n", ":4: "},
        {"name: A\nreview:\n{7x}\n", ":3: unknown code"},
        {"name: A\nreview:\ntab\there\n", ":3: control character 9"},
        {"name: A \xC2\xB7 B\nreview:\n", ":1: the characters"},
        {"name: A\nreview:\n" +
             [] {
                 std::string lines;
                 // One line more than the 92 a review may have.
                 for (int i = 0; i < 93; ++i) lines += "line\n";
                 return lines;
             }(),
         "the review has 93 lines, at most 92"},
    };
    for (const Case& c : cases) {
        // The folder is made anew for each case and removed before the next one starts, as both
        // have the same path.
        SourceFolder folder;
        std::string path = folder.write("007.txt", c.text);
        // One line of an earlier release, there to show that a failed read appends nothing.
        std::vector<uint8_t> review(60, 'r');
        ReleaseRecord r;
        std::string error;
        EXPECT_FALSE(read_release_file(path, r, review, error)) << c.text;
        // Putting the path in front ties the line number to the file's name, so a right number
        // after a wrong path doesn't pass.
        std::string wanted = c.message[0] == ':' ? path + c.message : c.message;
        // The wanted text may stand anywhere in the error, so a case can give just the part of the
        // message that matters.
        EXPECT_NE(error.find(wanted), std::string::npos) << "error: " << error << "\nwanted: " << wanted;
        EXPECT_EQ(review.size(), 60u) << "a failed file leaves the review text as it was";
    }
}

TEST(ReleaseSource, GroupsFileGivesTheRowsAndEntryZero) {
    SourceFolder folder;
    // The index is the group's number. The file lists 1 to 11, and the reader fills entry 0
    // itself.
    GroupRow groups[12];
    std::string error;
    ASSERT_TRUE(read_groups_file(folder.write("groups.txt", GoodGroups), groups, error)) << error;
    EXPECT_EQ(groups[0].tag, "OTHER");
    EXPECT_EQ(groups[0].name, "Other");
    EXPECT_EQ(groups[1].tag, "AAA");
    EXPECT_EQ(groups[1].name, "Alpha Crackers");
    EXPECT_EQ(groups[1].earlier_meggage, 1000);
    EXPECT_DOUBLE_EQ(groups[1].earlier_score, 12.5);
    // The é, two bytes in the UTF-8 source, is stored as the single byte 0x82.
    EXPECT_EQ(groups[3].name, "Corner Caf\x82");
    EXPECT_EQ(groups[3].earlier_meggage, 41230114);
    EXPECT_DOUBLE_EQ(groups[4].earlier_score, -2.25);
    EXPECT_EQ(groups[11].tag, "KKK");
}

TEST(ReleaseSource, GroupsFileFaults) {
    std::string good = GoodGroups;
    // Returns a copy of the good file with the first occurrence of one piece changed. The piece
    // must occur in GoodGroups: otherwise find gives npos and std::string::replace throws
    // std::out_of_range.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {replace("11 | KKK | Kilo | 11 | 11\n", ""), "group 11 is missing"},
        {replace("11 | KKK", "10 | KKK"), ":12: group 10 given twice"},
        {replace("11 | KKK", "12 | KKK"), ":12: group number '12' is not 1..11"},
        {replace("| Kilo | 11 | 11", "| Kilo | 11"), ":12: expected 'number | tag"},
        {replace("| Kilo |", "| " + std::string(36, 'K') + " |"), ":12: the name is 36 bytes"},
        {replace("| KKK |", "|  |"), ":12: the tag is empty"},
        {replace("| Kilo |", "| {2}Kilo |"), ":12: the name holds a colour or font code"},
        {replace("| 11 | 11", "| -1 | 11"), ":12: earlier_meggage '-1'"},
        {replace("| 11 | 11", "| 2147483648 | 11"), ":12: earlier_meggage"},
        {replace("| 11 | 11", "| 11 | eleven"), ":12: earlier_score 'eleven'"},
        {replace("| Kilo |", "| Kilo \xE2\x98\x83 |"), ":12: name: "},
    };
    for (const Case& c : cases) {
        SourceFolder folder;
        GroupRow groups[12];
        std::string error;
        EXPECT_FALSE(read_groups_file(folder.write("groups.txt", c.text), groups, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << "error: " << error << "\nwanted: " << c.message;
    }
}

TEST(ReleaseSource, ReleasesAreReadInNameOrderWithRunningReviewLines) {
    SourceFolder folder;
    folder.write("groups.txt", GoodGroups);
    // The second release is written before the first, so the order of the records must come from
    // the file names and not from when the files were made.
    folder.write("releases/002.txt", "name: Second\ngroup: 3\nzip_size: 10\n" + Scores + "review:\nb1\nb2\nb3\n");
    folder.write("releases/001.txt", "name: First\ngroup: 0\n" + Scores + "review:\na1\na2\n");
    folder.write("releases/003.txt", "name: Third\ngroup: 0\n" + Scores + "review:\n");
    // Neither this nor the template's text could be read as a release, so the call below succeeds
    // only if both files are passed over.
    folder.write("releases/notes.md", "not a release");
    folder.write("releases/TEMPLATE.txt", "the keys documented, not a release");
    IssueReleases issue;
    std::string error;
    ASSERT_TRUE(read_release_sources(folder.root.string(), issue, error)) << error;
    ASSERT_EQ(issue.records.size(), 3u);
    EXPECT_EQ(issue.records[0].name.view(), "First");
    EXPECT_EQ(issue.records[1].name.view(), "Second");
    EXPECT_EQ(issue.records[2].name.view(), "Third");
    EXPECT_EQ(+issue.records[0].first_review_line, 0);
    EXPECT_EQ(issue.records[0].review_line_count, 2);
    // The first release has two lines, so the second starts at 2, and the third at 2 + 3 = 5. A
    // release without a review still gets the running index, with a count of 0.
    EXPECT_EQ(+issue.records[1].first_review_line, 2);
    EXPECT_EQ(issue.records[1].review_line_count, 3);
    EXPECT_EQ(+issue.records[2].first_review_line, 5);
    EXPECT_EQ(issue.records[2].review_line_count, 0);
    ASSERT_EQ(issue.review_text.size(), 5u * 60);
    // Byte 120 begins line index 2, the second release's first line, "b1". This ties the index in
    // the record to the text itself.
    EXPECT_EQ(issue.review_text[2 * 60], 'b');
    EXPECT_EQ(issue.groups[3].earlier_meggage, 41230114);
}

// The editor's template, copied to a number, is a release the builder takes.
TEST(ReleaseSource, TheTemplateIsAReleaseWithEveryKey) {
    ReleaseRecord record;
    std::vector<uint8_t> review;
    std::string error;
    // A key added to the reader as required has to be added to the template too, or this read
    // fails.
    EXPECT_TRUE(read_release_file(ZIRUVAZI_SOURCE_DIR "/issue/releases/TEMPLATE.txt", record, review, error)) << error;
    EXPECT_EQ(record.name.view(), "Example Release");
}

TEST(ReleaseSource, NoReleasesFolderGivesNoRecords) {
    SourceFolder folder;
    folder.write("groups.txt", GoodGroups);
    IssueReleases issue;
    // Text left from an earlier use must be gone after the read, or the line indexes of the new
    // records would not start at 0.
    issue.review_text.assign(60, 1);
    std::string error;
    // A missing releases folder counts as an issue without releases, unlike a missing groups.txt,
    // which is an error.
    ASSERT_TRUE(read_release_sources(folder.root.string(), issue, error)) << error;
    EXPECT_TRUE(issue.records.empty());
    EXPECT_TRUE(issue.review_text.empty());
}

TEST(ReleaseSource, SourcesFaultsNameTheFile) {
    {
        SourceFolder folder;
        IssueReleases issue;
        std::string error;
        // The folder is empty, so the read stops at the groups file.
        EXPECT_FALSE(read_release_sources(folder.root.string(), issue, error));
        EXPECT_NE(error.find("groups.txt: missing"), std::string::npos) << error;
    }
    {
        SourceFolder folder;
        folder.write("groups.txt", GoodGroups);
        folder.write("releases/001.txt", "name: A\ngroup: 0\n" + Scores + "review:\n");
        folder.write("releases/002.txt", "name: B\ngroup: 40\nreview:\n");
        IssueReleases issue;
        std::string error;
        EXPECT_FALSE(read_release_sources(folder.root.string(), issue, error));
        // The first release reads well, so the message has to name the file at fault and its own
        // line, not the folder or the first file.
        EXPECT_NE(error.find("002.txt:2: group 40"), std::string::npos) << error;
    }
    {
        SourceFolder folder;  // group 3 starts at 41,230,114 bytes
        folder.write("groups.txt", GoodGroups);
        // The size alone fits a signed 32-bit number, whose largest value is 2,147,483,647. Added
        // to the group's earlier bytes it gives 2,188,713,114, so the fault shows up in the
        // running total and not in the release file.
        folder.write("releases/001.txt", "name: A\ngroup: 3\nzip_size: 2147483000\n" + Scores + "review:\n");
        IssueReleases issue;
        std::string error;
        EXPECT_FALSE(read_release_sources(folder.root.string(), issue, error));
        EXPECT_NE(error.find("cumulative meggage"), std::string::npos) << error;
    }
}

}  // namespace
