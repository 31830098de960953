// libFuzzer target for the issue builder's art sources: the first byte picks
// the reader (the palette, glyph font 1 or 2, the bitmap font); the rest is
// the file. An accepted palette holds 6-bit values only.
#include <cstdint>
#include <string>

#include "fuzz/source_file.h"
#include "tools/lib/art_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string& path = source_file::write(data + 1, size - 1, ".src");
    std::string error;
    switch (data[0] % 4) {
        case 0: {
            uint8_t palette[768];
            if (read_palette_file(path, palette, error))
                for (uint8_t component : palette)
                    if (component > 63) __builtin_trap();
            break;
        }
        case 1:
        case 2: {
            static uint8_t glyphs[4160];
            read_glyph_font(path, data[0] % 4, glyphs, error);
            break;
        }
        default: {
            static uint8_t glyphs[4096];
            read_bitmap_font(path, glyphs, error);
            break;
        }
    }
    return 0;
}
