// SPDX-License-Identifier: MIT
// The next issue from this one: a copy of the issue folder with its number,
// its date, the archive name that follows from them and the closing lines
// set, and each group's figures of this issue moved into its earlier ones.
#include "tools/lib/new_issue.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "codecs/cp437.h"
#include "releases/release_score.h"
#include "tools/lib/issue_builder.h"

namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool write_all(const fs::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) error = path.string() + ": cannot be written";
    return static_cast<bool>(out);
}

// The shortest text that reads back as exactly `value`.
std::string exact(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// A date shaded as the closing lines shade their words: a word's first
// character dark grey, the next two light grey, the rest white.
std::string shaded(const std::string& date) {
    std::string line;
    size_t in_word = 0;
    char shade = 0;
    for (char c : date) {
        in_word = c == ' ' ? 0 : in_word + 1;
        const char wanted = in_word == 1 ? '8' : in_word == 2 || in_word == 3 ? '7' : 'F';
        if (c != ' ' && wanted != shade) {
            line += std::string("{") + wanted + "}";
            shade = wanted;
        }
        line += c == '{' ? std::string("{{") : std::string(1, c);
    }
    return line;
}

// The value of one `key: value` line of issue.txt replaced, the rest as it is.
std::string with_value(const std::string& text, const std::string& key, const std::string& value) {
    std::istringstream lines(text);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line.compare(start, key.size() + 1, key + ":") == 0)
            line = key + ": " + value;
        out += line + "\n";
    }
    return out;
}

std::string value_of(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size() + 1, key + ":") != 0) continue;
        std::string value = line.substr(start + key.size() + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        return value;
    }
    return {};
}

// The first closing line ends in "#" and the number, perhaps behind a
// colour code: the digits at its end are the number.
std::string renumbered(const std::string& line, int number) {
    size_t end = line.size();
    size_t digits = end;
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(line[digits - 1]))) --digits;
    return line.substr(0, digits) + std::to_string(number);
}

// groups.txt with each group's figures of this issue added to its earlier
// ones, comments and spacing kept.
std::string rolled_groups(const std::string& text, const IssueReleases& releases) {
    int64_t meggage[12] = {};
    double score[12] = {};
    for (const ReleaseRecord& record : releases.records) {
        if (record.group < 1 || record.group > 11) continue;
        meggage[record.group] += record.zip_size;
        score[record.group] += compute_release_score(record);
    }
    std::istringstream lines(text);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
        const size_t hash = line.find('#');
        int group = 0;
        if (fields.size() == 5 && hash == std::string::npos) group = std::atoi(fields[0].c_str());
        if (group >= 1 && group <= 11) {
            const int64_t earlier_meggage = std::atoll(fields[3].c_str()) + meggage[group];
            const double earlier_score = std::strtod(fields[4].c_str(), nullptr) + score[group];
            line = fields[0] + "|" + fields[1] + "|" + fields[2] + "| " + std::to_string(earlier_meggage) + " | " +
                   exact(earlier_score);
        }
        out += line + "\n";
    }
    return out;
}

// issue.txt with the new number, date and archive, the title's number and
// the closing lines made over to match.
std::string renumbered_identity(std::string text, int old_number, int number, const std::string& date,
                                const std::string& archive) {
    text = with_value(text, "number", std::to_string(number));
    text = with_value(text, "date", date);
    if (!archive.empty()) text = with_value(text, "archive", archive);
    text = with_value(text, "closing1", renumbered(value_of(text, "closing1"), number));
    text = with_value(text, "closing2", shaded(date));
    const std::string old_mark = "#" + std::to_string(old_number), new_mark = "#" + std::to_string(number);
    std::string title = value_of(text, "title");
    const size_t mark = title.rfind(old_mark);
    if (mark != std::string::npos) title.replace(mark, old_mark.size(), new_mark);
    return with_value(text, "title", title);
}

// What the copy cannot know, and every line of the copied texts that names
// the earlier archive.
void list_what_is_left(const std::string& to, const IssueIdentity& identity, const IssueReleases& releases,
                       bool date_given, bool archive_named, std::vector<std::string>& still_to_do) {
    const fs::path issue_txt = fs::path(to) / "issue.txt";
    if (!date_given) still_to_do.push_back(issue_txt.string() + ": the date is still the earlier issue's");
    if (!archive_named)
        still_to_do.push_back(issue_txt.string() + ": the archive is still " + identity.archive + "; name this one's");
    still_to_do.push_back((fs::path(to) / "groups.txt").string() + ": the earlier figures now hold issue " +
                          std::to_string(identity.number) + "'s releases; the groups and their comments are yours");
    still_to_do.push_back(to + "/releases: the " + std::to_string(releases.records.size()) +
                          " releases are the earlier issue's: replace them with this issue's");
    still_to_do.push_back(to + "/shots: the shots are the earlier issue's");
    still_to_do.push_back(to + "/articles, menus.txt, ticker.txt: the texts are the earlier issue's");
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(to, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt" || entry.path() == issue_txt) continue;
        std::istringstream lines(read_all(entry.path()));
        size_t n = 0;
        for (std::string line; std::getline(lines, line);) {
            ++n;
            if (line.find(identity.archive) != std::string::npos)
                still_to_do.push_back(entry.path().string() + ":" + std::to_string(n) + ": names " + identity.archive);
        }
    }
    still_to_do.push_back("tools/art: run title_picture.py, startup_logo.py and scroller_strip.py with " + to +
                          " for the new number's lettering");
}

}  // namespace

bool make_next_issue(const std::string& from, const std::string& to, const NextIssueChoices& choices,
                     std::vector<std::string>& still_to_do, std::string& error) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        error = to + ": is there already; the next issue is made in a new folder";
        return false;
    }
    IssueIdentity identity;
    if (!read_identity_file(from + "/issue.txt", identity, error)) return false;
    IssueReleases releases;
    if (!read_release_sources(from, releases, error)) return false;

    const int number = choices.number ? choices.number : identity.number + 1;
    if (number < 1 || number > MaxIssueNumber) {
        error = "the issue number " + std::to_string(number) + " is not 1.." + std::to_string(MaxIssueNumber);
        return false;
    }
    std::string date = cp437_to_utf8(identity.date);
    if (!choices.date.empty()) date = choices.date;
    std::string archive = archive_name_for(identity.archive, number, date);

    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        error = to + ": cannot be made (" + ec.message() + ")";
        return false;
    }
    const fs::path issue_txt = fs::path(to) / "issue.txt";
    const fs::path groups_txt = fs::path(to) / "groups.txt";
    if (!write_all(issue_txt, renumbered_identity(read_all(issue_txt), identity.number, number, date, archive),
                   error) ||
        !write_all(groups_txt, rolled_groups(read_all(groups_txt), releases), error))
        return false;
    list_what_is_left(to, identity, releases, !choices.date.empty(), !archive.empty(), still_to_do);
    return true;
}
