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

// Walks a source text as its plain runs ({{ made a brace) and its {codes}:
// on_run(const std::string&) takes each run, on_code(std::string_view) the
// inside of each code, in order; both return false, with `error` set, to
// stop. Fails too on a '{' that is never closed.
template <typename OnRun, typename OnCode>
bool walk_braced_codes(std::string_view utf8, OnRun on_run, OnCode on_code, std::string& error) {
    std::string run;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '{') {
            run += utf8[i];
            continue;
        }
        if (i + 1 < utf8.size() && utf8[i + 1] == '{') {
            run += '{';
            ++i;
            continue;
        }
        const size_t close = utf8.find('}', i);
        if (close == std::string_view::npos) {
            error = "unclosed '{' at byte " + std::to_string(i);
            return false;
        }
        if (!on_run(run) || !on_code(utf8.substr(i + 1, close - i - 1))) return false;
        run.clear();
        i = close;
    }
    return on_run(run);
}
