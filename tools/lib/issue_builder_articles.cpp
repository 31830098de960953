// SPDX-License-Identifier: MIT
// The article blocks: the page builder shows the L - 2 bytes after the count
// as lines of at most 50 characters.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tools/lib/issue_builder.h"
#include "tools/lib/source_lines.h"
#include "tools/lib/text_source.h"

namespace {

// Turns an article's text source into a block of bytes: read_article_block converts each typed
// line, or has expand_release_list put lines built from the release index in its place, then joins
// the lines and sets a count in front. The limits below are tested on each typed line, on the
// number of lines after expansion and on the joined text. The releases must be read beforehand, as
// an empty index makes a list vanish without an error.
constexpr size_t MaxArticleVisible = 50;    // characters of a line on screen
constexpr size_t MaxArticleLineBytes = 60;  // bytes of a page line, codes included
constexpr size_t MaxArticleLines = 125;     // lines of the page document
constexpr size_t MaxShownBytes = 5000;      // the page builder's work area

// Digits only, so a sign fails, and at most four, so atoi cannot overflow. Zero passes here and is
// turned away by the range test in expand_release_list.
bool parse_position(const std::string& word, int& value) {
    if (word.empty() || word.size() > 4) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    value = std::atoi(word.c_str());
    return true;
}

// "@@RELEASES FIRST LAST" to its lines; false with `error` for a bad range.
bool expand_release_list(const std::string& line, const IssueReleases& releases, std::vector<std::string>& lines,
                         std::string& error) {
    std::istringstream words(line);
    std::string keyword, first_word, last_word, extra;
    words >> keyword >> first_word >> last_word;
    int first = 0, last = 0;
    // A missing word stays empty and fails parse_position; `extra` catches a word too many.
    if (!parse_position(first_word, first) || !parse_position(last_word, last) || (words >> extra)) {
        error = "expected \"@@RELEASES FIRST LAST\" with two index positions";
        return false;
    }
    const int count = static_cast<int>(releases.records.size());
    if (count == 0) {
        // The release sources are not there yet: the list stays empty.
        return true;
    }
    // Positions count from 1: with 40 releases 1..40 passes, while 0..5, 7..3 and 40..41 fail.
    if (first < 1 || first > last || last > count) {
        error = "the range " + std::to_string(first) + ".." + std::to_string(last) +
                " is not within the index's releases 1.." + std::to_string(count);
        return false;
    }
    for (int position = first; position <= last; ++position)
        lines.push_back(release_list_line(position, releases.records[position - 1], releases.groups));
    return true;
}

}  // namespace

std::string release_list_line(int position, const ReleaseRecord& record, const GroupRow groups[12]) {
    // A group above 11 has no row and gets no tag; group 0 may carry its own text, which then
    // replaces the row's tag.
    std::string tag = record.group <= 11 ? groups[record.group].tag : std::string();
    if (record.group == 0 && record.group_text.length > 0) tag = std::string(record.group_text.view());
    char line[80];
    // A two-digit position gives at most 2 + 2 + 35 + 1 + 10 = 50 characters; the precisions cut a
    // longer name or tag.
    std::snprintf(line, sizeof line, "%2d. %-35.35s %.10s", position, std::string(record.name.view()).c_str(),
                  tag.c_str());
    std::string text = line;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool read_article_block(const std::string& path, const IssueReleases& releases, std::vector<uint8_t>& block,
                        std::string& error) {
    std::string source;
    if (!read_source_file(path, source, error)) return false;
    const bool closing_line_end = !source.empty() && source.back() == '\n';

    std::vector<std::string> lines;  // CP437, codes as bytes
    const std::vector<std::string> source_lines = split_source_lines(source);
    for (size_t n = 0; n < source_lines.size(); ++n) {
        const std::string& line = source_lines[n];
        if (line.rfind("@@RELEASES", 0) == 0) {
            if (!expand_release_list(line, releases, lines, error)) {
                error = at(path, n + 1) + error;
                return false;
            }
            continue;
        }
        std::string bytes;
        if (!text_source_to_bytes(line, bytes, error)) {
            error = at(path, n + 1) + error;
            return false;
        }
        // Codes take bytes but no place on screen, so a line of 50 shown characters has 10 bytes
        // left for them.
        if (visible_length(bytes) > MaxArticleVisible || bytes.size() > MaxArticleLineBytes) {
            error = at(path, n + 1) + "the line has " + std::to_string(visible_length(bytes)) + " characters (" +
                    std::to_string(bytes.size()) + " bytes); at most " + std::to_string(MaxArticleVisible) + " (" +
                    std::to_string(MaxArticleLineBytes) + " bytes) fit on a page line";
            return false;
        }
        lines.push_back(bytes);
    }
    if (lines.size() > MaxArticleLines) {
        error = path + ": " + std::to_string(lines.size()) + " lines; a page holds at most " +
                std::to_string(MaxArticleLines);
        return false;
    }

    std::string shown;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) shown += "\r\n";
        shown += lines[i];
    }
    // 125 lines of 50 characters make 6498 bytes with the line ends between them, so this limit
    // can strike where the line count passed.
    if (shown.size() > MaxShownBytes) {
        error = path + ": " + std::to_string(shown.size()) + " bytes of text; an article holds at most " +
                std::to_string(MaxShownBytes);
        return false;
    }
    // The count takes in its own two bytes but not a closing CR LF. Lines AB and C join to 5
    // bytes, so 7 is stored as 07 00, and a closing line end makes the whole block 9 bytes.
    const size_t count = shown.size() + 2;
    block.clear();
    block.push_back(static_cast<uint8_t>(count & 0xFF));
    block.push_back(static_cast<uint8_t>(count >> 8));
    block.insert(block.end(), shown.begin(), shown.end());
    if (closing_line_end) {
        block.push_back('\r');
        block.push_back('\n');
    }
    return true;
}
