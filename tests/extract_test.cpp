// SPDX-License-Identifier: MIT
// Extract: the file name rule, the text written, overwriting, failures and
// the two beeps.
#include <string>
#include <vector>

#include "display/colour_codes.h"
#include "pages_fixture.h"
#include "shell/run_error.h"

namespace {

using pages_test::read_whole_file;
using pages_test::ScratchDirectory;

TEST(ReviewFileName, FirstEightCharactersWithTroublesomeOnesReplaced) {
    // The name is cut to eight characters and then changed one for one, so the length stays:
    // "Moonwar 2" is cut to "Moonwar" and a space, which becomes Moonwar_. Different releases can
    // therefore share a file, as the first two cases do. Shorter names are not padded.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Moonwar 2", "Moonwar_.REV"},  // the eighth a space
        {"Moonwar Returns", "Moonwar_.REV"},
        {"Zot", "Zot.REV"},
        {"Skyblade", "Skyblade.REV"},
        {"A\"B&C,D.", "A_B_C_D_.REV"},
        {"E:F;G H", "E_F_G_H.REV"},
        {"mIxEd cAse", "mIxEd_cA.REV"},  // letter case stays
        {"Why?*!", "Why?*!.REV"},        // other characters stay
        {"../Evil", "___Evil.REV"},      // never out of the current directory
        {"/tmp/x", "_tmp_x.REV"},
        {"..\\..\\x", "______x.REV"},
        {"Tab\tBell\a", "Tab_Bell.REV"},
    };
    for (const auto& c : cases) EXPECT_EQ(review_file_name(c.name), c.file) << c.name;
    // The length is given because a plain C string would end at the zero byte, after three
    // characters.
    EXPECT_EQ(review_file_name(std::string_view("Nul\0End", 7)), "Nul_End.REV");
    EXPECT_EQ(review_file_name("Del\x7F"), "Del_.REV");
    // Bytes above 127 are kept, unlike 0x7F above; the accented letter counts as one of the eight.
    EXPECT_EQ(review_file_name("Caf\x82 Noir"), "Caf\x82_Noi.REV");
}

