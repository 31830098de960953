// SPDX-License-Identifier: MIT
// What a reader can reach and see of the releases: each one in a release
// list that shows it under one sort order at least, and each line of its
// page inside the screen. The lists and the page are worked out as the
// magazine makes them, from the same limits and the same line composer.
#include <algorithm>
#include <string>

#include "codecs/cp437.h"
#include "display/display.h"
#include "display/text_steps.h"
#include "menus/menus.h"
#include "pages/pages.h"
#include "releases/release_lists.h"
#include "releases/release_facts.h"
#include "tools/lib/issue_builder.h"

namespace {

// Collects messages on releases a reader could not get to and on page lines that would run off the
// screen, without changing the releases. The reach check replays the filling of the lists once per
// sort order, which gives a reason or an empty string for each release, and it warns when both
// orders give a reason. The width check rebuilds each page as lines tagged with their source,
// measures them with the glyph fonts and works out how much to cut. A release's index ties its
// record, its file and its reasons together.
struct SortOrder {
    const char* name;  // as the options screen names it
    SortType sort_type;
};

// check_release_reach picks these by position, 0 for the group order and 1 for the game type
// order, so their order matters.
const SortOrder SortOrders[] = {{"Group", SortType::ByGroup}, {"Game Type", SortType::ByGameType}};

std::string quoted_name(const ReleaseRecord& record, size_t number) {
    return "\"" + cp437_to_utf8(record.name.view()) + "\" (release " + std::to_string(number) + ")";
}

std::string list_name(const SortOrder& order, uint8_t entry, const IssueReleases& releases) {
    // The "Other" entry lies past the named ones, so it is answered before entry is used as an
    // index into the names.
    if (entry > named_list_count(order.sort_type)) return "\"Other\"";
    const std::string name = order.sort_type == SortType::ByGroup ? releases.groups[entry].name : GameTypeTable[entry];
    return "\"" + cp437_to_utf8(name) + "\"";
}

// Why no release list of this sort order lets the reader choose each
// release: empty for a release that can be chosen. Releases of another
// platform are left out: they are listed in a menu of their own.
std::vector<std::string> hidden_under(const SortOrder& order, const IssueReleases& releases) {
    const std::vector<ReleaseRecord>& records = releases.records;
    // Entries 1..named are the named lists and named + 1 is "Other"; 0 stays free to mark a
    // release that is in no sorted list.
    const uint8_t named = named_list_count(order.sort_type), other = named + 1;
    std::vector<uint8_t> entry(records.size(), 0);
    std::vector<int> row(records.size(), 0);
    std::vector<int> items(other + 1, 0);
    // The heading takes up rows of a named list: with a heading of 2 items, the first release
    // would get row 3. "Other" starts at 0, so its count is of releases alone.
    for (uint8_t e = 1; e <= named; ++e) items[e] = ListHeadingItems;
    for (size_t n = 0; n < records.size(); ++n) {
        if (!goes_in_sorted_list(static_cast<uint32_t>(n), records[n])) continue;
        entry[n] = list_entry_of(order.sort_type, records[n]);
        // Rows are given out in record order, so in a list that is too long the later releases are
        // the ones cut off.
        row[n] = ++items[entry[n]];
    }
    std::vector<std::string> why(records.size());
    // This needs a second pass: whether "Other" is offered depends on its final count, which is
    // known only when all releases have been placed.
    for (size_t n = 0; n < records.size(); ++n) {
        if (entry[n] == 0) continue;
        const bool named_list = entry[n] != other;
        const uint8_t menu = named_list ? named_list_menu(entry[n]) : chooser_other_menu(order.sort_type);
        // The smaller of the two limits counts. If it is 18, the release in row 18 can be chosen
        // and the one in row 19 gets a reason.
        const int shown = std::min<int>(SlotsPerMenu, menu_rows_shown(order.sort_type, menu));
        // An "Other" list that is not offered hides its releases whatever their row, so this comes
        // before the row test.
        if (!named_list && !other_list_offered(items[other]))
            why[n] = "by " + std::string(order.name) + ", the \"Other\" list of " + std::to_string(items[other]) +
                     (items[other] == 1 ? " release" : " releases") + " is not offered (it needs " +
                     std::to_string(OtherListMinimumItems) + ")";
        else if (row[n] > shown)
            why[n] = "by " + std::string(order.name) + ", row " + std::to_string(row[n]) + " of the list " +
                     list_name(order, entry[n], releases) + ", which shows " + std::to_string(shown) + " rows";
    }
    return why;
}

// The lines of a release's page that the builder can know, each with the
// source key it comes from.
struct PageLine {
    std::string text;
    std::string source;
};

std::vector<PageLine> page_lines(const IssueReleases& releases, size_t n) {
    // Indexed by fact line from 1, like the facts array below, so slot 0 is a filler. The order
    // must match the lines that compose_release_facts fills. The first word of an entry also
    // serves as the key when a warning looks for its source line.
    static const char* const FactSources[ReleaseFactLines + 1] = {"",
                                                                  "name",
                                                                  "",
                                                                  "game_type_text",
                                                                  "file_name",
                                                                  "group_text",
                                                                  "date and distributor",
                                                                  "installed_size or format",
                                                                  "zip_size or mbits",
                                                                  "disks",
                                                                  "install_note_1",
                                                                  "install_note_2",
                                                                  "sound",
                                                                  "video",
                                                                  "docs",
                                                                  "cheats",
                                                                  "the scores",
                                                                  "bonus and penalty"};
    const ReleaseRecord& record = releases.records[n];
    // These views borrow the tags from releases rather than copy them; the loop needs groups to
    // have slots 0..11.
    std::string_view group_tags[12];
    for (int g = 0; g < 12; ++g) group_tags[g] = releases.groups[g].tag;
    std::string facts[ReleaseFactLines + 1];
    compose_release_facts(record, group_tags, facts);
    std::vector<PageLine> lines;
    for (uint8_t k = 1; k <= ReleaseFactLines; ++k) lines.push_back({facts[k], FactSources[k]});
    for (int k = 0; k < record.review_line_count; ++k) {
        // first_review_line counts lines, not bytes: with a first line of 10 and k = 2, the text
        // starts at byte 12 * ReviewLineSize.
        const size_t at = (size_t(record.first_review_line) + k) * ReviewLineSize;
        // A record that counts more lines than the text holds ends at the last whole one, so
        // nothing is read past the end.
        if (at + ReviewLineSize > releases.review_text.size()) break;
        lines.push_back({review_line_text(releases.review_text.data() + at), "review line " + std::to_string(k + 1)});
    }
    lines.push_back({review_time_line(record), "review_time"});
    lines.push_back({reviewer_line(record), "reviewer"});
    return lines;
}

}  // namespace

