// SPDX-License-Identifier: MIT
// The facts of a release's page, each line a label in colour 1 and a value
// in colour 4, the review's credits, and a review line as the page shows it.
#include "releases/release_facts.h"

#include "display/colour_codes.h"
#include "releases/release_score.h"

namespace {

// Each line is put together from colour codes, a fixed label and a formatted field of the record.
// Game type and group come from a table when their number is in range, and otherwise from the
// record's own text. The facts go into the caller's array by line number, while the credits and
// the review line are returned as strings.
constexpr uint8_t ShownReviewBytes = 50;

const std::string LabelColour = COLOUR_CODE("1");
const std::string ValueColour = COLOUR_CODE("4");

std::string fact(const char* label, std::string_view value) {
    return LabelColour + label + ValueColour + std::string(value);
}

// Types 1..GameTypeCount take the table's name. For 0 the record's own text is shown, not the
// table's "Other".
std::string_view game_type_text(const ReleaseRecord& record) {
    if (record.game_type >= 1 && record.game_type <= GameTypeCount) return GameTypeTable[record.game_type];
    return record.game_type_text.view();
}

// Entry 0 of the caller's tags is not read: group 0, like one past GroupCount, shows the record's
// text.
std::string_view group_text(const ReleaseRecord& record, const std::string_view group_tags[GroupCount + 1]) {
    if (record.group >= 1 && record.group <= GroupCount) return group_tags[record.group];
    return record.group_text.view();
}

}  // namespace

// facts[0] is left as it was, so the caller's array needs ReleaseFactLines + 1 strings.
void compose_release_facts(const ReleaseRecord& r, const std::string_view group_tags[GroupCount + 1],
                           std::string facts[ReleaseFactLines + 1]) {
    // Built without fact(), as the font code must come between the value's colour and the name.
    facts[1] = LabelColour + "Game Name:" + ValueColour + FONT_CODE("2") + std::string(r.name.view());
    facts[2] = "";
    facts[3] = fact("Game Type        :", game_type_text(r));
    facts[4] = fact("File Name        :", r.file_name.view());
    facts[5] = fact("Group            :", group_text(r, group_tags));
    facts[6] = fact("Date/Dist.       :", std::string(r.date.view()) + "/" + std::string(r.distributor.view()));
    if (r.platform == 0) {
        facts[7] = fact("Installed Size   :", format_with_commas(r.installed_size) + " bytes");
        facts[8] = fact("Zip Size         :", format_with_commas(r.zip_size) + " bytes");
    } else {
        facts[7] = fact("Format           :", r.format.view());
        facts[8] = fact("MBits            :", format_with_commas(r.mbits) + " Mbits");
    }
    facts[9] = fact("Number of Disks  :", format_integer(r.disk_count));
    facts[10] = fact("Installation Note:", r.install_note_1.view());
    // The second note has no label or colour code of its own, and an empty one still leaves 20
    // spaces.
    facts[11] = std::string(20, ' ') + std::string(r.install_note_2.view());
    facts[12] = fact("Sound     :", r.sound.view());
    facts[13] = fact("Video     :", r.video.view());
    facts[14] = fact("Docs      :", r.docs.view());
    facts[15] = fact("Cheats    :", r.cheats.view());
    facts[16] = fact("Game Score:", format_score(compute_release_score(r)));
    facts[17] = "  " + LabelColour + "[Bonus  :" + ValueColour + format_integer(r.bonus) + "   " + LabelColour +
                "Penalty:" + ValueColour + format_integer(r.penalty) + LabelColour + "]";
}

std::string review_time_line(const ReleaseRecord& r) { return fact("Review Time: ", r.review_time.view()); }
std::string reviewer_line(const ReleaseRecord& r) { return fact("Reviewed By: ", r.reviewer.view()); }

// The caller must supply at least 50 readable bytes, since the trimming starts from the last of
// them. A zero byte before the last visible character is kept.
std::string review_line_text(const uint8_t* raw_line) {
    // "Good" followed by 46 spaces ends at 4; a line of only zeros and spaces ends at 0 and gives
    // an empty string.
    size_t end = ShownReviewBytes;
    while (end > 0 && (raw_line[end - 1] == 0 || raw_line[end - 1] == ' ')) --end;
    return std::string(reinterpret_cast<const char*>(raw_line), end);
}
