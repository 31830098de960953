// SPDX-License-Identifier: MIT
// Reading the text sources.
#pragma once
#include <string>
#include <vector>

// A whole source file as it is (a UTF-8 byte order mark removed); fails
// with one line naming the file: "PATH: missing" when there is no such
// file, and for a folder, a device, a loop of links, text that is not UTF-8
// or that holds a control character (any byte below 0x20 but the line end,
// LF or CR LF, and 0x7F; then naming the line and column too).
bool read_source_file(const std::string& path, std::string& text, std::string& error);
// The line (from 1) of the first "key:" line of a source, or 0: for
// pointing a message that is about a whole record at the key it comes from.
size_t line_of_key(const std::string& path, const std::string& key);
// The lines of a text source: LF or CR LF ends, no final empty line.
std::vector<std::string> split_source_lines(const std::string& text);