TEST(StripColourCodes, CodesGoWithTheirCharacterFromTheLeft) {
    // A code byte takes whatever follows it, even another code byte: FA FB goes as one pair, then
    // the next code goes with its 1, and y is left.
    const struct {
        std::string line;
        std::string plain;
    } cases[] = {
        {"plain text", "plain text"},
        {COLOUR_CODE("1") "Label:" COLOUR_CODE("4") "value", "Label:value"},
        {FONT_CODE("2") "Big", "Big"},
        {COLOUR_CODE("1") COLOUR_CODE("4") FONT_CODE("2"), ""},
        {"\xFA" COLOUR_CODE("x"), "x"},  // the pair is the code and its character
        {"\xFA\xFB" COLOUR_CODE("1") "y", "y"},
        {"end\xFA", "end"},  // a code byte at the end goes alone
        {"\xFA", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(strip_colour_codes(c.line), c.plain) << c.line;
}

class Extract : public ScratchDirectory {
protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        // The default release, so tests that set no name of their own find their text in
        // Moonwar_.REV.
        CurrentRelease.name.assign("Moonwar 2");
    }
    // Page lines count from 1, so the first string goes into slot 1. Every slot is cleared first,
    // or a shorter page would keep text from the one before. The count is stored in a byte, which
    // limits a page to 255 lines.
    static void set_lines(const std::vector<std::string>& lines) {
        for (auto& line : PageBuffer.lines) line.clear();
        for (size_t k = 0; k < lines.size(); ++k) PageBuffer.lines[k + 1].assign(lines[k]);
        PageBuffer.line_count = static_cast<uint8_t>(lines.size());
    }
};

TEST_F(Extract, WritesEveryLineWithoutCodesEndedByCrLf) {
    // The third line holds nothing but codes and must still come out as an empty line. The last
    // one shows that PC characters are written as raw bytes.
    set_lines({COLOUR_CODE("1") "Game Name:" COLOUR_CODE("4") FONT_CODE("2") "Moonwar 2", "",
               COLOUR_CODE("1") COLOUR_CODE("4"), "   indented  ", "\xB0\xB1\xB2"});
    // Lines past line_count are not part of the page.
    PageBuffer.lines[6].assign("NOT PART OF THE PAGE");
    extract_review();
    EXPECT_EQ(read_whole_file(here() / "Moonwar_.REV"),
              "Game Name:Moonwar 2\r\n\r\n\r\n   indented  \r\n\xB0\xB1\xB2\r\n");
    EXPECT_FALSE(std::filesystem::exists(parent() / "Moonwar_.REV"));
}

TEST_F(Extract, ExtractingAgainReplacesTheFile) {
    set_lines({"one", "two", "three", "four"});
    extract_review();
    extract_review();
    EXPECT_EQ(read_whole_file(here() / "Moonwar_.REV"), "one\r\ntwo\r\nthree\r\nfour\r\n");
    // A shorter page than before: text left over after "short" would mean that the old file was
    // written over without being emptied.
    set_lines({"short"});
    extract_review();
    EXPECT_EQ(read_whole_file(here() / "Moonwar_.REV"), "short\r\n");
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(here())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(Extract, NamesWithPathsStayInTheCurrentDirectory) {
    set_lines({"text"});
    // The first and third names both become ___Evil.REV and the second _Evil.REV, so three
    // extracts leave two files.
    for (const char* name : {"../Evil", "/Evil", "..\\Evil"}) {
        CurrentRelease.name.assign(name);
        extract_review();
    }
    EXPECT_EQ(read_whole_file(here() / "___Evil.REV"), "text\r\n");
    EXPECT_EQ(read_whole_file(here() / "_Evil.REV"), "text\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(parent()))
        EXPECT_TRUE(entry.is_directory()) << entry.path();  // only "inner"
}

// The name keeps the DOS rules in PC characters and reaches the host, and
// the download the browser offers, in UTF-8.
TEST_F(Extract, ANameBeyondAsciiIsWrittenInTheHostsCharacters) {
    set_lines({"text"});
    // The cut to eight comes before the conversion: in the first case eight PC characters become
    // ten UTF-8 bytes. Its literals are split because b and e are hex digits and would otherwise
    // be read as part of the escape before them.
    const struct {
        const char* release;
        const char* host_name;
    } cases[] = {
        {"Caf\x82 \x9A"
         "berbyte",
         "Caf\xC3\xA9_\xC3\x9C"
         "be.REV"},  // Café_Übe.REV
        {"\x9B\x9C\x9D\xE1 \xB0\xDB\xFE!", "\xC2\xA2\xC2\xA3\xC2\xA5\xC3\x9F_\xE2\x96\x91\xE2\x96\x88\xE2\x96\xA0.REV"},
        {"Moonwar 2", "Moonwar_.REV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host_name);
        CurrentRelease.name.assign(c.release);
        extract_review();
        EXPECT_EQ(read_whole_file(here() / c.host_name), "text\r\n");
        EXPECT_EQ(headless::offered_file(), c.host_name) << "the download's name";
        EXPECT_EQ(host_file_name(review_file_name(c.release)), c.host_name);
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(here())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 3u) << "no file under the raw PC bytes";
}

TEST_F(Extract, EmptyPageGivesAnEmptyFile) {
    set_lines({});
    extract_review();
    EXPECT_TRUE(std::filesystem::exists(here() / "Moonwar_.REV"));
    EXPECT_EQ(read_whole_file(here() / "Moonwar_.REV"), "");
}

TEST_F(Extract, FailedFileOperationsEndTheRun) {
    // `nth` counts from 1 within its own kind of operation. Failing the third write leaves two
    // whole lines, so a line and its CR LF go out in one write. In `left`, a null pointer means
    // that no file may exist, while an empty string means an empty file.
    const struct {
        FileOperation operation;
        uint32_t nth;
        int16_t code;
        const char* left;  // the review file the error screen leaves behind, as the magazine did
    } cases[] = {
        {FileOperation::Create, 1, 5, nullptr},
        {FileOperation::Write, 1, 101, ""},
        {FileOperation::Write, 3, 101, "one\r\ntwo\r\n"},
        {FileOperation::Close, 1, 5, "one\r\ntwo\r\nthree\r\n"},
    };
    set_lines({"one", "two", "three"});
    for (const auto& c : cases) {
        headless::reset();
        install_error_screen();
        inject_file_fault(c.operation, c.nth, c.code);
        // The two placeholder texts tell a run that never ended from one that ended without an
        // error line on the screen.
        std::string error_line = "(the run went on)";
        try {
            extract_review();
        } catch (const headless::ProcessEnded& ended) {
            EXPECT_EQ(ended.status, 0);
            error_line = "(no error line)";
            for (const std::string& line : headless::text_lines())
                if (line.find("Runtime Error") != std::string::npos) error_line = line;
        }
        // Undone after every case, so the fault cannot strike a later extract in this process.
        remove_error_screen();
        clear_file_faults();
        // The space after the code belongs to the match, so that 5 is not found in a longer number
        // such as 50.
        EXPECT_NE(error_line.find("Runtime Error : " + std::to_string(c.code) + " "), std::string::npos) << error_line;
        EXPECT_TRUE(headless::tones().empty()) << "no beeps after a failure";
        const std::filesystem::path file = here() / "Moonwar_.REV";
        if (c.left) EXPECT_EQ(read_whole_file(file), c.left) << error_line;
        else EXPECT_FALSE(std::filesystem::exists(file)) << error_line;
        // Removed so that the next case cannot find this one's file; removing a file that does not
        // exist is no error.
        std::filesystem::remove(file);
    }
}

TEST_F(Extract, ConfirmsWithTwoBeeps) {
    set_lines({"one"});
    // Tone times are taken relative to this moment, as the clock need not stand at zero here.
    const uint64_t start = headless::now_us();
    extract_review();
    std::vector<std::pair<uint64_t, uint32_t>> tones;
    for (const headless::Tone& tone : headless::tones()) tones.emplace_back((tone.time_us - start) / 1000, tone.hertz);
    // A frequency of 0 turns the sound off. The delays below add up to these times: 200 ms of
    // silence, 1000 Hz from 200 to 300, a pause, 500 Hz from 400 to 500, then a last 200 ms.
    const std::vector<std::pair<uint64_t, uint32_t>> expected = {{200, 1000}, {300, 0}, {400, 500}, {500, 0}};
    EXPECT_EQ(tones, expected);
    std::vector<uint32_t> delays;
    for (const headless::DelayRecord& delay : headless::delays()) delays.push_back(delay.milliseconds);
    EXPECT_EQ(delays, (std::vector<uint32_t>{200, 100, 100, 100, 200}));
}

// An empty name marks a page without a release. The page has a line here, so it is the name and
// not the text that stops the extract.
TEST_F(Extract, NothingWithoutARelease) {
    CurrentRelease.name.clear();
    set_lines({"one"});
    extract_review();
    EXPECT_TRUE(std::filesystem::is_empty(here()));
    EXPECT_TRUE(headless::tones().empty());
}

}  // namespace
