// SPDX-License-Identifier: MIT
// The issue as the program holds it, walked whole: the working files, every
// release page, every list, every article, and the articles that state
// facts about the index and the score.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "menus/menus.h"
#include "pages/pages.h"
#include "platform/headless/headless.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "tests/built_issue.h"

namespace {

// Starts the program in a fresh temporary folder, lets it write its working files, and then
// measures what it builds from them: pages, lists and articles. Each test goes through the
// program's own globals: build_page fills PageBuffer and, for a release, CurrentRelease, while
// rebuild_release_menus fills the menu tables. The next build overwrites these, so the fixture's
// helpers hand out copies. Releases are numbered from 0 and articles from 200 in the same one-byte
// page code. Widths are compared in visible cells, since lines carry codes that take no room on
// screen.
size_t visible_cells(std::string_view line) {
    size_t cells = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // Where char is signed, 0xFA would read as -6 and never match the codes below.
        unsigned char b = static_cast<unsigned char>(line[i]);
        // Either code takes the byte after it along, so the four bytes FA 32 41 42 count as 2
        // cells. A code at the very end of a line just ends the loop.
        if (b == 0xFA || b == 0xFB) {
            ++i;
            continue;
        }
        ++cells;
    }
    return cells;
}

std::string rtrim(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

class IssueWalk : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        // Saved before the first assertion, because TearDown goes back to it even when SetUp stops
        // early.
        previous_ = std::filesystem::current_path();
        char pattern[] = "/tmp/ziruvazi-issue-walk-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        // From here on, file names without a folder resolve inside the temporary one, so this
        // comes before the calls that start the program and write its files.
        std::filesystem::current_path(directory_);
        initialise_program();
        write_issue_files();
        rebuild_release_menus(SortType::ByGroup);
    }
    void TearDown() override {
        // The process leaves the folder before it is deleted; otherwise the next test would start
        // in a directory that no longer exists.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
    }

    // The division drops an incomplete last record; the first test compares the file's full size,
    // which would show one.
    static size_t release_count() { return std::filesystem::file_size(ReleaseIndexFileName) / ReleaseRecordSize; }
    // The lines of a built page, 1..line_count.
    static std::vector<std::string> page_lines(uint8_t code) {
        build_page(code);
        std::vector<std::string> lines;
        // Lines count from 1, so slot 0 is passed over. Each is copied into a string of its own
        // and outlives the next build_page.
        for (int n = 1; n <= PageBuffer.line_count; ++n) lines.emplace_back(PageBuffer.lines[n].view());
        return lines;
    }
    // Loads a release by building its page, which also replaces the contents of PageBuffer.
    static ReleaseRecord release(uint8_t number) {
        build_page(number);
        return CurrentRelease;
    }

    std::filesystem::path previous_, directory_;
};

TEST_F(IssueWalk, WorkingFilesHoldEveryReleaseOfTheSourcesAndTheWholeReviewText) {
    // One record for each release the issue's sources hold (TEMPLATE.txt
    // only documents them).
    size_t sources = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BuiltIssueDir + "/releases"))
        sources += entry.path().extension() == ".txt" && entry.path().filename() != "TEMPLATE.txt";
    // With no sources found, an empty index would match the sum below and prove nothing.
    ASSERT_GT(sources, 0u);
    EXPECT_EQ(std::filesystem::file_size(ReleaseIndexFileName), sources * ReleaseRecordSize);
    EXPECT_EQ(std::filesystem::file_size(ReviewTextFileName), static_cast<uintmax_t>(ReviewTextPart1.unpacked_size) +
                                                                  ReviewTextPart2.unpacked_size +
                                                                  ReviewTextPart3.unpacked_size);
    // Exact figures hold for one particular issue; any other is held to its own sources and text
    // parts.
    if (built_for_own_issue()) {
        EXPECT_EQ(release_count(), 79u);
        EXPECT_EQ(std::filesystem::file_size(ReviewTextFileName), 161940u);
    }
}

TEST_F(IssueWalk, EveryReleasePageFitsThePageAndItsReviewLinesFitFiftyColumns) {
    for (size_t n = 0; n < release_count(); ++n) {
        SCOPED_TRACE("release " + std::to_string(n));
        std::vector<std::string> lines = page_lines(static_cast<uint8_t>(n));
        ASSERT_FALSE(CurrentRelease.name.empty());
        ASSERT_LE(lines.size(), PageLineCapacity);
        // 18 lines stand before the review and 3 after it, so the limit of 92 review lines makes a
        // page of at most 113.
        EXPECT_EQ(lines.size(), 21u + CurrentRelease.review_line_count);
        EXPECT_LE(CurrentRelease.review_line_count, 92);
        for (size_t i = 0; i < lines.size(); ++i) {
            // The pager draws at most 51 cells from x 10 within the page; only
            // the date and distributor line, both full, runs on to its cut at 60.
            EXPECT_LE(lines[i].size(), 60u) << "line " << i + 1;
            if (i + 1 != 6) {
                EXPECT_LE(visible_cells(lines[i]), 51u) << "line " << i + 1;
            }
            bool review_line = i + 1 >= 19 && i + 1 < 19 + static_cast<size_t>(CurrentRelease.review_line_count);
            if (review_line) {
                EXPECT_LE(visible_cells(lines[i]), 50u) << "line " << i + 1;
            }
        }
    }
}

