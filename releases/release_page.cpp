// The detail page of a release: its facts, its score, its review and the
// review's credits, as colour-coded lines of the page document.
#include <string>

#include "pages/pages.h"
#include "releases/releases.h"
#include "shell/files.h"
#include "shell/state.h"

namespace {

constexpr uint8_t ReviewBufferLines = 105;
constexpr uint8_t ShownReviewBytes = 50;
constexpr uint8_t FixedPageLines = 21;
// The review lines that fit the page with the lines around them.
constexpr uint8_t MaxPageReviewLines = PageLineCapacity - FixedPageLines;

uint8_t ReviewBuffer[ReviewBufferLines][ReviewLineSize];

const std::string LabelColour = "\xFA" "1";
const std::string ValueColour = "\xFA" "4";

void set_line(uint8_t line, const std::string& text) { PageBuffer.lines[line].assign(text); }

void set_fact(uint8_t line, const char* label, std::string_view value) {
    set_line(line, LabelColour + label + ValueColour + std::string(value));
}

std::string_view game_type_text(const ReleaseRecord& record) {
    if (record.game_type >= 1 && record.game_type <= 17) return GameTypeTable[record.game_type];
    return record.game_type_text.view();
}

std::string_view group_text(const ReleaseRecord& record) {
    if (record.group >= 1 && record.group <= 11) return GroupTable[record.group].tag;
    return record.group_text.view();
}

void set_facts(const ReleaseRecord& r) {
    set_line(1, LabelColour + "Game Name:" + ValueColour + "\xFB" "2" + std::string(r.name.view()));
    set_line(2, "");
    set_fact(3, "Game Type        :", game_type_text(r));
    set_fact(4, "File Name        :", r.file_name.view());
    set_fact(5, "Group            :", group_text(r));
    set_fact(6, "Date/Dist.       :", std::string(r.date.view()) + "/" + std::string(r.distributor.view()));
    if (r.platform == 0) {
        set_fact(7, "Installed Size   :", format_with_commas(r.installed_size) + " bytes");
        set_fact(8, "Zip Size         :", format_with_commas(r.zip_size) + " bytes");
    } else {
        set_fact(7, "Format           :", r.format.view());
        set_fact(8, "MBits            :", format_with_commas(r.mbits) + " Mbits");
    }
    set_fact(9, "Number of Disks  :", format_integer(r.disk_count));
    set_fact(10, "Installation Note:", r.install_note_1.view());
    set_line(11, std::string(20, ' ') + std::string(r.install_note_2.view()));
    set_fact(12, "Sound     :", r.sound.view());
    set_fact(13, "Video     :", r.video.view());
    set_fact(14, "Docs      :", r.docs.view());
    set_fact(15, "Cheats    :", r.cheats.view());
    set_fact(16, "Game Score:", format_score(release_score(r)));
    set_line(17, "  " + LabelColour + "[Bonus  :" + ValueColour + format_integer(r.bonus) + "   " + LabelColour + "Penalty:" +
                     ValueColour + format_integer(r.penalty) + LabelColour + "]");
}

void read_release(uint8_t release_number) {
    DosFile index;
    must(file_open_read(index, ReleaseIndexFileName, ReleaseRecordSize));
    must(file_seek(index, release_number));
    must(file_read(index, &CurrentRelease, 1));
    must(file_close(index));
}

// A review longer than the page can hold is cut to the lines that fit.
uint8_t read_review(const ReleaseRecord& record) {
    uint8_t count = record.review_line_count;
    if (count > MaxPageReviewLines) count = MaxPageReviewLines;
    DosFile text;
    must(file_open_read(text, ReviewTextFileName, ReviewLineSize));
    must(file_seek(text, static_cast<uint32_t>(record.first_review_line)));
    if (count > 0) must(file_read(text, ReviewBuffer, count));
    must(file_close(text));
    return count;
}

}  // namespace

std::string review_line_text(const uint8_t* raw_line) {
    size_t end = ShownReviewBytes;
    while (end > 0 && (raw_line[end - 1] == 0 || raw_line[end - 1] == ' ')) --end;
    return std::string(reinterpret_cast<const char*>(raw_line), end);
}

void build_release_page(uint8_t release_number) {
    read_release(release_number);
    set_facts(CurrentRelease);
    uint8_t review_lines = read_review(CurrentRelease);
    set_line(18, "");
    for (uint8_t i = 1; i <= review_lines; ++i) set_line(18 + i, review_line_text(ReviewBuffer[i - 1]));
    set_line(19 + review_lines, "");
    set_line(20 + review_lines, LabelColour + "Review Time: " + ValueColour + std::string(CurrentRelease.review_time.view()));
    set_line(21 + review_lines, LabelColour + "Reviewed By: " + ValueColour + std::string(CurrentRelease.reviewer.view()));
    PageBuffer.line_count = FixedPageLines + review_lines;
}
