// SPDX-License-Identifier: MIT
// Group statistics: the footer of a group's release list and the two
// rankings pages, from fixture group figures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <string>
#include <vector>

#include "display/colour_codes.h"
#include "pages/pages.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "menus/menus.h"
#include "releases/releases.h"
#include "shell/state.h"
#include "stats/stats.h"

namespace {

// What the reader sees of a line: every colour and font code removed.
std::string visible(std::string_view line) {
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
        // Where char is signed the code bytes are negative and would not equal 0xFA or 0xFB, hence
        // the cast.
        unsigned char b = static_cast<unsigned char>(line[i]);
        // A code is two bytes, the lead byte and its argument. Both are skipped, as the argument
        // would otherwise show up as text. A lead byte at the very end is dropped and the loop
        // ends.
        if (b == 0xFA || b == 0xFB) {
            ++i;
            continue;
        }
        text += line[i];
    }
    return text;
}

std::string page_line(int line) { return std::string(PageBuffer.lines[line].view()); }

// The figures of one group in a short form for the test tables. set_group copies them field by
// field into GroupFigures, whose order is the same, so the two must be kept in step.
struct Figures {
    uint8_t release_count;
    int32_t meggage;
    double score;
    int32_t earlier_meggage;
    double earlier_score;
};

// GroupTotals and PageBuffer are shared by the whole program. The figures are saved, zeroed for
// each test and put back afterwards, so a test sets just the groups it is about and the others
// count as zero.
class GroupFiguresFixture : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        // Twelve entries, 0 to 11; the groups that are ranked are numbered from 1.
        saved_ = std::vector<GroupFigures>(GroupTotals, GroupTotals + 12);
        for (GroupFigures& figures : GroupTotals) figures = GroupFigures{};
        // Fills the page with a marker, so that a line the page builder should blank but leaves
        // alone shows up as "stale" where a test expects it empty.
        for (int line = 0; line <= PageLineCapacity; ++line) PageBuffer.lines[line].assign("stale");
        PageBuffer.line_count = 0;
    }
    void TearDown() override { std::copy(saved_.begin(), saved_.end(), GroupTotals); }

    static void set_group(uint8_t g, const Figures& f) {
        GroupTotals[g] = {f.release_count, f.meggage, f.score, f.earlier_meggage, f.earlier_score};
    }
    // The group of each ranking row, found by its name.
    static std::vector<int> order_of(int first_row) {
        std::vector<int> order;
        for (int line = first_row; line < first_row + 11; ++line) {
            std::string row = visible(page_line(line));
            // Stays 0 for a row that fits no group, which makes the comparison with the expected
            // order fail.
            int found = 0;
            for (int g = 1; g <= 11; ++g) {
                std::string name = GroupTable[g].name;
                // Rebuilds the name column as a row shows it, padded to 32 characters. The size is
                // tested first because the unsigned subtraction would wrap for a longer name; such
                // a name gets no padding.
                std::string prefix = name + std::string(name.size() < 32 ? 32 - name.size() : 0, ' ') + ": ";
                if (row.compare(0, prefix.size(), prefix) == 0) found = g;
            }
            order.push_back(found);
        }
        return order;
    }
    // The figure of a row without its padding. It is meant for rows with a ": ", not for the
    // totals, which have no label.
    static std::string value_of(int line) {
        std::string row = visible(page_line(line));
        size_t start = row.find_first_not_of(' ', row.find(": ") + 2);
        return start == std::string::npos ? "" : row.substr(start);
    }

    std::vector<GroupFigures> saved_;
};

// ---- the footer ---------------------------------------------------------

