// SPDX-License-Identifier: MIT
#include "tools/lib/text_source.h"

#include "display/colour_codes.h"
#include "codecs/cp437.h"

// Plain runs go through the CP437 mapping; the code bytes are added as they
// are, since their bytes stand for other characters in the mapping.
bool text_source_to_bytes(std::string_view utf8, std::string& bytes, std::string& error) {
    bytes.clear();
    std::string converted;
    auto add_run = [&](const std::string& run) {
        if (!utf8_to_cp437(run, converted, error)) return false;
        bytes += converted;
        return true;
    };
    auto add_code = [&](std::string_view code) {
        char code_byte;
        if (code.size() == 1 && code[0] >= '0' && code[0] <= '9') {
            code_byte = static_cast<char>(ColourCode);
        } else if (code.size() == 2 && code[0] == 'f' && (code[1] == '1' || code[1] == '2')) {
            code_byte = static_cast<char>(FontCode);
            code.remove_prefix(1);
        } else {
            error = "unknown code {" + std::string(code) + "}";
            return false;
        }
        bytes += code_byte;
        bytes += code[0];
        return true;
    };
    return walk_braced_codes(utf8, add_run, add_code, error);
}

size_t visible_length(std::string_view bytes) {
    size_t n = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == ColourCode || b == FontCode) {
            // Steps over the digit that belongs to the code byte.
            ++i;
            continue;
        }
        ++n;
    }
    return n;
}
