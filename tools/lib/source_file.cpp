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
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length;
        char32_t c, smallest;
        if (lead < 0x80) {
            ++i;
            continue;
        }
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
        if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return i;
        i += length;
    }
    return std::string::npos;
}

}  // namespace

bool read_source_file(const std::string& path, std::string& text, std::string& error) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        const int code = errno;
        error = path + (code == ENOENT  ? ": missing"
                        : code == ELOOP ? ": a loop of symbolic links"
                                        : std::string(": cannot be read: ") + std::strerror(code));
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = path + (S_ISDIR(status.st_mode) ? ": a folder, not a text file" : ": not a plain text file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    if (in) all << in.rdbuf();
    if (!in || in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    text = all.str();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    const size_t bad = first_invalid_utf8(text);
    if (bad != std::string::npos) {
        const size_t line_start = text.rfind('\n', bad) == std::string::npos ? 0 : text.rfind('\n', bad) + 1;
        const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + std::ptrdiff_t(bad), '\n'));
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[bad]));
        error = path + ":" + std::to_string(line) + ": not UTF-8 (byte " + byte + " at column " +
                std::to_string(bad - line_start + 1) + ")";
        return false;
    }
    return true;
}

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
