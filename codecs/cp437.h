// SPDX-License-Identifier: MIT
// The PC character set: CP437 bytes to and from Unicode, for the issue's
// UTF-8 sources and for text written for readers today.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

char32_t cp437_to_unicode(uint8_t byte);
std::string cp437_to_utf8(std::string_view bytes);
// Fails (returns false, naming the character in `error`) for a character
// that CP437 does not have.
bool utf8_to_cp437(std::string_view utf8, std::string& bytes, std::string& error);
