#include "tools/lib/text_source.h"

#include "tools/lib/cp437.h"

bool text_source_to_bytes(std::string_view utf8, std::string& bytes, std::string& error) {
    std::string expanded;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '{') {
            expanded += utf8[i];
            continue;
        }
        if (i + 1 < utf8.size() && utf8[i + 1] == '{') {
            expanded += '{';
            ++i;
            continue;
        }
        size_t close = utf8.find('}', i);
        if (close == std::string_view::npos) {
            error = "unclosed '{' at byte " + std::to_string(i);
            return false;
        }
        std::string_view code = utf8.substr(i + 1, close - i - 1);
        if (code.size() == 1 && code[0] >= '0' && code[0] <= '9') {
            expanded += '\x01';  // placeholders survive the CP437 mapping
            expanded += code[0];
        } else if (code.size() == 2 && code[0] == 'f' && (code[1] == '1' || code[1] == '2')) {
            expanded += '\x02';
            expanded += code[1];
        } else {
            error = "unknown code {" + std::string(code) + "}";
            return false;
        }
        i = close;
    }
    if (!utf8_to_cp437(expanded, bytes, error)) return false;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == '\x01') bytes[i] = static_cast<char>(0xFA);
        else if (bytes[i] == '\x02') bytes[i] = static_cast<char>(0xFB);
        else continue;
        ++i;
    }
    return true;
}

size_t visible_length(std::string_view bytes) {
    size_t n = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == 0xFA || b == 0xFB) { ++i; continue; }
        ++n;
    }
    return n;
}
