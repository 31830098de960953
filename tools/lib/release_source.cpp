// SPDX-License-Identifier: MIT
#include "tools/lib/release_source.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "display/colour_codes.h"
#include "tools/lib/source_file.h"
#include "tools/lib/text_source.h"

namespace {

// Turns the text sources of an issue folder into release records, one block of review text and a
// table of twelve groups. read_release_sources drives it: groups.txt first, then each release file
// in name order, then the checks that need them all together. A release's 'key: value' lines are
// stored through the FieldRules table, and its review is appended to a byte vector that all
// releases share, where the record finds it by line number. Each step returns false with one
// message, and a release file that fails takes its review lines back out of the shared text.
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr double EarlierScoreLimit = 1e7;

// Expects a line number counted from 1, so callers pass their index plus 1: index 11 gives
// "PATH:12: ".
std::string where(const std::string& path, size_t line) { return path + ":" + std::to_string(line) + ": "; }

bool read_source_lines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::string text;
    if (!read_source_file(path, text, error)) return false;
    lines = split_source_lines(text);
    return true;
}

// Strips spaces and tabs only; text with nothing else in it comes back empty.
std::string trim(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The source's text to the bytes the magazine draws. Control characters and
// the two characters whose CP437 bytes are the colour and font code bytes
// would turn into codes nobody wrote, so they are refused.
bool source_text_to_bytes(const std::string& utf8, std::string& bytes, std::string& error) {
    // Read as unsigned, so that the bytes of UTF-8 characters, 0x80 and up, do not turn negative
    // and look like control characters. A tab inside the text is refused as well.
    for (unsigned char c : utf8) {
        if (c < 0x20 || c == 0x7F) {
            error = "control character " + std::to_string(c) + " in text";
            return false;
        }
    }
    // Has to look at the source before conversion: afterwards these characters could not be told
    // from codes that were properly written with braces.
    if (utf8.find("\xC2\xB7") != std::string::npos || utf8.find("\xE2\x88\x9A") != std::string::npos) {
        error = "the characters \xC2\xB7 and \xE2\x88\x9A are the code bytes; write {n} or {fn}";
        return false;
    }
    return text_source_to_bytes(utf8, bytes, error);
}

// Takes converted bytes, not source text. Codes written with braces pass source_text_to_bytes, so
// places that allow none, the group tags and names, need this second check.
bool has_code_bytes(std::string_view bytes) {
    return bytes.find(static_cast<char>(ColourCode)) != std::string_view::npos ||
           bytes.find(static_cast<char>(FontCode)) != std::string_view::npos;
}

// The whole text must be one number: "12x", "+5" and " 5" all fail, as does a value beyond 64
// bits. `value` may have been changed even when the result is false, as "12x" leaves 12 in it.
bool parse_integer(const std::string& text, int64_t& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last;
}

bool parse_real(const std::string& text, double& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    // from_chars also accepts "inf" and "nan", which the last test turns away.
    return ec == std::errc() && end == last && std::isfinite(value);
}

// ---- the keys of a release file ---------------------------------------

template <class T> struct Capacity;
// Takes a text field's limit from its type, so the limit in FieldRules follows when the field is
// resized. A field of another type in TEXT_FIELD does not compile.
template <std::size_t N> struct Capacity<ShortString<N>> { static constexpr std::size_t value = N; };

// Just one of the two setters is set, and set_field tells text from number by `set_text`. The
// setters check nothing themselves, so they may be called only after the rule's limits have been
// applied.
struct FieldRule {
    const char* key;
    std::size_t max_bytes;  // text fields; 0 for numbers
    int64_t low, high;      // number fields
    void (*set_text)(ReleaseRecord&, const std::string&);
    void (*set_number)(ReleaseRecord&, int64_t);
};

#define TEXT_FIELD(key, field)                                                         \
    FieldRule {                                                                        \
        key, Capacity<decltype(ReleaseRecord::field)>::value, 0, 0,                    \
            [](ReleaseRecord& r, const std::string& s) { r.field.assign(s); }, nullptr \
    }
// The cast to the field's type cuts silently, so `low` and `high` must lie within what that type
// can hold.
#define NUMBER_FIELD(key, field, low, high)                                                               \
    FieldRule {                                                                                           \
        key, 0, low, high, nullptr,                                                                       \
            [](ReleaseRecord& r, int64_t v) { r.field = static_cast<decltype(ReleaseRecord::field)>(v); } \
    }

// The one list of keys a release file may use, apart from 'review'. A key that is left out keeps
// the zero or empty value set at the start of read_release_file; if leaving it out should be an
// error, it must also go into the list of required keys there.
const FieldRule FieldRules[] = {
    TEXT_FIELD("name", name),
    TEXT_FIELD("file_name", file_name),
    NUMBER_FIELD("disks", disk_count, 0, 255),
    NUMBER_FIELD("group", group, 0, 11),
    TEXT_FIELD("group_text", group_text),
    TEXT_FIELD("distributor", distributor),
    TEXT_FIELD("date", date),
    NUMBER_FIELD("installed_size", installed_size, 0, Int32Max),
    NUMBER_FIELD("zip_size", zip_size, 0, Int32Max),
    NUMBER_FIELD("platform", platform, 0, 65535),
    NUMBER_FIELD("mbits", mbits, 0, 255),
    TEXT_FIELD("format", format),
    NUMBER_FIELD("game_type", game_type, 0, 17),
    TEXT_FIELD("game_type_text", game_type_text),
    TEXT_FIELD("sound", sound),
    TEXT_FIELD("video", video),
    TEXT_FIELD("install_note_1", install_note_1),
    TEXT_FIELD("install_note_2", install_note_2),
    TEXT_FIELD("review_time", review_time),
    TEXT_FIELD("docs", docs),
    TEXT_FIELD("cheats", cheats),
    TEXT_FIELD("reviewer", reviewer),
    NUMBER_FIELD("playability", playability, 0, 10),
    NUMBER_FIELD("graphics", graphics, 0, 10),
    NUMBER_FIELD("originality", originality, 0, 10),
    NUMBER_FIELD("sound_score", sound_score, 0, 10),
    NUMBER_FIELD("bonus", bonus, 0, 255),
    NUMBER_FIELD("penalty", penalty, 0, 255),
    NUMBER_FIELD("first_shot", first_shot, 0, 255),
    NUMBER_FIELD("shot_count", shot_count, 0, 255),
};

#undef TEXT_FIELD
#undef NUMBER_FIELD

// Keys match exactly, including case. The result points into the constant table, and null means
// the key is unknown.
const FieldRule* find_rule(const std::string& key) {
    for (const FieldRule& rule : FieldRules)
        if (key == rule.key) return &rule;
    return nullptr;
}

// Sets `error` on every failure. read_release_fields ignores the result and goes by the message
// alone, so a new way to fail must write one too.
bool set_field(const FieldRule& rule, const std::string& value, ReleaseRecord& record, std::string& error) {
    if (rule.set_text) {
        std::string bytes;
        if (!source_text_to_bytes(value, bytes, error)) return false;
        // Measured after conversion, since the converted bytes are what the record stores.
        if (bytes.size() > rule.max_bytes) {
            error = std::string(rule.key) + " is " + std::to_string(bytes.size()) + " bytes, at most " +
                    std::to_string(rule.max_bytes) + " fit";
            return false;
        }
        rule.set_text(record, bytes);
        return true;
    }
    int64_t number = 0;
    if (!parse_integer(value, number)) {
        error = std::string(rule.key) + " is not a whole number: '" + value + "'";
        return false;
    }
    // Checked before the setter narrows the number: 256 disks are refused here and never reach the
    // cast.
    if (number < rule.low || number > rule.high) {
        error = std::string(rule.key) + " " + std::to_string(number) + " is out of range " + std::to_string(rule.low) +
                ".." + std::to_string(rule.high);
        return false;
    }
    rule.set_number(record, number);
    return true;
}

// A review line as the reader sees it: only its first 50 bytes are drawn,
// so text reaching further would be lost.
bool append_review_line(const std::string& source, std::vector<uint8_t>& review_text, std::string& error) {
    std::string bytes;
    if (!source_text_to_bytes(source, bytes, error)) return false;
    if (bytes.size() > ReviewLineSize) {
        error = "review line is " + std::to_string(bytes.size()) + " bytes, at most " + std::to_string(ReviewLineSize) +
                " fit";
        return false;
    }
    // Three limits apply in turn: the bytes that can be stored, the characters that can be seen,
    // and below, how far the text reaches with its codes counted in.
    if (visible_length(bytes) > MaxReviewVisible) {
        error = "review line has " + std::to_string(visible_length(bytes)) + " characters, at most " +
                std::to_string(MaxReviewVisible) + " are shown";
        return false;
    }
    // Trailing spaces may run past the limit, as nothing is lost with them. With a limit of 50, 48
    // characters plus 3 bytes of codes end at index 50, so the line is refused as reaching byte
    // 51.
    size_t shown_end = bytes.find_last_not_of(' ');
    if (shown_end != std::string::npos && shown_end >= MaxReviewVisible) {
        error = "review line text reaches byte " + std::to_string(shown_end + 1) + " with its codes; only the first " +
                std::to_string(MaxReviewVisible) + " bytes are shown";
        return false;
    }
    size_t start = review_text.size();
    // Each line takes exactly ReviewLineSize bytes, padded with zeros, so line n starts at n *
    // ReviewLineSize. The line counts in append_review and the rollbacks depend on this.
    review_text.resize(start + ReviewLineSize, 0);
    std::memcpy(review_text.data() + start, bytes.data(), bytes.size());
    return true;
}

// The 'key: value' lines before 'review:', each key once and each value
// by its field's rule; `review_start` is the line after 'review:' (0 when
// there is none).
bool read_release_fields(const std::string& path, const std::vector<std::string>& lines, ReleaseRecord& record,
                         std::vector<std::string>& seen, size_t& review_start, std::string& error) {
    review_start = 0;
    // Stops as soon as 'review:' is found, so '#' and ':' have no special meaning in the review
    // itself.
    for (size_t i = 0; i < lines.size() && review_start == 0; ++i) {
        std::string line = trim(lines[i]);
        // Only a line that starts with '#' is a comment; further along, the '#' belongs to the
        // value.
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first colon, so a value may hold more of them: "name: A: B" gives the
        // value "A: B".
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            error = where(path, i + 1) + "expected 'key: value', found '" + line + "'";
            return false;
        }
        std::string key = trim(std::string_view(line).substr(0, colon));
        std::string value = trim(std::string_view(line).substr(colon + 1));
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            error = where(path, i + 1) + "key '" + key + "' given twice";
            return false;
        }
        // Also tells read_release_file which required keys were written, which a stored 0 could
        // not show.
        seen.push_back(key);
        std::string message;
        if (key == "review") {
            if (!value.empty()) message = "the review starts on the line after 'review:'";
            // `i` counts from 0, so this is the index of the first review line, and it can never
            // be 0 by itself.
            review_start = i + 1;
        } else if (key == "first_review_line" || key == "review_line_count") {
            message = key + " is counted by the builder, not written";
        } else if (const FieldRule* rule = find_rule(key); !rule) {
            message = "unknown key '" + key + "'";
        } else {
            set_field(*rule, value, record, message);
        }
        if (!message.empty()) {
            error = where(path, i + 1) + message;
            return false;
        }
    }
    return true;
}