TEST_F(IssueWalk, EveryListFitsItsPanelAndHoldsEachReleaseOnce) {
    for (SortType sort_type : {SortType::ByGroup, SortType::ByGameType}) {
        SCOPED_TRACE("sort type " + std::to_string(int(sort_type)));
        settings.sort_type = sort_type;
        rebuild_release_menus(sort_type);
        // A multiset keeps duplicates, so a release listed in two menus gives a count of 2 instead
        // of vanishing.
        std::multiset<uint8_t> listed;
        for (uint8_t menu = 1; menu <= MenuCount; ++menu) {
            const uint8_t count = MenuTable[menu].count;
            const bool footer = sort_type == SortType::ByGroup && menu >= 10 && menu <= 20;
            EXPECT_LE(count, footer ? 20 : 23) << "menu " << int(menu);
            for (uint8_t item = 1; item <= count; ++item) {
                const MenuItem& entry = menu_item(menu, item);
                EXPECT_LE(entry.title.length, 40);
                if (menu >= 10 && entry.kind == MenuKind::Page) listed.insert(entry.value);
            }
        }
        // Every PC release is listed once; the others are in menu 9 only.
        size_t pc_releases = 0;
        for (size_t n = 0; n < release_count(); ++n) {
            if (release(static_cast<uint8_t>(n)).platform != 0) continue;
            ++pc_releases;
            EXPECT_EQ(listed.count(static_cast<uint8_t>(n)), 1u) << "release " << n;
        }
        // Each PC release is already known to be listed once, so a larger total means that
        // something else got into the lists.
        EXPECT_EQ(listed.size(), pc_releases);
    }
}

TEST_F(IssueWalk, EveryArticleFitsThePage) {
    int articles = 0;
    for (uint8_t code = 200; code <= 208; ++code) {
        SCOPED_TRACE("article " + std::to_string(code));
        // An issue may lack some of the codes; the count after the loop makes sure that at least
        // one article was measured.
        if (!find_article_block(code)) continue;
        ++articles;
        std::vector<std::string> lines = page_lines(code);
        ASSERT_FALSE(lines.empty());
        ASSERT_LE(lines.size(), PageLineCapacity);
        for (const std::string& line : lines) EXPECT_LE(visible_cells(line), 50u) << line;
    }
    EXPECT_GT(articles, 0);
    if (built_for_own_issue()) {
        EXPECT_EQ(articles, 9) << "articles 200 to 208";
    }
}

TEST_F(IssueWalk, ReleaseListArticlesNameEveryReleaseOfTheIndexInOrder) {
    // The numbering runs on from article 201 into 208, so the counter is not reset between them.
    size_t next = 1;
    for (uint8_t code : {201, 208}) {
        for (const std::string& line : page_lines(code)) {
            // An entry has a two-character number, a dot and a space, then the name in columns 4
            // to 38 and the tag from column 40. Other lines are skipped.
            if (line.size() < 5 || line[2] != '.' || line[3] != ' ') continue;
            const std::string number = line.substr(0, 2);
            if (number.find_first_not_of(" 0123456789") != std::string::npos) continue;
            SCOPED_TRACE(line);
            ASSERT_EQ(std::stoul(number), next);
            // The article counts from 1 and the index from 0: entry 12 is release 11. This builds
            // another page, which is harmless because the loop runs over copied lines.
            const ReleaseRecord record = release(static_cast<uint8_t>(next - 1));
            EXPECT_EQ(rtrim(line.substr(4, 35)), std::string(record.name.view()));
            const std::string tag = line.size() > 40 ? line.substr(40) : std::string();
            // Group 0 has no tag in the table to go by; the record brings its own text.
            const std::string expected =
                record.group == 0 ? std::string(record.group_text.view()) : std::string(GroupTable[record.group].tag);
            EXPECT_EQ(tag, expected);
            ++next;
        }
    }
    // Catches a list that is in order but stops early.
    EXPECT_EQ(next - 1, release_count());
}

TEST_F(IssueWalk, ReviewPolicyStatesTheScoreTheProgramComputes) {
    SKIP_UNLESS_OWN_ISSUE();
    std::string article;
    for (const std::string& line : page_lines(204)) article += line + "\n";
    for (const char* part : {"(Playability + Graphics", "+ Originality + Sound) / 2", "+ Bonus - Penalty",
                             "+ Zip size / 500,000", "26 / 2 + 2 - 0 + 1 = 16.0"})
        EXPECT_NE(article.find(part), std::string::npos) << part;

    // The article's worked example, as the program scores it.
    ReleaseRecord example{};
    // The four marks add up to 26, half of that is 13, the bonus adds 2 and the zip size 1. The
    // penalty stays 0 from the initialiser.
    example.playability = 8;
    example.graphics = 6;
    example.originality = 7;
    example.sound_score = 5;
    example.bonus = 2;
    example.zip_size = 500000;
    EXPECT_EQ(format_score(release_score(example)), "16.0");

    // And the formula as the article words it, on every release of the issue.
    for (size_t n = 0; n < release_count(); ++n) {
        const ReleaseRecord record = release(static_cast<uint8_t>(n));
        // Dividing by 2.0 keeps the half of an odd sum: 27 gives 13.5, not 13.
        double by_the_article = (record.playability + record.graphics + record.originality + record.sound_score) / 2.0 +
                                record.bonus - record.penalty + record.zip_size / 500000.0;
        EXPECT_NEAR(release_score(record), by_the_article, 1e-9) << "release " << n;
    }
}

}  // namespace
