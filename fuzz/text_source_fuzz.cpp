// libFuzzer target for the text sources' decoder: UTF-8 with brace codes into
// the magazine's CP437 bytes. Accepted text never grows (every character and
// code becomes at most as many bytes as it was written in) and its visible
// length is at most its byte count.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/lib/text_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view utf8(reinterpret_cast<const char*>(data), size);
    std::string bytes, error;
    if (text_source_to_bytes(utf8, bytes, error)) {
        if (bytes.size() > size || visible_length(bytes) > bytes.size()) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
