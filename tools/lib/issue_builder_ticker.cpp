// SPDX-License-Identifier: MIT
// The advert ticker: the one line of text that runs along advert 1.
#include "codecs/cp437.h"
#include "tools/lib/issue_builder.h"
#include "tools/lib/source_lines.h"

// Reads the ticker's source file and turns its one line into CP437 bytes, stopping at the first
// failed check with a message. The text is stored before the last checks, so a caller must not use
// ticker after false.
bool read_ticker_file(const std::string& path, std::string& ticker, std::string& error) {
    std::string source;
    if (!read_source_file(path, source, error)) return false;
    const std::vector<std::string> lines = split_source_lines(source);
    if (lines.size() != 1) {
        error = path + ": the ticker is one line of text, found " + std::to_string(lines.size()) + " lines";
        return false;
    }
    if (!utf8_to_cp437(lines[0], ticker, error)) {
        error = at(path, 1) + error;
        return false;
    }
    // As unsigned char, bytes from 0x80 up are not taken for negative values below 0x20.
    for (unsigned char c : ticker) {
        if (c < 0x20 || c == 0x7F) {
            error = at(path, 1) + "control character " + std::to_string(c) + " in the ticker";
            return false;
        }
    }
    // The length is counted after the conversion, at one byte per character.
    if (ticker.empty() || ticker.size() > 255) {
        error = path + ": the ticker has " + std::to_string(ticker.size()) + " characters; it takes 1 to 255";
        return false;
    }
    return true;
}
