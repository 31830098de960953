// SPDX-License-Identifier: MIT
#include "tools/lib/source_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Where the text stops being UTF-8 (an overlong form, a surrogate, a value
// past U+10FFFF or a sequence cut short all count), or npos.
size_t first_invalid_utf8(const std::string& text) {
    // The index sits on a lead byte at the top of each pass, so a fault in a continuation byte is
    // reported at the start of its sequence.
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length;
        char32_t c, smallest;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0x80 to 0xBF continue a sequence, 0xC0 and 0xC1 could start nothing but overlong forms,
        // and 0xF5 upwards would pass U+10FFFF, so all of them fall through to the last else.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
            smallest = 0x10000;
        } else return i;
        if (i + length > text.size()) return i;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            c = (c << 6) | (next & 0x3F);
        }
        // The length alone does not prove the value: E0 80 AF decodes to 0x2F, below the 0x800 a
        // three-byte form must reach, and ED A0 80 decodes to the surrogate 0xD800.
        if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return i;
        i += length;
    }
    return std::string::npos;
}

// Where the text holds a control character: any byte below 0x20 but the
// line feed (and a carriage return just before one), and 0x7F. None of them
// means anything in a source, and each would reach the magazine as a glyph
// or a code nobody wrote.
size_t first_control_character(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) continue;
        if (c < 0x20 || c == 0x7F) return i;
    }
    return std::string::npos;
}

// "PATH:LINE: " of the byte at `at`, and its column in `column`.
std::string place_of(const std::string& path, const std::string& text, size_t at, size_t& column) {
    const size_t newline = text.rfind('\n', at);
    const size_t line_start = newline == std::string::npos ? 0 : newline + 1;
    const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
    column = at - line_start + 1;
    return path + ":" + std::to_string(line) + ": ";
}

}  // namespace

bool read_source_file(const std::string& path, std::string& text, std::string& error) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        // Saved at once, because building the message may allocate and change errno.
        const int code = errno;
        error = path + (code == ENOENT  ? ": missing"
                        : code == ELOOP ? ": a loop of symbolic links"
                                        : std::string(": cannot be read: ") + std::strerror(code));
        return false;
    }
    // Tested before the open, since opening a named pipe for reading can wait for a writer. stat
    // follows links, so a link to a regular file passes.
    if (!S_ISREG(status.st_mode)) {
        error = path + (S_ISDIR(status.st_mode) ? ": a folder, not a text file" : ": not a plain text file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    // An empty file sets the fail bit of `all`, not of `in`, so it passes the next test and gives
    // an empty text.
    if (in) all << in.rdbuf();
    if (!in || in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    text = all.str();
    // The mark is itself valid UTF-8 and would pass the checks below; removing it first also keeps
    // it out of the columns they report.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    size_t column = 0;
    const size_t bad = first_invalid_utf8(text);
    if (bad != std::string::npos) {
        const std::string place = place_of(path, text, bad, column);
        char byte[8];
        // Without the cast a negative char would be widened and print as eight hex digits.
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[bad]));
        error = place + "not UTF-8 (byte " + byte + " at column " + std::to_string(column) + ")";
        return false;
    }
    const size_t control = first_control_character(text);
    if (control != std::string::npos) {
        const std::string place = place_of(path, text, control, column);
        error = place + "control character " + std::to_string(static_cast<unsigned char>(text[control])) +
                " at column " + std::to_string(column);
        return false;
    }
    return true;
}

// "a\r\n\nb\n" gives "a", "" and "b": an empty line in the middle is kept, while the last line
// feed moves start to the end of the text and stops the loop.
std::vector<std::string> split_source_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

size_t line_of_key(const std::string& path, const std::string& key) {
    std::ifstream in(path, std::ios::binary);
    size_t n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        const size_t start = line.find_first_not_of(" \t");
        // Blanks may stand before the key, but the colon must follow it directly. Comparing with
        // the colon included keeps "tag" from matching a line that starts "tags:".
        if (start != std::string::npos && line.compare(start, key.size() + 1, key + ":") == 0) return n;
    }
    return 0;
}