// What a release needs besides its fields' own rules: a review, a name,
// and its shots within the archive's numbers.
bool check_release_whole(const std::string& path, const ReleaseRecord& record, size_t review_start,
                         std::string& error) {
    if (review_start == 0) {
        error = path + ": no 'review:' line";
        return false;
    }
    if (record.name.empty()) {
        error = path + ": the release has no name";
        return false;
    }
    // With no shots, any `first_shot` passes. Otherwise the last shot must be at most 255: 250
    // with 6 shots ends at 255 and passes, with 7 it ends at 256 and is refused.
    if (record.shot_count > 0 && (record.first_shot == 0 || record.first_shot + record.shot_count - 1 > 255)) {
        error = path + ": shots " + std::to_string(record.first_shot) + ".." +
                std::to_string(record.first_shot + record.shot_count - 1) + " are not within 1..255";
        return false;
    }
    return true;
}

// The review's lines from `review_start` on, appended to the review text;
// the text stays as it was when one cannot be.
bool append_review(const std::string& path, const std::vector<std::string>& lines, size_t review_start,
                   std::vector<uint8_t>& review_text, std::string& error) {
    // `review_start` must not be 0 here, or the field lines would be counted as review;
    // check_release_whole runs first for that reason. A review without lines gives 0 and is
    // accepted.
    size_t review_lines = lines.size() - review_start;
    if (review_lines > static_cast<size_t>(MaxReviewLines)) {
        error = path + ": the review has " + std::to_string(review_lines) + " lines, at most " +
                std::to_string(MaxReviewLines);
        return false;
    }
    size_t first_line = review_text.size() / ReviewLineSize;
    // The record keeps its first line as a 32-bit number, so the shared text may not grow past
    // what that can count.
    if (first_line + review_lines > static_cast<size_t>(Int32Max)) {
        error = path + ": the review text is too long";
        return false;
    }
    for (size_t i = review_start; i < lines.size(); ++i) {
        std::string message;
        if (!append_review_line(lines[i], review_text, message)) {
            // Also removes the lines of this review that had already been added, leaving the text
            // of earlier releases as it was.
            review_text.resize(first_line * ReviewLineSize);
            error = where(path, i + 1) + message;
            return false;
        }
    }
    return true;
}

}  // namespace

