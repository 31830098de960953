// SPDX-License-Identifier: MIT
// The page builder: page codes, lines per page, and articles broken into
// lines without wrapping.
#include "tests/skip_outside_ci.h"
#include <string>
#include <vector>

#include "display/colour_codes.h"
#include "pages_fixture.h"
#include "tools/lib/text_source.h"
#include "tests/built_issue.h"

namespace {

using pages_test::FixtureRelease;
using pages_test::ScratchDirectory;

// An article block: the count L (shown bytes + 2), the shown text, and the
// closing CR LF that is stored but never shown.
std::vector<uint8_t> article_block(const std::string& shown) {
    // The count goes low byte first and takes in the closing CR LF but not its own two bytes:
    // "A\r\nB" is 4 bytes, so the block starts 6, 0.
    const size_t stored = shown.size() + 2;
    std::vector<uint8_t> block = {static_cast<uint8_t>(stored & 0xFF), static_cast<uint8_t>(stored >> 8)};
    block.insert(block.end(), shown.begin(), shown.end());
    block.push_back('\r');
    block.push_back('\n');
    return block;
}

std::vector<std::string> document_lines() {
    std::vector<std::string> lines;
    for (int k = 1; k <= PageBuffer.line_count; ++k) lines.emplace_back(PageBuffer.lines[k].view());
    return lines;
}

// The block is freed on return while the tests read PageBuffer afterwards, so the lines must not
// point into it.
void lay_out(const std::string& shown) {
    build_page(255);  // the empty document
    const std::vector<uint8_t> block = article_block(shown);
    lay_out_article(block.data());
}

// The shown text leaves out the closing CR LF, which article_block adds. The lines are the whole
// expected document, so one line too many fails as well.
struct ArticleCase {
    const char* what;
    std::string shown;
    std::vector<std::string> lines;
};

TEST(PageBuilder, ArticlesBreakAtCarriageReturnsAndNeverWrap) {
    const std::string seventy_five(75, 'X');
    // The expected line keeps the code and 58 of the 70 letters: the code itself takes two of the
    // 60 bytes.
    const std::string coloured = COLOUR_CODE("3") + std::string(70, 'C');
    const std::vector<ArticleCase> cases = {
        {"A CR LF B: the closing CR LF is not a line", "A\r\nB", {"A", "B"}},
        {"a 75-character line keeps its first 60", seventy_five + "\r\nnext", {std::string(60, 'X'), "next"}},
        {"a colour code counts towards the 60",
         coloured + "\r\nnext",
         {COLOUR_CODE("3") + std::string(58, 'C'), "next"}},
        {"two CR LF give an empty line", "A\r\n\r\nB", {"A", "", "B"}},
        {"an LF alone is dropped", "A\nB", {"AB"}},
        {"a CR alone starts a line", "A\rB", {"A", "B"}},
        {"a trailing CR LF in the shown text gives an empty last line", "A\r\n", {"A", ""}},
        {"tabs and code bytes are kept as they are", "\tT" FONT_CODE("2") "Z", {"\tT" FONT_CODE("2") "Z"}},
    };
    for (const ArticleCase& c : cases) {
        lay_out(c.shown);
        EXPECT_EQ(document_lines(), c.lines) << c.what;
    }
}

TEST(PageBuilder, ArticleOfSixStoredBytesGivesTwoLines) {
    build_page(255);
    // The 6 covers A CR LF B CR LF. The last pair is counted but opens no third line.
    const uint8_t block[] = {6, 0, 'A', '\r', '\n', 'B', '\r', '\n'};
    lay_out_article(block);
    EXPECT_EQ(PageBuffer.line_count, 2);
    EXPECT_EQ(PageBuffer.lines[1].view(), "A");
    EXPECT_EQ(PageBuffer.lines[2].view(), "B");
}

TEST(PageBuilder, EmptyArticleLeavesAnEmptyDocumentAndTheLineCount) {
    build_page(255);
    // A count planted after build_page, so that a layout that set it, even to 0, would be noticed.
    PageBuffer.line_count = 7;
    const uint8_t block[] = {2, 0, '\r', '\n'};
    lay_out_article(block);
    EXPECT_EQ(PageBuffer.line_count, 7) << "nothing is broken into lines, so nothing sets the count";
    // The planted count says nothing about the content, so the check runs over the full capacity.
    for (int k = 1; k <= PageLineCapacity; ++k) ASSERT_TRUE(PageBuffer.lines[k].empty()) << "line " << k;
}

// The stored articles stay within 125 lines and 5,000 bytes; anything
// beyond is dropped instead of running past the document or the work area.
TEST(PageBuilder, ArticleBeyondTheDocumentOrTheWorkAreaIsCut) {
    std::string many_lines;
    // The 130 lines come to only 672 bytes, so the line limit is reached long before the byte
    // limit.
    for (int k = 1; k <= 130; ++k) many_lines += "L" + std::to_string(k) + "\r\n";
    lay_out(many_lines);
    EXPECT_EQ(PageBuffer.line_count, PageLineCapacity);
    EXPECT_EQ(PageBuffer.lines[125].view(), "L125");

    std::string long_text;
    for (int k = 0; k < 100; ++k) long_text += std::string(58, 'a' + k % 26) + "\r\n";
    ASSERT_EQ(long_text.size(), 6000u);
    lay_out(long_text);
    // 5,000 bytes hold 83 whole lines of 60 bytes and 20 characters of the 84th.
    EXPECT_EQ(PageBuffer.line_count, 84);
    EXPECT_EQ(PageBuffer.lines[83].view(), std::string(58, 'a' + 82 % 26));
    EXPECT_EQ(PageBuffer.lines[84].view(), std::string(20, 'a' + 83 % 26));
}

// Release pages need an index and a review text, which the fixture writes to a temporary current
// directory.
class PageCodes : public ScratchDirectory {};

TEST_F(PageCodes, ArticlesAndCodesAbove170ShowTwentyNineLines) {
    write_release_files({{"Alpha Quest", 2}, {"Beta Storm", 3}, {"Gamma Run", 0}});
    const struct {
        uint8_t code;
        uint8_t per_page;
    } cases[] = {{0, 26},   {2, 26},   {151, 26}, {160, 26}, {161, 26}, {170, 26},
                 {171, 29}, {200, 29}, {208, 29}, {209, 29}, {255, 29}};
    for (const auto& c : cases) {
        // Zero is not a valid result here, so a build_page that left the field alone could not
        // pass on the value of the case before.
        PageBuffer.lines_per_page = 0;
        build_page(c.code);
        EXPECT_EQ(PageBuffer.lines_per_page, c.per_page) << "code " << int(c.code);
    }
}

TEST_F(PageCodes, ReleasePageLoadsTheReleaseAndOtherPagesClearIt) {
    // Shots and scores are non-zero for the first release (playability defaults to 5), so the
    // checks for 0 below can tell cleared from unset.
    write_release_files({{"Alpha Quest", 2, 3, 2}, {"Beta Storm", 3}});
    build_page(1);
    EXPECT_EQ(CurrentRelease.name.view(), "Beta Storm");
    EXPECT_EQ(PageBuffer.line_count, 21 + 3);

    for (uint8_t code : {uint8_t{151}, uint8_t{160}, uint8_t{161}, uint8_t{204}, uint8_t{250}}) {
        // The release is loaded again for each code. Otherwise only the first code would have
        // anything to clear.
        build_page(0);
        ASSERT_EQ(CurrentRelease.name.view(), "Alpha Quest");
        build_page(code);
        EXPECT_TRUE(CurrentRelease.name.empty()) << "code " << int(code);
        EXPECT_EQ(CurrentRelease.shot_count, 0) << "code " << int(code);
        EXPECT_EQ(CurrentRelease.playability, 0) << "code " << int(code);
    }
}

TEST_F(PageCodes, NothingOfAnEarlierPageSurvives) {
    write_release_files({{"Alpha Quest", 40}});
    build_page(0);
    // 21 + 40 = 61 lines, so the old document runs well past one page.
    const uint8_t release_lines = PageBuffer.line_count;
    ASSERT_GT(release_lines, 26);
    // A code that names no page empties every line; no builder sets the line
    // count, so it stays what the page before left.
    build_page(180);
    EXPECT_EQ(PageBuffer.line_count, release_lines);
    for (int k = 1; k <= PageLineCapacity; ++k) ASSERT_TRUE(PageBuffer.lines[k].empty()) << "line " << k;
}

// The shown article is its source, line for line, each line cut at 60 bytes.
TEST(PageBuilderArticles, ArticlePagesShowTheirSourceLines) {
    int compared = 0;
    for (uint8_t code = 200; code <= 208; ++code) {
        const std::filesystem::path source =
            std::filesystem::path(BuiltIssueDir) / "articles" / (std::to_string(code) + ".txt");
        const std::string utf8 = pages_test::read_whole_file(source);
        // A source that cannot be opened reads as an empty string, so codes without one drop out
        // here too.
        if (utf8.empty() || utf8.find("@@RELEASES") != std::string::npos) continue;
        if (!find_article_block(code)) continue;
        std::string bytes, error;
        // Converted before cutting, because the limit of 60 counts stored bytes and a UTF-8
        // character may take several.
        ASSERT_TRUE(text_source_to_bytes(utf8, bytes, error)) << error;
        std::vector<std::string> expected;
        size_t start = 0;
        // The <= lets a start at the very end still add a piece. "A\nB" gives A and B, then start
        // is 4 and the loop ends; "A\n" gives A and an empty piece.
        while (start <= bytes.size()) {
            size_t end = bytes.find('\n', start);
            if (end == std::string::npos) end = bytes.size();
            expected.push_back(bytes.substr(start, std::min<size_t>(end - start, 60)));
            start = end + 1;
        }
        // A final line feed ends the last line and opens no new one, so the empty piece it
        // produced is taken off.
        if (!bytes.empty() && bytes.back() == '\n') expected.pop_back();

        build_page(code);
        EXPECT_EQ(document_lines(), expected) << "article " << int(code);
        ++compared;
    }
    // Without this, a loop that skipped every code would pass with nothing compared.
    if (compared == 0) SKIP_OUTSIDE_CI() << "the issue data holds no articles yet";
}

}  // namespace
