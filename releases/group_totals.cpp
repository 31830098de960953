// SPDX-License-Identifier: MIT
// This issue's figures per release group, with the built-in earlier ones.
#include "releases/release_score.h"
#include "releases/releases.h"
#include "resources/resources.h"

namespace {

// Records are added one at a time to their group's entry, and the cumulative functions join those
// sums with the earlier figures that the reset loads. A group outside 1..GroupCount is passed over
// when adding and reads as 0, so such a release counts for no entry. Adding the same record twice
// counts it twice.
bool is_named_group(uint8_t group) { return group >= 1 && group <= GroupCount; }

}  // namespace

GroupFigures GroupTotals[GroupCount + 1];

// The sum is taken unsigned, where overflow wraps, because signed overflow is undefined:
// 2147483647 + 1 comes out as -2147483648.
int32_t add_meggage(int32_t total, int32_t bytes) {
    return static_cast<int32_t>(static_cast<uint32_t>(total) + static_cast<uint32_t>(bytes));
}

void reset_group_totals() {
    for (uint8_t g = 0; g <= GroupCount; ++g) {
        GroupFigures& figures = GroupTotals[g];
        figures.release_count = 0;
        figures.meggage = 0;
        figures.score = 0;
        // Entry 0 stands for no named group, so it gets zeros without a look in the issue tables.
        figures.earlier_meggage = g == 0 ? 0 : IssueEarlierMeggage[g];
        figures.earlier_score = g == 0 ? 0 : IssueEarlierScore[g];
    }
}

// The earlier figures are in place before the first menu is built.
[[maybe_unused]] static const bool group_totals_ready = (reset_group_totals(), true);

void add_release_to_group_totals(const ReleaseRecord& record) {
    if (!is_named_group(record.group)) return;
    GroupFigures& figures = GroupTotals[record.group];
    ++figures.release_count;
    figures.meggage = add_meggage(figures.meggage, record.zip_size);
    figures.score += compute_release_score(record);
}

int32_t cumulative_meggage(uint8_t group) {
    if (!is_named_group(group)) return 0;
    return add_meggage(GroupTotals[group].earlier_meggage, GroupTotals[group].meggage);
}

double cumulative_score(uint8_t group) {
    if (!is_named_group(group)) return 0;
    return GroupTotals[group].earlier_score + GroupTotals[group].score;
}
