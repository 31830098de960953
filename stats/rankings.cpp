// SPDX-License-Identifier: MIT
// The two rankings pages: the groups by this figure and by the
// cumulative one, each with its running total.
#include <string>
#include <utility>

#include "display/colour_codes.h"
#include "pages/pages.h"
#include "releases/releases.h"
#include "stats/stats.h"

namespace {

// Builds a page of two ranked tables in PageBuffer, one above the other. Each public builder
// supplies the wording and widths in a RankingPage and the arithmetic in a RankingFigures, so
// build_rankings serves scores in double and sizes in int32_t alike. It sorts an array of group
// numbers, writes the rows with a total, then sorts the same array again for the second table. The
// group data itself is only read.
constexpr int NameField = 32;

struct RankingPage {
    const char* first_heading;
    const char* second_heading;
    // Width of the value field in each row of both tables and in the first total; the second total
    // has its own width, last_total_width.
    int value_width;
    int last_total_width;
    const char* separator;
};

using Ranking = uint8_t[GroupCount + 1];  // positions 1..11 hold group numbers

// Descending by key with the magazine's exchange scheme; equal keys are
// never exchanged, which fixes the order of ties.
template <class Key> void sort_ranking(Ranking ranking, Key key) {
    // Ties need not keep their earlier order: with keys 5, 5, 9 for groups 1, 2, 3 the first pass
    // swaps 1 and 3, giving 3, 2, 1. A different sorting method could therefore reorder tied
    // groups.
    for (int i = 1; i < GroupCount; ++i)
        for (int j = i; j <= GroupCount; ++j)
            if (key(ranking[i]) < key(ranking[j])) std::swap(ranking[i], ranking[j]);
}

void set_line(uint8_t line, const std::string& text) { PageBuffer.lines[line].assign(text); }

// Values start after 34 characters (32 for the name, 2 for the colon and space), not counting
// colour codes. The rule starts one earlier, so six dashes reach the end of a five-wide value.
std::string separator_line(const RankingPage& page) {
    std::string line(33, ' ');
    line += COLOUR_CODE("4");
    line += page.separator;
    return line;
}

std::string total_line(const std::string& total, int width) {
    std::string line(34, ' ');
    line += COLOUR_CODE("1");
    line += pad_spaces(width, static_cast<int>(total.size()));
    line += total;
    return line;
}

// How one page ranks: its keys, how a group's figure joins a running total
// and how a value is written.
template <class Figure> struct RankingFigures {
    Figure (*first_key)(uint8_t group);
    Figure (*second_key)(uint8_t group);
    // Adding is separate from the key because a total may take several additions per group, or go
    // through add_meggage.
    void (*add_first)(Figure& total, uint8_t group);
    void (*add_second)(Figure& total, uint8_t group);
    std::string (*format)(Figure value);
};

// Writes GroupCount + 2 lines from first_line: the rows, the rule and the total. The ranking must
// already be sorted by the same key, since the rows are written in the order found.
template <class Figure>
void append_ranking(const RankingPage& page, const Ranking ranking, uint8_t first_line, Figure (*key)(uint8_t),
                    void (*add)(Figure&, uint8_t), std::string (*format)(Figure), int total_width) {
    Figure total{};
    for (uint8_t i = 1; i <= GroupCount; ++i) {
        // The total grows in ranked order, which can affect the rounding of a double sum.
        add(total, ranking[i]);
        set_line(static_cast<uint8_t>(first_line + i - 1),
                 ranking_row(GroupTable[ranking[i]].name, format(key(ranking[i])), page.value_width));
    }
    set_line(first_line + GroupCount, separator_line(page));
    set_line(first_line + GroupCount + 1, total_line(format(total), total_width));
}

template <class Figure> void build_rankings(const RankingPage& page, const RankingFigures<Figure>& figures) {
    Ranking ranking;
    for (uint8_t p = 1; p <= GroupCount; ++p) ranking[p] = p;

    set_line(1, std::string(COLOUR_CODE("1")) + page.first_heading);
    set_line(2, "");
    sort_ranking(ranking, figures.first_key);
    append_ranking(page, ranking, 3, figures.first_key, figures.add_first, figures.format, page.value_width);
    for (uint8_t line = 16; line <= 26; ++line) set_line(line, "");

    set_line(27, std::string(COLOUR_CODE("1")) + page.second_heading);
    set_line(28, "");
    sort_ranking(ranking, figures.second_key);  // from the first ranking's order
    append_ranking(page, ranking, 29, figures.second_key, figures.add_second, figures.format, page.last_total_width);
    PageBuffer.line_count = 41;
}

}  // namespace

// Padding is measured on the bare name and value, so the colour codes do not disturb the columns.
std::string ranking_row(std::string_view name, const std::string& value, int value_width) {
    std::string row = COLOUR_CODE("4");
    row += name;
    row += pad_spaces(NameField, static_cast<int>(name.size()));
    row += ": " COLOUR_CODE("1");
    row += pad_spaces(value_width, static_cast<int>(value.size()));
    row += value;
    return row;
}

// Text longer than the field gets no padding and is not cut, so it pushes the rest of the line
// right. Width 11 with "1,234" gives 6 spaces.
std::string pad_spaces(int width, int length) {
    return width > length ? std::string(static_cast<size_t>(width - length), ' ') : std::string();
}

void build_rankings_by_score() {
    const RankingPage page{"Group Score for this Issue", "Cumulative Group Score", 5, 6, "------"};
    const RankingFigures<double> figures{
        [](uint8_t g) { return GroupTotals[g].score; },
        [](uint8_t g) { return cumulative_score(g); },
        [](double& total, uint8_t g) { total += GroupTotals[g].score; },
        // the group's score and then its earlier score, one addition each
        [](double& total, uint8_t g) {
            total += GroupTotals[g].score;
            total += GroupTotals[g].earlier_score;
        },
        [](double value) { return format_score(value); },
    };
    build_rankings(page, figures);
}

void build_rankings_by_size() {
    const RankingPage page{"Total Meggage per Group this Issue", "Cumulative Meggage per Group", 11, 11,
                           "------------"};
    const RankingFigures<int32_t> figures{
        [](uint8_t g) { return GroupTotals[g].meggage; },
        [](uint8_t g) { return cumulative_meggage(g); },
        [](int32_t& total, uint8_t g) { total = add_meggage(total, GroupTotals[g].meggage); },
        [](int32_t& total, uint8_t g) { total = add_meggage(total, cumulative_meggage(g)); },
        [](int32_t value) { return format_with_commas(value); },
    };
    build_rankings(page, figures);
}
