// SPDX-License-Identifier: MIT
// The script language of the headless player (and of the page's scripted
// run): key names, click, click:X,Y (a press at that point of the graphics
// page), break, wait:MS, shot:NAME, page:NAME.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/type_ahead.h"

struct ScriptToken {
    enum Kind : uint8_t { Bytes, Click, Break, Wait, Shot, PageText } kind = Bytes;
    std::string bytes;  // key bytes, or the name of a shot or page
    uint32_t wait_ms = 0;
    uint16_t x = NoPressPosition, y = NoPressPosition;  // click:X,Y
};

// The longest wait a script may ask for: one day of virtual time.
constexpr uint64_t LongestScriptWaitMs = 24ull * 60 * 60 * 1000;

// Appends the script's tokens; false (with the offending word in `error`)
// for an unknown token, and then nothing is appended.
bool parse_script(std::string_view script, std::vector<ScriptToken>& tokens, std::string& error);