TEST_F(GroupFiguresFixture, FooterLinesShowTheGroupsFigures) {
    // The cumulative lines add the earlier figures to this issue's: 1,234,567 + 40,000,000 =
    // 41,234,567, and 12.25 + 300.0 = 312.25, shown as 312.3. The halves round up here.
    set_group(4, {3, 1234567, 12.25, 40000000, 300.0});
    // A group with no release this issue still shows its earlier figures as the cumulative ones.
    set_group(5, {0, 0, 0.0, 9877140, 96.8});
    std::string lines[5];
    group_footer_lines(4, lines);
    const char* const expected4[5] = {
        COLOUR_CODE("4") "# of Releases               : " COLOUR_CODE("3") "3",
        COLOUR_CODE("4") "Total Meggage for this Issue: " COLOUR_CODE("3") "1,234,567",
        COLOUR_CODE("4") "Cumulative Meggage          : " COLOUR_CODE("3") "41,234,567",
        COLOUR_CODE("4") "Group Score for this Issue  : " COLOUR_CODE("3") "12.3",
        COLOUR_CODE("4") "Cumulative Group Score      : " COLOUR_CODE("3") "312.3",
    };
    for (int k = 0; k < 5; ++k) EXPECT_EQ(lines[k], expected4[k]) << "line " << k + 1;
    group_footer_lines(5, lines);
    const char* const figures5[5] = {"0", "0", "9,877,140", "0.0", "96.8"};
    // The label takes 28 characters and ": " two more, so the figure starts at 30 once the codes
    // are gone.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(visible(lines[k]).substr(30), figures5[k]) << "line " << k + 1;
}

TEST_F(GroupFiguresFixture, FooterWidthFollowsTheLongestLineWithItsCodes) {
    struct Case {
        const char* what;
        Figures figures;
        // 34 is the 30 characters of the label and two colour codes of two bytes each; the second
        // number is the length of the longest figure, such as 10 for "41,234,567".
        int longest;  // bytes of the longest line, codes included
    };
    const Case cases[] = {
        {"all zero", {0, 0, 0.0, 0, 0.0}, 34 + 3},
        {"cumulative meggage longest", {3, 1234567, 12.5, 40000000, 1.0}, 34 + 10},
        {"cumulative score longest", {1, 5, 2.0, 5, 123456.7}, 34 + 8},
        {"a negative score", {1, 5, -2.108, 5, -0.04}, 34 + 4},
    };
    for (const Case& c : cases) {
        set_group(2, c.figures);
        // Two panel heights show that the rows move the footer down but leave its width alone.
        for (uint8_t rows : {3, 12}) {
            const uint16_t panel_top = 20;
            // Clears the 320 by 200 screen, or pixels of the footer drawn before would widen the
            // box measured next.
            std::memset(frame_buffer(), 0, 64000);
            draw_group_footer(2, panel_top, rows);
            // The bounds start inside out, so the first lit pixel sets all four. If nothing is
            // drawn, right stays -1 and the width check fails.
            int left = 320, right = -1, top = 200, bottom = -1;
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 320; ++x) {
                    if (!frame_buffer()[y * 320 + x]) continue;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
            // Six pixels for each byte and 10 around them, the codes counted too. For all zeros
            // that is 6 * 37 + 10 = 232, which puts the left edge at (320 - 232) / 2 = 44.
            const int width = 6 * c.longest + 10;
            EXPECT_EQ(right - left + 1, width) << c.what;
            EXPECT_EQ(left, (320 - width) / 2) << c.what;
            // With 3 rows the footer starts at 20 + 21 + 15 = 56, with 12 rows at 20 + 84 + 15 =
            // 119.
            EXPECT_EQ(top, panel_top + 7 * rows + 15) << c.what << ": 5 pixels under the panel";
            EXPECT_EQ(bottom - top + 1, 45) << c.what;
        }
    }
}

TEST_F(GroupFiguresFixture, FooterOfNoGroupDrawsNothing) {
    std::memset(frame_buffer(), 0, 64000);
    // 0 and 12 are the numbers just outside the groups 1 to 11.
    draw_group_footer(0, 20, 3);
    draw_group_footer(12, 20, 3);
    EXPECT_TRUE(std::all_of(frame_buffer(), frame_buffer() + 64000, [](uint8_t p) { return p == 0; }));
}

// ---- rankings rows and padding ----------------------------------------------

