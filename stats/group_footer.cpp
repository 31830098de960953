// SPDX-License-Identifier: MIT
// The statistics footer under a group's release list.
#include <algorithm>
#include <string>

#include "display/colour_codes.h"
#include "display/display.h"
#include "releases/releases.h"
#include "stats/stats.h"

namespace {

// Formats five figures of one group as coloured label and value lines, then draws them in a
// centred panel below the release list. The panel is measured from the finished strings, so the
// lines must be built before its width and position are worked out. Sizes are in pixels, and a
// character takes the font's width plus one for the gap.
constexpr uint16_t CharacterWidth = Font1.width + 1;
constexpr uint16_t RowHeight = 7;
constexpr uint16_t FooterMargin = 5;

std::string footer_line(const char* label, const std::string& figure) {
    return COLOUR_CODE("4") + std::string(label) + COLOUR_CODE("3") + figure;
}

}  // namespace

// The group indexes GroupTotals directly, so a caller must pass a valid number and room for five
// strings; draw_group_footer tests the range before it calls.
void group_footer_lines(uint8_t group, std::string lines[5]) {
    const GroupFigures& figures = GroupTotals[group];
    lines[0] = footer_line("# of Releases               : ", format_with_commas(figures.release_count));
    lines[1] = footer_line("Total Meggage for this Issue: ", format_with_commas(figures.meggage));
    lines[2] = footer_line("Cumulative Meggage          : ", format_with_commas(cumulative_meggage(group)));
    lines[3] = footer_line("Group Score for this Issue  : ", format_score(figures.score));
    lines[4] = footer_line("Cumulative Group Score      : ", format_score(cumulative_score(group)));
}

void draw_group_footer(uint8_t group, uint16_t panel_top, uint8_t panel_rows) {
    if (group < 1 || group > GroupCount) return;
    std::string lines[5];
    group_footer_lines(group, lines);
    // The width counts the code bytes too, as the panel always has.
    uint16_t width = 0;
    for (const std::string& line : lines)
        width = std::max<uint16_t>(
            width, static_cast<uint16_t>(CharacterWidth * static_cast<int>(line.size()) + 2 * FooterMargin));
    // Five rows of 7 and a margin of 5 above and below give 45.
    const uint16_t height = 5 * RowHeight + 2 * FooterMargin;
    const auto x = static_cast<uint16_t>((ScreenWidth - width) / 2);
    // The footer starts 15 pixels below the list's rows: a panel_top of 20 with 10 rows gives 20 +
    // 70 + 15 = 105.
    const auto y = static_cast<uint16_t>(panel_top + RowHeight * panel_rows + 3 * FooterMargin);
    draw_panel(width, height, x, y);
    for (int k = 0; k < 5; ++k)
        draw_text(static_cast<uint16_t>(x + 3 * FooterMargin), static_cast<uint16_t>(y + RowHeight * k + FooterMargin),
                  lines[k]);
}
