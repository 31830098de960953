// SPDX-License-Identifier: MIT
#include "platform/common/script_tokens.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/common/type_ahead.h"

namespace {

// "X,Y": a press at that point of the 320x200 graphics page.
bool read_press_position(std::string_view text, ScriptToken& token) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    uint32_t at[2] = {0, 0};
    // The split is at the first comma, so in "1,2,3" the second part is "2,3" and fails the digit
    // test.
    const std::string_view parts[2] = {text.substr(0, comma), text.substr(comma + 1)};
    const uint32_t limits[2] = {PressWidth, PressHeight};
    for (int i = 0; i < 2; ++i) {
        // Three digits at most keep the number below 1000, so it cannot overflow.
        if (parts[i].empty() || parts[i].size() > 3) return false;
        for (char digit : parts[i]) {
            if (!std::isdigit(static_cast<unsigned char>(digit))) return false;
            at[i] = at[i] * 10 + static_cast<uint32_t>(digit - '0');
        }
        // The limits are exclusive: 319,199 is the last point accepted.
        if (at[i] >= limits[i]) return false;
    }
    // The token is written only after both numbers have passed.
    token.kind = ScriptToken::Click;
    token.x = static_cast<uint16_t>(at[0]);
    token.y = static_cast<uint16_t>(at[1]);
    return true;
}

struct KeyName {
    const char* name;
    uint8_t character;
    uint8_t scan;  // for extended keys: character 0, then scan
};
// Names must match exactly, including case. Space needs a name because parse_script splits the
// script at white space.
const KeyName KeyNames[] = {
    {"Esc", 27, 0},
    {"Enter", 13, 0},
    {"Tab", 9, 0},
    {"Space", ' ', 0},
    {"Plus", '+', 0},
    {"Minus", '-', 0},
    {"Up", 0, ScanCode::Up},
    {"Down", 0, ScanCode::Down},
    {"Left", 0, ScanCode::Left},
    {"Right", 0, ScanCode::Right},
    {"PgUp", 0, ScanCode::PageUp},
    {"PgDn", 0, ScanCode::PageDown},
    {"Home", 0, ScanCode::Home},
    {"End", 0, ScanCode::End},
    {"S-Tab", 0, ScanCode::ShiftTab},
    {"Del", 0, ScanCode::Delete},
    {"Alt-Q", 0, ScanCode::AltQ},
    {"Alt-E", 0, ScanCode::AltE},
};

// Expects a freshly made token: fields that a kind does not use keep their defaults.
bool parse_token(std::string_view word, ScriptToken& token) {
    for (const KeyName& key : KeyNames) {
        if (word == key.name) {
            token.kind = ScriptToken::Bytes;
            // The braces build a string of exactly two bytes. Made from a C string, it would end
            // at the leading 0.
            token.bytes = key.character ? std::string(1, static_cast<char>(key.character))
                                        : std::string{'\0', static_cast<char>(key.scan)};
            return true;
        }
    }
    // Printable ASCII from 33 to 126 stands for itself; the casts keep bytes above 127 from
    // turning negative.
    if (word.size() == 1 && static_cast<unsigned char>(word[0]) > ' ' && static_cast<unsigned char>(word[0]) < 127) {
        token.kind = ScriptToken::Bytes;
        token.bytes = std::string(word);
        return true;
    }
    // x and y stay NoPressPosition, so a plain click is a press without a place.
    if (word == "click") {
        token.kind = ScriptToken::Click;
        return true;
    }
    if (word == "break") {
        token.kind = ScriptToken::Break;
        return true;
    }
    auto prefixed = [&](std::string_view prefix) {
        // Something must follow the prefix, so a bare "shot:" or "wait:" is rejected at the end.
        return word.size() > prefix.size() && word.substr(0, prefix.size()) == prefix;
    };
    if (prefixed("click:")) return read_press_position(word.substr(6), token);
    if (prefixed("wait:")) {
        uint64_t ms = 0;
        for (char digit : word.substr(5)) {
            if (!std::isdigit(static_cast<unsigned char>(digit))) return false;
            ms = ms * 10 + static_cast<uint64_t>(digit - '0');
            // Testing after each digit keeps ms at 86,400,000 or less before the next
            // multiplication. However many digits follow, it cannot wrap, and the result fits the
            // 32 bits of wait_ms.
            if (ms > LongestScriptWaitMs) return false;
        }
        token.kind = ScriptToken::Wait;
        token.wait_ms = static_cast<uint32_t>(ms);
        return true;
    }
    if (prefixed("shot:")) {
        token.kind = ScriptToken::Shot;
        token.bytes = word.substr(5);
        return true;
    }
    if (prefixed("page:")) {
        token.kind = ScriptToken::PageText;
        token.bytes = word.substr(5);
        return true;
    }
    return false;
}

}  // namespace

bool parse_script(std::string_view script, std::vector<ScriptToken>& tokens, std::string& error) {
    // Tokens already in the vector are kept on failure; only those added by this call are removed.
    const size_t before = tokens.size();
    size_t i = 0;
    while (i < script.size()) {
        while (i < script.size() && std::isspace(static_cast<unsigned char>(script[i]))) ++i;
        size_t start = i;
        while (i < script.size() && !std::isspace(static_cast<unsigned char>(script[i]))) ++i;
        // Only white space was left. An empty script also succeeds, with no tokens.
        if (start == i) break;
        std::string_view word = script.substr(start, i - start);
        // The token is appended first and filled in place, so the resize drops the failed one too.
        if (!parse_token(word, tokens.emplace_back())) {
            tokens.resize(before);
            // word points into the script, not into the tokens, so it is still valid after the
            // resize. "wait:" and "wait:9x" both get the message about the range.
            const bool wait = word.substr(0, 5) == "wait:";
            error = (wait ? "not a wait of 0 to " + std::to_string(LongestScriptWaitMs) + " ms (one day): "
                          : "unknown script token: ") +
                    std::string(word);
            return false;
        }
    }
    return true;
}