TEST(RankingRow, ColumnsOfNamesAndValues) {
    struct Case {
        std::string name, value;
        int width;
        std::string shown;
    };
    // The name is padded to 32, then come ": " and the figure set to the right in its field:
    // "12.5" in 5 gets one space, "34,760" in 11 gets five. Neither a long name nor a wide figure
    // is cut; they push the rest to the right.
    const Case cases[] = {
        {"Alpha", "12.5", 5, "Alpha" + std::string(27, ' ') + ":  12.5"},
        {"Alpha", "34,760", 11, "Alpha" + std::string(27, ' ') + ": " + std::string(5, ' ') + "34,760"},
        {"Alpha", "-2.1", 5, "Alpha" + std::string(27, ' ') + ":  -2.1"},
        {"Alpha", "1234.5", 5, "Alpha" + std::string(27, ' ') + ": 1234.5"},  // wider than its field
        {std::string(32, 'N'), "0.0", 5, std::string(32, 'N') + ":   0.0"},
        {std::string(35, 'L'), "0.0", 5, std::string(35, 'L') + ":   0.0"},
    };
    for (const Case& c : cases) {
        std::string row = ranking_row(c.name, c.value, c.width);
        EXPECT_EQ(visible(row), c.shown) << c.name;
        EXPECT_EQ(row.substr(0, 2), COLOUR_CODE("4"));
        EXPECT_NE(row.find(": " COLOUR_CODE("1")), std::string::npos) << "the value is in colour 1";
    }
    // 32 for the name, 2 for ": " and 5 or 11 for the figure: the 39 and 45 that the page tests
    // use as the end of the values.
    EXPECT_EQ(visible(ranking_row("Alpha", "12.5", 5)).size(), 39u);
    EXPECT_EQ(visible(ranking_row("Alpha", "34,760", 11)).size(), 45u);
}

TEST(PadSpaces, OnlyAPositiveDifference) {
    // The wanted width comes first, then the length already there. A length beyond the width gives
    // no spaces instead of a negative count.
    EXPECT_EQ(pad_spaces(5, 3), "  ");
    EXPECT_EQ(pad_spaces(5, 5), "");
    EXPECT_EQ(pad_spaces(5, 8), "");
    EXPECT_EQ(pad_spaces(32, 0), std::string(32, ' '));
}

// ---- the rankings pages -----------------------------------------------------