void check_release_reach(const IssueReleases& releases, std::vector<std::string>& warnings,
                         std::vector<std::string>& notes) {
    // One list is enough to reach a release, so a reason from a single order is dropped. A release
    // that was placed in no list has two empty reasons and gets no warning.
    const std::vector<std::string> by_group = hidden_under(SortOrders[0], releases);
    const std::vector<std::string> by_type = hidden_under(SortOrders[1], releases);
    for (size_t n = 0; n < releases.records.size(); ++n) {
        const ReleaseRecord& record = releases.records[n];
        const std::string& file = releases.files[n];
        if (record.platform != 0) {
            notes.push_back(file + ": " + quoted_name(record, n) + " has platform " + std::to_string(record.platform) +
                            ": it is listed only in the other platforms' menu, which no menu leads to");
        } else if (!by_group[n].empty() && !by_type[n].empty()) {
            warnings.push_back(file + ": " + quoted_name(record, n) +
                               " is in no list a reader can open: " + by_group[n] + "; " + by_type[n]);
        }
    }
}

void check_release_page_width(const IssueReleases& releases, const uint8_t* glyph_fonts,
                              std::vector<std::string>& warnings) {
    for (size_t n = 0; n < releases.records.size(); ++n) {
        for (const PageLine& line : page_lines(releases, n)) {
            const int edge = text_right_edge(PageTextLeft, line.text, glyph_fonts);
            // The last visible x is ScreenWidth - 1, so an edge equal to ScreenWidth is already
            // too far.
            if (edge < ScreenWidth) continue;
            // How many characters of the line's end must go for it to fit.
            std::string shorter = line.text;
            int cut = 0;
            // The rest is measured again after each character taken off, because the width depends
            // on the glyphs. The test for empty text ends the loop even if nothing fits.
            while (!shorter.empty() && text_right_edge(PageTextLeft, shorter, glyph_fonts) >= ScreenWidth) {
                shorter.pop_back();
                ++cut;
            }
            const std::string& file = releases.files[n];
            // "installed_size or format" gives the key installed_size; a source without a space is
            // taken whole, since find then returns npos.
            const std::string key = line.source.substr(0, line.source.find(' '));
            // Review lines are not looked up by key. A key_line of 0 leaves the line number out of
            // the warning.
            const size_t key_line = line.source.rfind("review line", 0) == 0 ? 0 : line_of_key(file, key);
            warnings.push_back(file + (key_line ? ":" + std::to_string(key_line) : "") + ": " + line.source +
                               ": its line of the release page draws to x = " + std::to_string(edge) +
                               ", past the screen's right edge (x = " + std::to_string(ScreenWidth - 1) + "): cut " +
                               std::to_string(cut) + (cut == 1 ? " character" : " characters"));
        }
    }
}