bool read_release_file(const std::string& path, ReleaseRecord& record, std::vector<uint8_t>& review_text,
                       std::string& error) {
    std::vector<std::string> lines;
    if (!read_source_lines(path, lines, error)) return false;
    // Clears the whole record, padding included, so nothing from an earlier use remains in keys
    // that the file leaves out.
    std::memset(static_cast<void*>(&record), 0, sizeof record);

    std::vector<std::string> seen;
    size_t review_start = 0;
    if (!read_release_fields(path, lines, record, seen, review_start, error) ||
        !check_release_whole(path, record, review_start, error))
        return false;
    // Taken before the review is appended: it is both the release's first line and the point to
    // cut back to.
    const size_t first_line = review_text.size() / ReviewLineSize;
    if (!append_review(path, lines, review_start, review_text, error)) return false;
    // The group, the game type, the scores and the shots decide where the
    // release is listed, how it ranks and what it shows; one left out would
    // silently count as 0.
    for (const char* key : {"group", "playability", "graphics", "originality", "sound_score", "bonus", "penalty",
                            "game_type", "first_shot", "shot_count"}) {
        if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
            // The review is already in the shared text at this point, so this failure has to take
            // it out as well.
            review_text.resize(first_line * ReviewLineSize);
            error = path + ": no '" + key + ":' line (write it, with 0 where there is none)";
            return false;
        }
    }
    // Both casts fit because append_review has bounded the numbers; raising MaxReviewLines beyond
    // 255 would break the second one.
    record.first_review_line = static_cast<int32_t>(first_line);
    record.review_line_count = static_cast<uint8_t>(lines.size() - review_start);
    return true;
}