TEST_F(GroupFiguresFixture, PagesHaveTheirHeadingsSeparatorsAndTotals) {
    // The numbers 1 to 11 add up to 66, hence totals of 66,000 and 33.0. The earlier figures add
    // 11 * 100 and 11 * 1.0, which gives 67,100 and 44.0.
    for (int g = 1; g <= 11; ++g) set_group(g, {1, 1000 * g, 0.5 * g, 100, 1.0});
    struct Case {
        void (*build)();
        const char* first_heading;
        const char* second_heading;
        const char* separator;
        std::string first_total, second_total;
        // The cumulative total has an end of its own because on the score page it stands one
        // column further right, at 40 instead of 39.
        size_t value_end, last_total_end;
    };
    const Case cases[] = {
        {build_rankings_by_score, "Group Score for this Issue", "Cumulative Group Score", "------", "33.0", "44.0", 39,
         40},
        {build_rankings_by_size, "Total Meggage per Group this Issue", "Cumulative Meggage per Group", "------------",
         "66,000", "67,100", 45, 45},
    };
    for (const Case& c : cases) {
        c.build();
        EXPECT_EQ(PageBuffer.line_count, 41);
        EXPECT_EQ(page_line(1), std::string(COLOUR_CODE("1")) + c.first_heading);
        EXPECT_EQ(page_line(27), std::string(COLOUR_CODE("1")) + c.second_heading);
        for (int line : {2, 28}) EXPECT_EQ(page_line(line), "") << line;
        for (int line = 16; line <= 26; ++line) EXPECT_EQ(page_line(line), "") << line;
        for (int line : {14, 40}) EXPECT_EQ(page_line(line), std::string(33, ' ') + COLOUR_CODE("4") + c.separator);
        EXPECT_EQ(visible(page_line(15)), std::string(c.value_end - c.first_total.size(), ' ') + c.first_total);
        EXPECT_EQ(visible(page_line(41)), std::string(c.last_total_end - c.second_total.size(), ' ') + c.second_total);
        // The colour code comes after 34 spaces and before the padding of the figure's field:
        // "33.0" in a field of 5 adds one space, so 35 are visible before it.
        EXPECT_EQ(page_line(15).substr(34, 2), COLOUR_CODE("1"));
        for (int line = 3; line <= 13; ++line) EXPECT_EQ(visible(page_line(line)).size(), c.value_end) << line;
        for (int line = 29; line <= 39; ++line) EXPECT_EQ(visible(page_line(line)).size(), c.value_end) << line;
        // Descending: group 11 has the most of everything.
        EXPECT_EQ(order_of(3), (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
        EXPECT_EQ(order_of(29), (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    }
    build_rankings_by_score();
    // Group 11 leads with 11 * 0.5 = 5.5, and 6.5 with its earlier 1.0; by size it has 11,000 and
    // then 11,100.
    EXPECT_EQ(value_of(3), "5.5");
    EXPECT_EQ(value_of(29), "6.5");
    build_rankings_by_size();
    EXPECT_EQ(value_of(3), "11,000");
    EXPECT_EQ(value_of(29), "11,100");
}

TEST_F(GroupFiguresFixture, TiesKeepTheExchangeOrderAndTheSecondSortStartsFromIt) {
    // All scores 0: the table order. Then group 3 alone scores, which the
    // first pass exchanges with group 1; its cumulative figure equals all
    // others, so the second ranking keeps the first ranking's order.
    build_rankings_by_score();
    EXPECT_EQ(order_of(3), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The earlier -5.0 cancels this issue's 5.0, so group 3 leads the first ranking and ties with
    // the others in the second.
    set_group(3, {1, 0, 5.0, 0, -5.0});
    build_rankings_by_score();
    // The leader changes places with the group in the first row, so group 1 lands in row three. A
    // stable sort would give 3, 1, 2 instead.
    EXPECT_EQ(order_of(3), (std::vector<int>{3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(order_of(29), (std::vector<int>{3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(value_of(29), "0.0");

    // The same for sizes: group 6 leads this issue, all cumulative figures tie.
    set_group(3, {0, 0, 0.0, 0, 0.0});
    // 700 and -700 cancel in the same way. Group 6 changes places with group 1, which lands in row
    // six.
    set_group(6, {1, 700, 0.0, -700, 0.0});
    build_rankings_by_size();
    EXPECT_EQ(order_of(3), (std::vector<int>{6, 2, 3, 4, 5, 1, 7, 8, 9, 10, 11}));
    EXPECT_EQ(order_of(29), (std::vector<int>{6, 2, 3, 4, 5, 1, 7, 8, 9, 10, 11}));
}

TEST_F(GroupFiguresFixture, GroupsWithoutReleasesAndNegativeScores) {
    set_group(5, {2, 0, -2.108, 0, 0.0});
    set_group(7, {1, 0, 3.0, 0, 0.0});
    set_group(9, {0, 0, 0.0, 0, 50.0});  // nothing this issue, much before
    build_rankings_by_score();
    std::vector<int> first = order_of(3);
    EXPECT_EQ(first.front(), 7);
    EXPECT_EQ(first.back(), 5) << "a negative score ranks below 0.0";
    EXPECT_EQ(value_of(13), "-2.1");
    // The group's index in the order plus 3 is its line on the page. Group 9 shows 0.0 here, as
    // its 50.0 belongs to earlier issues.
    EXPECT_EQ(value_of(3 + (std::find(first.begin(), first.end(), 9) - first.begin())), "0.0");
    std::vector<int> second = order_of(29);
    EXPECT_EQ(second.front(), 9) << "ranked by its earlier figure";
    EXPECT_EQ(value_of(29), "50.0");
    EXPECT_EQ(second.back(), 5);
    EXPECT_EQ(value_of(39), "-2.1");
    // 0.892 rounds to 0.9; the negative score lowers the total.
    EXPECT_EQ(visible(page_line(15)), std::string(36, ' ') + "0.9");  // 3.0 - 2.108
}

TEST_F(GroupFiguresFixture, TotalsAddTheUnroundedFigures) {
    // Chosen so that rounding before adding would show: the sums are 3.12 and 3.24, while the
    // rounded rows would give 3.0 and 3.3.
    for (int g : {1, 2, 3}) set_group(g, {1, 0, 1.04, 0, 0.04});
    build_rankings_by_score();
    for (int line = 3; line <= 5; ++line) EXPECT_EQ(value_of(line), "1.0");
    EXPECT_EQ(visible(page_line(15)), std::string(36, ' ') + "3.1") << "3.12, not 1.0 + 1.0 + 1.0";
    for (int line = 29; line <= 31; ++line) EXPECT_EQ(value_of(line), "1.1");
    // 37 spaces and three characters end in column 40, like every cumulative score total.
    EXPECT_EQ(visible(page_line(41)), std::string(37, ' ') + "3.2") << "3.24, not 1.1 + 1.1 + 1.1";
}

TEST_F(GroupFiguresFixture, LargeTotalsAreShownInFull) {
    // The cumulative sizes add up to 11 * 190,000,000 = 2,090,000,000, just under the int32_t
    // limit of 2,147,483,647. The earlier scores are 990 + 66 = 1056, and 110 more make 1166.0.
    for (int g = 1; g <= 11; ++g) set_group(g, {1, 100000000, 10.0, 90000000, 90.0 + g});
    build_rankings_by_score();
    EXPECT_EQ(visible(page_line(15)), std::string(34, ' ') + "110.0");
    EXPECT_EQ(visible(page_line(41)), std::string(34, ' ') + "1166.0") << "ends in column 40";
    build_rankings_by_size();
    // Thirteen characters do not fit the field of 11, so the total gets no padding and runs on to
    // the right of the rows.
    EXPECT_EQ(visible(page_line(15)), std::string(34, ' ') + "1,100,000,000");
    EXPECT_EQ(visible(page_line(41)), std::string(34, ' ') + "2,090,000,000");
}

TEST_F(GroupFiguresFixture, ReleasesOfOtherGroupsCountNowhere) {
    namespace fs = std::filesystem;
    // The index is written under its plain file name, so the test moves into a folder of its own
    // and must go back afterwards.
    fs::path previous = fs::current_path();
    char pattern[] = "/tmp/ziruvazi-stats-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::current_path(pattern);
    struct Release {
        uint8_t group;
        int32_t zip_size;
        uint8_t playability;
    };
    std::string index;
    for (const Release& r :
         {Release{0, 900000, 10}, Release{2, 1000, 2}, Release{0, 5, 4}, Release{2, 500, 0}, Release{10, 250000, 3}}) {
        ReleaseRecord record;
        // The record goes to the file as raw bytes, so its padding and the fields not set below
        // are zeroed first.
        std::memset(static_cast<void*>(&record), 0, sizeof record);
        record.name.assign("R");
        record.group = r.group;
        record.zip_size = r.zip_size;
        record.playability = r.playability;
        index.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    std::ofstream(ReleaseIndexFileName, std::ios::binary) << index;
    build_menu_tree();
    // Rebuilding the menus also gathers the group figures from the index. Nothing else in this
    // test sets them after the fixture has zeroed them.
    rebuild_release_menus(SortType::ByGroup);
    // By now the figures are in memory. The process leaves the folder before it is removed, so it
    // does not stay in one that is gone.
    fs::current_path(previous);
    fs::remove_all(pattern);

    build_rankings_by_size();
    // Group 10 has 250,000 and group 2 has 1,000 + 500. The records of group 0, one of them the
    // largest of all, appear in no row and not in the total of 251,500.
    EXPECT_EQ(order_of(3)[0], 10);
    EXPECT_EQ(order_of(3)[1], 2);
    EXPECT_EQ(value_of(4), "1,500");
    EXPECT_EQ(visible(page_line(15)), std::string(34 + 4, ' ') + "251,500");
    build_rankings_by_score();
    EXPECT_EQ(value_of(3), "2.0");  // 1.5 + 0.5
    EXPECT_EQ(value_of(4), "1.0");  // 1.0 + 0.003
    std::string lines[5];
    group_footer_lines(2, lines);
    EXPECT_EQ(visible(lines[0]).substr(30), "2");
    EXPECT_EQ(visible(lines[1]).substr(30), "1,500");
}

}  // namespace
