// SPDX-License-Identifier: MIT
// The detail page of a release: its facts, its score, its review and the
// review's credits, as colour-coded lines of the page document.
#include <string>

#include "pages/pages.h"
#include "releases/release_facts.h"
#include "releases/releases.h"
#include "shell/files.h"
#include "shell/state.h"

namespace {

constexpr uint8_t ReviewBufferLines = 105;
constexpr uint8_t FixedPageLines = 21;
// The review lines that fit the page with the lines around them.
constexpr uint8_t MaxPageReviewLines = PageLineCapacity - FixedPageLines;

uint8_t ReviewBuffer[ReviewBufferLines][ReviewLineSize];

void set_line(uint8_t line, const std::string& text) { PageBuffer.lines[line].assign(text); }

void set_facts(const ReleaseRecord& record) {
    std::string_view group_tags[GroupCount + 1];
    for (int g = 0; g <= GroupCount; ++g) group_tags[g] = GroupTable[g].tag;
    std::string facts[ReleaseFactLines + 1];
    compose_release_facts(record, group_tags, facts);
    for (uint8_t line = 1; line <= ReleaseFactLines; ++line) set_line(line, facts[line]);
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

void build_release_page(uint8_t release_number) {
    read_release(release_number);
    set_facts(CurrentRelease);
    uint8_t review_lines = read_review(CurrentRelease);
    set_line(18, "");
    for (uint8_t i = 1; i <= review_lines; ++i) set_line(18 + i, review_line_text(ReviewBuffer[i - 1]));
    set_line(19 + review_lines, "");
    set_line(20 + review_lines, review_time_line(CurrentRelease));
    set_line(21 + review_lines, reviewer_line(CurrentRelease));
    PageBuffer.line_count = FixedPageLines + review_lines;
}