namespace {

// The fields of a groups.txt line between its bars, trimmed.
std::vector<std::string> bar_fields(const std::string& line) {
    // Empty fields are kept, so a line with n bars always gives n + 1 fields: "1 | A || 5 | 2"
    // gives five, the third of them empty.
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t bar = line.find('|', start);
        fields.push_back(
            trim(std::string_view(line).substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

// A group's tag or name: source text of 1..35 bytes without codes.
bool read_group_text(const std::string& at, const char* label, const std::string& field, std::string& target,
                     std::string& error) {
    std::string message;
    // Each branch that finds a fault writes its message and falls through to the false at the end;
    // only the last else succeeds. The tag's own limit comes before the general 35, so a tag that
    // breaks both is told the tighter one.
    if (!source_text_to_bytes(field, target, message)) error = at + label + ": " + message;
    else if (target.empty()) error = at + "the " + label + " is empty";
    else if (has_code_bytes(target)) error = at + "the " + label + " holds a colour or font code";
    else if (std::string_view(label) == "tag" && target.size() > MaxGroupTag)
        error = at + "the tag '" + field + "' has " + std::to_string(target.size()) +
                " characters; the release lists show at most " + std::to_string(MaxGroupTag) + ": cut " +
                std::to_string(target.size() - MaxGroupTag);
    else if (target.size() > 35)
        error = at + "the " + label + " is " + std::to_string(target.size()) + " bytes, at most 35 fit";
    else return true;
    return false;
}

// One group's line: its number, tag, name and earlier figures.
bool read_group_line(const std::string& at, const std::string& line, GroupRow groups[12], bool present[12],
                     std::string& error) {
    const std::vector<std::string> fields = bar_fields(line);
    // A bar inside a name would add a sixth field, so such a line ends here too.
    if (fields.size() != 5) {
        error = at + "expected 'number | tag | name | earlier_meggage | earlier_score', found " +
                std::to_string(fields.size()) + " fields";
        return false;
    }
    int64_t number = 0;
    // Group 0 cannot be written in the file; read_groups_file fills it in. The range also keeps
    // the number inside the twelve places of both arrays.
    if (!parse_integer(fields[0], number) || number < 1 || number > 11) {
        error = at + "group number '" + fields[0] + "' is not 1..11";
        return false;
    }
    if (present[number]) {
        error = at + "group " + std::to_string(number) + " given twice";
        return false;
    }
    // Built apart and copied into the table only when all five fields are good, so a refused line
    // leaves the table as it was.
    GroupRow row;
    if (!read_group_text(at, "tag", fields[1], row.tag, error) ||
        !read_group_text(at, "name", fields[2], row.name, error))
        return false;
    int64_t meggage = 0;
    if (!parse_integer(fields[3], meggage) || meggage < 0 || meggage > Int32Max) {
        error = at + "earlier_meggage '" + fields[3] + "' is not a whole number 0.." + std::to_string(Int32Max);
        return false;
    }
    double score = 0;
    // The score may be negative, as only its size is limited: -9999999.5 passes, 10000000 does
    // not.
    if (!parse_real(fields[4], score) || std::fabs(score) >= EarlierScoreLimit) {
        error = at + "earlier_score '" + fields[4] + "' is not a number below 10000000 in size";
        return false;
    }
    row.earlier_meggage = static_cast<int32_t>(meggage);
    row.earlier_score = score;
    groups[number] = row;
    present[number] = true;
    return true;
}

}  // namespace

bool read_groups_file(const std::string& path, GroupRow groups[12], std::string& error) {
    std::vector<std::string> lines;
    if (!read_source_lines(path, lines, error)) return false;
    // Cleared first, so a table that is used again keeps nothing from an earlier issue.
    for (int g = 0; g < 12; ++g) groups[g] = GroupRow{};
    groups[0].tag = "OTHER";
    groups[0].name = "Other";

    bool present[12] = {};
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Here '#' starts a comment anywhere in the line, unlike in a release file, so a tag or
        // name cannot contain one.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        if (trim(line).empty()) continue;
        if (!read_group_line(where(path, i + 1), line, groups, present, error)) return false;
    }
    // Groups may come in any order, but all eleven must be there, as the table has no mark for an
    // unset row.
    for (int g = 1; g <= 11; ++g) {
        if (!present[g]) {
            error = path + ": group " + std::to_string(g) + " is missing";
            return false;
        }
    }
    return true;
}

namespace {

// The release sources of releases/, in the order of their names.
bool list_release_files(const std::filesystem::path& folder, std::vector<std::string>& files, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An issue without this folder is no error: the list stays empty.
    if (fs::is_directory(folder, ec)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
            // Whatever stands under a source's name is read as one, so a
            // folder or a loop of links there is named, not passed over.
            // TEMPLATE.txt documents the keys; it is no release.
            if (entry.path().extension() == ".txt" && entry.path().filename() != ReleaseTemplateName)
                files.push_back(entry.path().string());
        }
        if (ec) {
            error = folder.string() + ": cannot be listed: " + ec.message();
            return false;
        }
    }
    // A directory is listed in no fixed order; sorting makes the records and the shared review
    // text come out the same each time. Names compare character by character, so "10.txt" comes
    // before "9.txt".
    std::sort(files.begin(), files.end());
    if (files.size() > static_cast<size_t>(MaxReleaseRecords)) {
        error = folder.string() + ": " + std::to_string(files.size()) + " releases, at most " +
                std::to_string(MaxReleaseRecords) + " can be shown";
        return false;
    }
    return true;
}

// The cumulative meggage of each group and of all groups together are
// 32-bit sums on the statistics pages.
bool check_cumulative_meggage(const std::string& issue_dir, const IssueReleases& releases, std::string& error) {
    // Summed in 64 bits, so that a sum too large for 32 bits is seen and not wrapped.
    int64_t meggage[12] = {};
    // Releases of group 0 are left out of the sums, and the loop below starts at 1 to match.
    for (const ReleaseRecord& record : releases.records)
        if (record.group >= 1) meggage[record.group] += record.zip_size;
    int64_t all_groups = 0;
    for (int g = 1; g <= 11; ++g) {
        int64_t cumulative = releases.groups[g].earlier_meggage + meggage[g];
        all_groups += cumulative;
        // No figure is negative, so the running total only grows and the first group to push it
        // over can be named. Two groups of 1500000000 each fit alone, but together they make
        // 3000000000, above 2147483647, and the second is reported.
        if (cumulative > Int32Max || all_groups > Int32Max) {
            error = issue_dir + ": the cumulative meggage of the groups exceeds " + std::to_string(Int32Max) +
                    " bytes (at group " + std::to_string(g) + ")";
            return false;
        }
    }
    return true;
}

}  // namespace

bool read_release_sources(const std::string& issue_dir, IssueReleases& out, std::string& error) {
    // Emptied so that the same object can be filled again. After a failure it may hold the
    // releases read so far, so its contents count only when the result is true.
    out.records.clear();
    out.review_text.clear();
    out.files.clear();
    if (!read_groups_file(issue_dir + "/groups.txt", out.groups, error)) return false;
    std::vector<std::string> files;
    if (!list_release_files(std::filesystem::path(issue_dir) / "releases", files, error)) return false;
    for (const std::string& file : files) {
        ReleaseRecord record;
        if (!read_release_file(file, record, out.review_text, error)) return false;
        // The lists, the pages and Extract's file name tell releases apart
        // by their names.
        for (size_t k = 0; k < out.records.size(); ++k) {
            // Compares the converted names as stored, so two spellings in the sources that give
            // the same bytes also clash. Each release is compared with all before it, so the
            // message can name the earlier file.
            if (out.records[k].name.view() != record.name.view()) continue;
            error = file + ":" + std::to_string(line_of_key(file, "name")) + ": the name '" +
                    std::string(record.name.view()) + "' is the name of " + out.files[k] + " too (line " +
                    std::to_string(line_of_key(out.files[k], "name")) + "); each release has a name of its own";
            return false;
        }
        out.records.push_back(record);
        // Kept in step with `records`: the same index gives a release and the file it came from,
        // which the message above relies on.
        out.files.push_back(file);
    }
    // Comes last because it needs the earlier figures of the groups and the sizes of all releases.
    return check_cumulative_meggage(issue_dir, out, error);
}
