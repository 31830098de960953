// SPDX-License-Identifier: MIT
// The issue's identity: issue.txt, "key: value" lines. The
// closing lines are written with the text page's colour codes: {0}..{F} a
// foreground colour, {b0}..{b7} a background colour, {{ a brace.
#include <cctype>
#include <map>
#include <regex>

#include "display/colour_codes.h"
#include "codecs/cp437.h"
#include "tools/lib/issue_builder.h"
#include "tools/lib/source_lines.h"
#include "tools/lib/text_source.h"

namespace {

// Turns the "key: value" source into an IssueIdentity and refuses one that contradicts itself.
// read_identity_file splits a line at its first colon, turns away unknown and repeated keys and
// hands the value to read_value, which checks and stores it. Closing lines are stored as CP437
// bytes mixed with two-byte colour codes; closing_line_text takes the codes out again for
// measuring and comparing. The checks between values come last, once all the keys in this list
// have been seen. archive_name_for stands apart and derives a file name from an earlier one.
const char* const IdentityKeys[] = {"number", "date", "title", "archive", "closing1", "closing2", "closing3"};

// The loop variable is unsigned so that bytes from 0x80 up pass; as signed chars they would
// compare below 0x20 and be refused. That also lets UTF-8 text through, which the title relies on.
bool plain_text(const std::string& bytes, std::string& error) {
    for (unsigned char c : bytes) {
        if (c < 0x20 || c == 0x7F) {
            error = "control character " + std::to_string(c) + " in the text";
            return false;
        }
    }
    return true;
}

// A run of characters for the text page: the two code bytes stand for
// characters too (∙ and ■), which the page writes when the code is doubled.
bool append_text_run(const std::string& utf8, std::string& bytes, std::string& error) {
    std::string converted;
    if (!utf8_to_cp437(utf8, converted, error) || !plain_text(converted, error)) return false;
    for (char c : converted) {
        bytes += c;
        if (static_cast<uint8_t>(c) == ForegroundCode || static_cast<uint8_t>(c) == BackgroundCode) bytes += c;
    }
    return true;
}

bool closing_line_bytes(const std::string& utf8, std::string& bytes, std::string& error) {
    bytes.clear();
    auto add_run = [&](const std::string& run) { return append_text_run(run, bytes, error); };
    auto add_code = [&](std::string_view code) {
        const bool foreground = code.size() == 1 && std::isxdigit(static_cast<unsigned char>(code[0])) &&
                                !std::islower(static_cast<unsigned char>(code[0]));
        const bool background = code.size() == 2 && code[0] == 'b' && code[1] >= '0' && code[1] <= '7';
        if (!foreground && !background) {
            error = "unknown code {" + std::string(code) + "}; a closing line takes {0}..{F} and {b0}..{b7}";
            return false;
        }
        bytes += static_cast<char>(foreground ? ForegroundCode : BackgroundCode);
        // The digit goes in as its character, not its value: {b3} becomes BackgroundCode followed
        // by '3', {A} becomes ForegroundCode followed by 'A'.
        bytes += code.back();
        return true;
    };
    return walk_braced_codes(utf8, add_run, add_code, error);
}

bool valid_archive_name(const std::string& name) {
    static const std::regex EightThree("[A-Z0-9_-]{1,8}\\.[A-Z0-9_-]{1,3}");
    return std::regex_match(name, EightThree);
}

// The checks of one value; false with `error` saying what is wrong and how
// to mend it.
bool read_value(const std::string& key, const std::string& value, IssueIdentity& identity, std::string& error) {
    if (key == "number") {
        // The length and digit tests run before stoi, which would throw on empty or non-numeric
        // text. "07" gives 7; "0" and "00" fail the last test.
        if (value.empty() || value.size() > 2 || !std::all_of(value.begin(), value.end(), ::isdigit) ||
            std::stoi(value) < 1) {
            error = "\"number\" is \"" + value + "\"; it takes 1 to " + std::to_string(MaxIssueNumber);
            return false;
        }
        identity.number = std::stoi(value);
        return true;
    }
    if (key == "date") {
        std::string bytes;
        if (!utf8_to_cp437(value, bytes, error) || !plain_text(bytes, error)) return false;
        // Measured after conversion, where one byte is one character; counted in UTF-8, an
        // accented letter would take two.
        if (bytes.empty() || bytes.size() > MaxClosingLineVisible) {
            error = "\"date\" has " + std::to_string(bytes.size()) + " characters; it takes 1 to " +
                    std::to_string(MaxClosingLineVisible);
            return false;
        }
        identity.date = bytes;
        return true;
    }
    if (key == "title") {
        // The title stays in UTF-8 as it was read, so its limit counts bytes, not characters.
        if (!plain_text(value, error)) return false;
        if (value.empty() || value.size() > MaxIssueTitle) {
            error = "\"title\" has " + std::to_string(value.size()) + " bytes; it takes 1 to " +
                    std::to_string(MaxIssueTitle);
            return false;
        }
        identity.title = value;
        return true;
    }
    if (key == "archive") {
        if (!valid_archive_name(value)) {
            error = "\"archive\" is \"" + value +
                    "\"; it takes a DOS file name: 1 to 8 upper-case letters, digits, '-' or '_', a point and "
                    "1 to 3 more (for example ISSUE-07.DAT)";
            return false;
        }
        identity.archive = value;
        return true;
    }
    // What is left is closing1 to closing3, since the caller has matched the key against
    // IdentityKeys; the last digit picks element 0 to 2. A new key needs its own branch above, or
    // it would land here with a wrong index.
    std::string& line = identity.closing_lines[key.back() - '1'];
    if (!closing_line_bytes(value, line, error)) return false;
    // Two limits apply: the visible text must fit the screen row, and the stored bytes have their
    // own maximum. {F}Hi shows 2 characters but takes 4 bytes.
    const size_t visible = closing_line_text(line).size();
    if (visible > MaxClosingLineVisible) {
        error = "\"" + key + "\" shows " + std::to_string(visible) + " characters; a row of the text screen holds " +
                std::to_string(MaxClosingLineVisible) + ": cut " + std::to_string(visible - MaxClosingLineVisible);
        return false;
    }
    if (line.size() > MaxClosingLineBytes) {
        error = "\"" + key + "\" takes " + std::to_string(line.size()) + " bytes with its colour codes; at most " +
                std::to_string(MaxClosingLineBytes);
        return false;
    }
    return true;
}

}  // namespace

