// SPDX-License-Identifier: MIT
// The issue's names (the advert boards, the trade-show publisher and game)
// and the advert ticker.
#include <map>

#include "display/colour_codes.h"
#include "codecs/cp437.h"
#include "tools/lib/issue_builder.h"

namespace {

// Reads the issue's short texts and converts them from UTF-8 to CP437, so that limits are counted
// in bytes that each stand for one character. read_names_file collects checked values in a map and
// fills names only when every key is present, so a failed read leaves the caller's names as they
// were. read_ticker_file takes a file of a single line and converts it straight into the caller's
// string, which may therefore have changed when a later check fails.
std::string at(const std::string& path, size_t line) { return path + ":" + std::to_string(line) + ": "; }

// Removes spaces and tabs only; blank text gives an empty string, which lets the caller skip blank
// lines.
std::string trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A name is drawn as it stands: no control characters and none of the two
// bytes that the graphics text takes as colour and font codes.
bool plain_cp437(const std::string& utf8, std::string& bytes, std::string& error) {
    // Converted first, because ColourCode and FontCode are looked for among the CP437 bytes that
    // will be drawn.
    if (!utf8_to_cp437(utf8, bytes, error)) return false;
    for (unsigned char c : bytes) {
        if (c < 0x20 || c == 0x7F || c == ColourCode || c == FontCode) {
            error =
                "the character " + cp437_to_utf8(std::string(1, static_cast<char>(c))) + " cannot be shown in a title";
            return false;
        }
    }
    return true;
}

// Longer text comes back uncut, so it would push the columns after it to the right.
std::string padded(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

struct NameKey {
    const char* key;
    size_t max_length;
};
const NameKey NameKeys[] = {
    {"advert1_board", MaxBoardName},       {"advert2_board", MaxBoardName},
    {"advert4_board", MaxBoardName},       {"trade_show_publisher", MaxTradeShowName},
    {"trade_show_game", MaxTradeShowName},
};
// In the order of the boards array in read_names_file: the third tag belongs to advert 4.
const char* const AdvertTags[3] = {"[KRO WHQ]", "[KRO CHQ]", "[KRO SITE]"};

}  // namespace

bool read_names_file(const std::string& path, IssueNames& names, std::string& error) {
    std::string source;
    if (!read_source_file(path, source, error)) return false;
    std::map<std::string, std::string> values;  // CP437
    const std::vector<std::string> lines = split_source_lines(source);
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string line = trim(lines[n]);
        if (line.empty() || line[0] == '#') continue;
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            error = at(path, n + 1) + "expected \"key: value\"";
            return false;
        }
        std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        const NameKey* rule = nullptr;
        for (const NameKey& k : NameKeys)
            if (key == k.key) rule = &k;
        if (!rule) {
            error = at(path, n + 1) + "unknown key \"" + key + "\"";
            return false;
        }
        if (values.count(key)) {
            error = at(path, n + 1) + "\"" + key + "\" is given twice";
            return false;
        }
        std::string bytes;
        if (!plain_cp437(value, bytes, error)) {
            error = at(path, n + 1) + error;
            return false;
        }
        if (bytes.empty() || bytes.size() > rule->max_length) {
            error = at(path, n + 1) + "\"" + key + "\" has " + std::to_string(bytes.size()) +
                    " characters; it takes 1 to " + std::to_string(rule->max_length);
            return false;
        }
        values[key] = bytes;
    }
    // Needed before the lookups below: operator[] on a missing key would quietly add an empty
    // string.
    for (const NameKey& k : NameKeys) {
        if (!values.count(k.key)) {
            error = path + ": \"" + k.key + "\" is missing";
            return false;
        }
    }
    const char* const boards[3] = {"advert1_board", "advert2_board", "advert4_board"};
    // Three columns: the board name filled to 24, the tag to 11, then [VGA]. A board named ABC
    // gets 21 spaces, [KRO WHQ] gets two, and [VGA] starts at offset 35, for a title of 40 bytes.
    for (int i = 0; i < 3; ++i)
        names.advert_titles[i] = padded(values[boards[i]], 24) + padded(AdvertTags[i], 11) + "[VGA]";
    names.trade_show_publisher = values["trade_show_publisher"];
    names.trade_show_game = values["trade_show_game"];
    return true;
}

bool read_ticker_file(const std::string& path, std::string& ticker, std::string& error) {
    std::string source;
    if (!read_source_file(path, source, error)) return false;
    const std::vector<std::string> lines = split_source_lines(source);
    if (lines.size() != 1) {
        error = path + ": the ticker is one line of text, found " + std::to_string(lines.size()) + " lines";
        return false;
    }
    // The line is not trimmed here, unlike the values of the names file, so spaces at its ends
    // count towards the length.
    if (!utf8_to_cp437(lines[0], ticker, error)) {
        error = at(path, 1) + error;
        return false;
    }
    for (unsigned char c : ticker) {
        if (c < 0x20 || c == 0x7F) {
            error = at(path, 1) + "control character " + std::to_string(c) + " in the ticker";
            return false;
        }
    }
    // issue_data_cpp writes the ticker as a length byte followed by the text in a 256-byte array,
    // so 255 is the most that fits.
    if (ticker.empty() || ticker.size() > 255) {
        error = path + ": the ticker has " + std::to_string(ticker.size()) + " characters; it takes 1 to 255";
        return false;
    }
    return true;
}
