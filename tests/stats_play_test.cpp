// SPDX-License-Identifier: MIT
// The rankings pages of the issue in a whole run of the headless player: the
// figures gathered from the release index at start-up, ranked and summed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "releases/releases.h"
#include "resources/resources.h"
#include "codecs/cp437.h"
#include "menus/menus.h"
#include "shell/state.h"
#include "tests/issue_menus.h"

namespace {

namespace fs = std::filesystem;

struct Row {
    int group = 0;  // by its name; 0 when none matches
    std::string value;
};

// A saved page as plain text. Both readers count lines from 1 and go through at(), so a page that
// is too short throws instead of being read past its end.
struct RankingsPage {
    std::vector<std::string> lines;  // lines[0] is line 1
    std::vector<Row> rows(int first_line) const {
        std::vector<Row> found;
        for (int line = first_line; line < first_line + 11; ++line) {
            const std::string& text = lines.at(line - 1);
            Row row;
            for (int g = 1; g <= 11; ++g) {
                std::string name = cp437_to_utf8(GroupTable[g].name);
                // The name must open the line and the first ": " after it must stand at offset 32,
                // the width of the name column, so the start of a line alone is not enough for a
                // match.
                if (text.compare(0, name.size(), name) == 0 && text.find(": ", name.size()) == 32) row.group = g;
            }
            size_t colon = text.find(": ");
            // The padding before the figure is dropped: ":      34,760" gives "34,760". A row
            // without a colon gives an empty value.
            row.value = colon == std::string::npos ? "" : text.substr(text.find_first_not_of(' ', colon + 2));
            found.push_back(row);
        }
        return found;
    }
    std::string total(int line) const {
        const std::string& text = lines.at(line - 1);
        return text.substr(text.find_first_not_of(' '));
    }
};

// Drops the thousands commas, so "1,234,567" becomes 1234567. Text without digits makes stoll
// throw, which fails the test.
int64_t meggage_of(std::string text) {
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    return std::stoll(digits);
}

class RankingsInAWholeRun : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so the pattern must be a writable
        // array.
        char pattern[] = "/tmp/ziruvazi-rankings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // The rankings by size, back to their menu, and the rankings by score.
        settings = Settings{};
        // The tree is built in the test's own process to work out which keys lead to the pages;
        // the player itself runs as a separate process.
        build_menu_tree();
        const MenuWay size = first_way_to(MenuKind::RankingsBySize);
        ASSERT_NE(size.item, 0) << "the main menu leads to the rankings by size";
        const uint8_t score = first_item_of(size.submenu(), MenuKind::RankingsByScore);
        ASSERT_NE(score, 0) << "the rankings by score stand beside them";
        std::string to_score;
        // One key press for every item between the two that is not a label. With size at item 2,
        // score at item 5 and a label at item 3, items 2 and 4 count, which gives "Down Down ".
        for (uint8_t at = std::min(score, size.sub_item); at < std::max(score, size.sub_item); ++at)
            if (menu_item(size.submenu(), at).kind != MenuKind::Label)
                to_score += score > size.sub_item ? "Down " : "Up ";
        // The player's own output is thrown away; the pages come back through the files that the
        // page:size and page:score tokens leave in the folder.
        const std::string command = std::string(ZIRUVAZI_BINARY_DIR "/bin/ziruvazi-play --dir ") + folder_.string() +
                                    " --shots " + folder_.string() + " \"Space " + size.keys() + "page:size Esc " +
                                    to_score + "Enter page:score Esc Esc Esc\" >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // The exit code has a meaning only after a normal exit, so that is checked first.
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        size_ = read_page("size.txt");
        score_ = read_page("score.txt");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A file that is not there gives a page without lines, which the check for 41 lines at the
    // start of each test catches.
    RankingsPage read_page(const char* name) const {
        RankingsPage page;
        std::ifstream in(folder_ / name);
        for (std::string line; std::getline(in, line);) page.lines.push_back(line);
        return page;
    }

    fs::path folder_;
    RankingsPage size_, score_;
};

TEST_F(RankingsInAWholeRun, SizePageRanksAndSumsTheIssuesMeggage) {
    ASSERT_EQ(size_.lines.size(), 41u);
    EXPECT_EQ(size_.lines[0], "Total Meggage per Group this Issue");
    EXPECT_EQ(size_.lines[26], "Cumulative Meggage per Group");
    const std::vector<Row> first = size_.rows(3), second = size_.rows(29);
    int64_t first_sum = 0, second_sum = 0;
    std::vector<bool> seen(12, false);
    for (size_t i = 0; i < 11; ++i) {
        // Stops here on an unknown name, before its group 0 could be marked as seen.
        ASSERT_NE(first[i].group, 0) << size_.lines[2 + i];
        seen[first[i].group] = true;
        first_sum += meggage_of(first[i].value);
        second_sum += meggage_of(second[i].value);
        if (i > 0) {
            EXPECT_GE(meggage_of(first[i - 1].value), meggage_of(first[i].value));
        }
        if (i > 0) {
            EXPECT_GE(meggage_of(second[i - 1].value), meggage_of(second[i].value));
        }
    }
    // Eleven rows that cover eleven groups leave no room for a group listed twice.
    for (int g = 1; g <= 11; ++g) EXPECT_TRUE(seen[g]) << "group " << g << " is ranked";
    EXPECT_EQ(meggage_of(size_.total(15)), first_sum);
    EXPECT_EQ(meggage_of(size_.total(41)), second_sum);
    // Each group's cumulative figure is its earlier one plus this issue's.
    for (const Row& row : second) {
        ASSERT_NE(row.group, 0);
        for (const Row& now : first)
            if (now.group == row.group) {
                // The two rankings may differ in order, so the rows are paired by group and not by
                // position.
                EXPECT_EQ(meggage_of(row.value), meggage_of(now.value) + IssueEarlierMeggage[row.group]);
            }
    }
}

TEST_F(RankingsInAWholeRun, ScorePageRanksTheIssuesScores) {
    ASSERT_EQ(score_.lines.size(), 41u);
    EXPECT_EQ(score_.lines[0], "Group Score for this Issue");
    EXPECT_EQ(score_.lines[26], "Cumulative Group Score");
    const std::vector<Row> first = score_.rows(3), second = score_.rows(29);
    double first_sum = 0;
    for (size_t i = 0; i < 11; ++i) {
        ASSERT_NE(first[i].group, 0) << score_.lines[2 + i];
        // A shown figure is up to 0.05 off. Eleven of them and the total itself allow the 0.6 used
        // below.
        first_sum += std::stod(first[i].value);
        if (i > 0) {
            EXPECT_GE(std::stod(first[i - 1].value), std::stod(first[i].value));
        }
        if (i > 0) {
            EXPECT_GE(std::stod(second[i - 1].value), std::stod(second[i].value));
        }
        for (const Row& now : first)
            if (now.group == second[i].group) {
                // Two figures rounded to one decimal can be 0.05 off each, 0.1 together; the last
                // hundredth leaves room for floating point.
                EXPECT_NEAR(std::stod(second[i].value), std::stod(now.value) + IssueEarlierScore[now.group], 0.11);
            }
    }
    // The total adds the unrounded figures, so it may differ from the sum of
    // the shown ones by the rounding of each.
    EXPECT_NEAR(std::stod(score_.total(15)), first_sum, 0.05 * 11 + 0.05);
    EXPECT_EQ(score_.lines[13], std::string(33, ' ') + "------");
}

}  // namespace