std::string closing_line_text(const std::string& line) {
    std::string plain;
    for (size_t i = 0; i < line.size(); ++i) {
        const uint8_t byte = static_cast<uint8_t>(line[i]);
        if (byte == ForegroundCode || byte == BackgroundCode) {
            if (i + 1 < line.size() && line[i + 1] == line[i]) plain += line[i];
            // The second byte is used up in both cases: as the twin of a doubled character, or as
            // the colour digit of a code, which leaves nothing visible. A code byte at the very
            // end is dropped.
            ++i;
            continue;
        }
        plain += line[i];
    }
    return plain;
}

bool read_identity_file(const std::string& path, IssueIdentity& identity, std::string& error) {
    std::string source;
    if (!read_source_file(path, source, error)) return false;
    // Cleared only once the source has been read, so a file that cannot be read leaves the
    // caller's identity as it was; a later error leaves it partly filled.
    identity = IssueIdentity{};
    std::map<std::string, size_t> seen;  // key -> its line
    const std::vector<std::string> lines = split_source_lines(source);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string line = trim(lines[n]);
        if (line.empty() || line[0] == '#') continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            error = at(path, n + 1) + "expected \"key: value\"";
            return false;
        }
        const std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        if (std::find(std::begin(IdentityKeys), std::end(IdentityKeys), key) == std::end(IdentityKeys)) {
            error = at(path, n + 1) + "unknown key \"" + key + "\"";
            return false;
        }
        if (seen.count(key)) {
            error =
                at(path, n + 1) + "\"" + key + "\" is given twice (first on line " + std::to_string(seen[key]) + ")";
            return false;
        }
        seen[key] = n + 1;
        if (!read_value(key, value, identity, error)) {
            error = at(path, n + 1) + error;
            return false;
        }
    }
    for (const char* key : IdentityKeys) {
        if (!seen.count(key)) {
            error = path + ": \"" + key + "\" is missing";
            return false;
        }
    }
    // The closing screen names the issue and its date: an issue copied from
    // an earlier one must not close on the earlier number or date.
    const std::string first = closing_line_text(identity.closing_lines[0]);
    const std::string number = "#" + std::to_string(identity.number);
    // The size test guards the subtraction, which would wrap round on a shorter line. The # in the
    // compared text keeps issue 7 from matching a line that ends in #17.
    if (first.size() < number.size() || first.compare(first.size() - number.size(), number.size(), number) != 0) {
        error = at(path, seen["closing1"]) + "the first closing line ends in \"" +
                first.substr(first.size() > 12 ? first.size() - 12 : 0) + "\", not in the issue's number \"" + number +
                "\"";
        return false;
    }
    if (closing_line_text(identity.closing_lines[1]) != identity.date) {
        error = at(path, seen["closing2"]) + "the second closing line reads \"" +
                cp437_to_utf8(closing_line_text(identity.closing_lines[1])) + "\", not the issue's date \"" +
                cp437_to_utf8(identity.date) + "\"";
        return false;
    }
    return true;
}

std::string archive_name_for(const std::string& previous, int number, const std::string& date) {
    static const std::regex Form("([A-Z]{1,3})([0-9]{2})-([0-9]{2})\\.DAT");
    std::smatch parts;
    if (!std::regex_match(previous, parts, Form) || number < 1 || number > MaxIssueNumber) return {};
    std::string year = parts[2];
    static const std::regex Year("[0-9]{4}");
    // Each four-digit run in the date overwrites the year, so the last one counts; with none, the
    // earlier name's year stays.
    for (auto it = std::sregex_iterator(date.begin(), date.end(), Year); it != std::sregex_iterator(); ++it)
        year = it->str().substr(2);
    const std::string two_digits = (number < 10 ? "0" : "") + std::to_string(number);
    return parts[1].str() + year + "-" + two_digits + ".DAT";
}
