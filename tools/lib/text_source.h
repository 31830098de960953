// SPDX-License-Identifier: MIT
// Text sources of the issue: UTF-8 with {0}..{9} for the colour codes,
// {f1} {f2} for the font codes and {{ for a brace, turned into the bytes the
// magazine draws (CP437).
#pragma once
#include <string>
#include <string_view>

// Fails with a message for an unknown {code} or a character CP437 lacks.
bool text_source_to_bytes(std::string_view utf8, std::string& bytes, std::string& error);
// Number of characters that take a cell on screen (codes not counted).
size_t visible_length(std::string_view bytes);
