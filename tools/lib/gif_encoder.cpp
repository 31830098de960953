// SPDX-License-Identifier: MIT
// GIF87a encoding. The string table is a trie of (prefix code, character)
// pairs. Where the clear codes go is planned per image: a full table is kept
// for as long as it pays, and a clear code goes out wherever starting a new
// table makes the whole image shortest (among the places on a grid), as
// found by a pass that tries a fresh table from each of them. A string is
// not always the longest the table holds: one cut short can let the next
// reach further. Any such parse is plain LZW to a reader.
#include "tools/lib/gif_encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "codecs/gif_decode_core.h"

namespace {

constexpr uint16_t TableLimit = 4096;  // codes of at most 12 bits
constexpr uint8_t LongestCode = 12;
// Clear codes are planned at every ClearGrid-th pixel of the stream. Each
// place costs a pass over the rest of the stream, so a larger image has
// fewer places: the passes walk at most about PlanningPixels pixels, what a
// 320x200 picture needs at that grid.
constexpr uint32_t ClearGrid = 128;
constexpr uint64_t PagePixels = uint64_t{GifPageWidth} * GifPageHeight;
constexpr uint64_t PlanningPixels = PagePixels * PagePixels / (uint64_t{2} * ClearGrid);
// While the table grows, a string is cut short by at most CutWindow pixels,
// and only where the string after it then reaches more than CutGain pixels
// further than the longest string and the one after that. On a full table
// by at most FullCutWindow, which keeps the parse linear where the table's
// strings are long and loses next to nothing on the shots.
constexpr uint32_t CutWindow = 4;
constexpr uint32_t CutGain = 2;
constexpr uint32_t FullCutWindow = 16;

struct CodeWriter {
    std::vector<uint8_t> bytes;  // the code stream, before it is cut into sub-blocks
    uint32_t accumulator = 0;
    uint8_t bit_count = 0;

    // Packs codes from the low bit up. The 3-bit codes 4, 1, 5 build 4 | 1 << 3 | 5 << 6 = 0x14C:
    // byte 0x4C goes out and one bit stays behind. At most 7 bits wait between calls, so a 12-bit
    // code fits easily.
    void put(uint16_t code, uint8_t size) {
        accumulator |= uint32_t{code} << bit_count;
        bit_count = static_cast<uint8_t>(bit_count + size);
        while (bit_count >= 8) {
            bytes.push_back(static_cast<uint8_t>(accumulator));
            accumulator >>= 8;
            bit_count = static_cast<uint8_t>(bit_count - 8);
        }
    }
    // The last byte is filled up with zero bits.
    void flush() {
        if (bit_count > 0) bytes.push_back(static_cast<uint8_t>(accumulator));
        accumulator = 0;
        bit_count = 0;
    }
};

// The encoder's string table, kept in step with the one the decoder builds:
// after a clear code the first code adds no entry, every later one adds the
// last string and the first character of its own. An entry the table holds
// already (where a string was cut short) takes a code all the same and is
// never used.
struct StringTable {
    uint16_t child[TableLimit][256];  // code of (prefix, character), 0 for none
    uint16_t parent[TableLimit];
    uint8_t last[TableLimit];
    bool in_trie[TableLimit];
    uint16_t clear_code = 0, first_free = 0, next_code = 0;
    uint32_t codes_since_clear = 0;

    void start(uint8_t min_code_size) {
        clear_code = static_cast<uint16_t>(1u << min_code_size);
        first_free = static_cast<uint16_t>(clear_code + 2);
        std::memset(child, 0, sizeof child);
        std::memset(in_trie, 0, sizeof in_trie);
        next_code = first_free;
        codes_since_clear = 0;
    }
    void clear() {
        for (uint16_t code = first_free; code < next_code; ++code)
            if (in_trie[code]) {
                child[parent[code]][last[code]] = 0;
                in_trie[code] = false;
            }
        next_code = first_free;
        codes_since_clear = 0;
    }
    // The width the decoder reads the next code with: it has added an entry
    // for every code since the clear code but the first.
    uint8_t code_size() const {
        const uint32_t added = codes_since_clear > 0 ? codes_since_clear - 1 : 0;
        const uint32_t decoder_next = std::min<uint32_t>(first_free + added, TableLimit);
        return static_cast<uint8_t>(std::min<int>(LongestCode, std::bit_width(decoder_next)));
    }
    // After a string has been sent: its entry with the character after it.
    void add(uint16_t code, uint8_t next_character) {
        if (next_code >= TableLimit) return;
        if (child[code][next_character] == 0) {
            child[code][next_character] = next_code;
            parent[next_code] = code;
            last[next_code] = next_character;
            in_trie[next_code] = true;
        }
        ++next_code;
    }
};

StringTable table;

// The longest string in the table at `at`, at most `limit` characters: its
// code and length.
uint32_t longest_match(const uint8_t* stream, uint32_t at, uint32_t limit, uint16_t& code) {
    code = stream[at];
    uint32_t length = 1;
    while (length < limit) {
        const uint16_t longer = table.child[code][stream[at + length]];
        if (longer == 0) break;
        code = longer;
        ++length;
    }
    return length;
}

// How far the table's longest string at `at` reaches, at most to `end`.
uint32_t reach(const uint8_t* stream, uint32_t at, uint32_t end) {
    uint16_t code = 0;
    return at < end ? longest_match(stream, at, std::min<uint32_t>(end - at, GifStringStackBytes), code) : 0;
}

// The length of the string to send at `at`, where the longest is `longest`:
// the one that, with the longest string after it, reaches furthest. A cut
// string's entry repeats one the table holds (the string one pixel longer),
// so while the table grows a cut must win clearly to pay for the entry it
// wastes. A full table takes no entries: any cut that reaches further is a
// gain, and this choice, over all cuts, would send the fewest codes a fixed
// table allows.
uint32_t length_to_send(const uint8_t* stream, uint32_t at, uint32_t end, uint32_t longest) {
    if (longest == 1) return 1;
    const bool full = table.next_code >= TableLimit;
    const uint32_t window = full ? FullCutWindow : CutWindow;
    const uint32_t shortest = longest <= window ? 1 : longest - window;
    uint32_t furthest = longest + reach(stream, at + longest, end) + (full ? 0 : CutGain);
    uint32_t chosen = longest;
    for (uint32_t length = longest; length-- > shortest;) {
        const uint32_t reached = length + reach(stream, at + length, end);
        if (reached > furthest) {
            furthest = reached;
            chosen = length;
        }
    }
    return chosen;
}

// The parse of the stream into the table's strings, sending each code or
// only counting its bits. A string is chosen as if no clear code came and
// then cut at the clear code, so that up to a clear code the parse is the
// one its plan measured.
struct Parse {
    const uint8_t* stream;
    uint32_t size;
    CodeWriter* writer;  // nullptr: count bits only
    uint64_t bits = 0;

    void put(uint16_t code) {
        const uint8_t width = table.code_size();
        bits += width;
        if (writer) writer->put(code, width);
    }
    // Sends a string at `at` that ends by `end` (the next clear code or the
    // end of the stream) and adds its entry; returns its end.
    uint32_t step(uint32_t at, uint32_t end) {
        uint16_t code = 0;
        const uint32_t longest = longest_match(stream, at, std::min<uint32_t>(size - at, GifStringStackBytes), code);
        const uint32_t length = std::min(length_to_send(stream, at, size, longest), end - at);
        if (length != longest) longest_match(stream, at, length, code);
        put(code);
        const uint32_t after = at + length;
        ++table.codes_since_clear;
        // The decoder adds this entry when it reads the next code, so none
        // comes before a clear code or the end.
        if (after < end) table.add(code, stream[after]);
        return after;
    }
};

// Bits of a code stream from `from` (just after a clear code) to the end
// with no further clear code, and, for every place of the grid beyond
// `from`, the bits up to and including a clear code there (the string
// that reaches over the place cut short at it).
uint64_t scan_from(const uint8_t* stream, uint32_t size, uint32_t spacing, uint32_t from,
                   std::vector<uint64_t>& clear_at) {
    table.clear();
    Parse parse{stream, size, nullptr};
    uint32_t at = from;
    uint32_t place = from / spacing + 1;
    while (at < size) {
        at = parse.step(at, size);
        for (; uint64_t{place} * spacing <= at && uint64_t{place} * spacing < size; ++place)
            clear_at[place] = parse.bits + table.code_size();
    }
    parse.put(table.clear_code + 1);
    return parse.bits;
}

// The places on the grid where clear codes make the stream shortest, from
// the last place to the first: the best stream from each place is the
// shorter of going on to the end with one table, and a clear code at a
// later place followed by the best stream from there.
std::vector<uint32_t> plan_clears(const uint8_t* stream, uint32_t size) {
    if (size == 0) return {};
    const uint32_t spacing =
        static_cast<uint32_t>(std::max<uint64_t>(ClearGrid, uint64_t{size} * size / (2 * PlanningPixels)));
    const uint32_t points = (size + spacing - 1) / spacing;
    constexpr uint64_t Never = std::numeric_limits<uint64_t>::max();
    std::vector<uint64_t> best(points, Never), clear_at(points + 1, Never);
    std::vector<uint32_t> next_clear(points, 0);  // 0: none
    for (uint32_t point = points; point-- > 0;) {
        std::fill(clear_at.begin(), clear_at.end(), Never);
        best[point] = scan_from(stream, size, spacing, point * spacing, clear_at);
        for (uint32_t later = point + 1; later < points; ++later) {
            if (clear_at[later] == Never) continue;
            const uint64_t bits = clear_at[later] + best[later];
            if (bits < best[point]) {
                best[point] = bits;
                next_clear[point] = later;
            }
        }
    }
    std::vector<uint32_t> clears;
    for (uint32_t point = next_clear[0]; point != 0; point = next_clear[point]) clears.push_back(point * spacing);
    return clears;
}

std::vector<uint8_t> encode_stream(const uint8_t* stream, uint32_t size, const std::vector<uint32_t>& clears) {
    CodeWriter writer;
    Parse parse{stream, size, &writer};
    table.clear();
    parse.put(table.clear_code);
    uint32_t at = 0;
    for (size_t next = 0; at < size;) {
        const uint32_t end = next < clears.size() ? clears[next] : size;
        at = parse.step(at, end);
        if (at == end && at < size) {
            parse.put(table.clear_code);
            table.clear();
            ++next;
        }
    }
    parse.put(table.clear_code + 1);
    writer.flush();
    return writer.bytes;
}

void put_word(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The pixels in the order the file stores them.
std::vector<uint8_t> stored_order(const IndexedImage& image, bool interlaced) {
    std::vector<int> rows;
    if (!interlaced) {
        for (int row = 0; row < image.height; ++row) rows.push_back(row);
    } else {
        static constexpr int Start[4] = {0, 4, 2, 1};
        static constexpr int Step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int row = Start[pass]; row < image.height; row += Step[pass]) rows.push_back(row);
    }
    std::vector<uint8_t> stream;
    stream.reserve(image.pixels.size());
    for (int row : rows) {
        const auto first = image.pixels.begin() + static_cast<long>(row) * image.width;
        stream.insert(stream.end(), first, first + image.width);
    }
    return stream;
}

std::vector<uint8_t> compress(const IndexedImage& image, bool interlaced, uint8_t min_code_size) {
    const std::vector<uint8_t> stream = stored_order(image, interlaced);
    table.start(min_code_size);
    const uint32_t size = static_cast<uint32_t>(stream.size());
    return encode_stream(stream.data(), size, plan_clears(stream.data(), size));
}

}  // namespace

// Counts pixel values beyond the palette too: a pixel of 16 needs 17 colours and so 5 bits.
uint8_t gif_bits_per_pixel(const IndexedImage& image) {
    size_t colours = std::max<size_t>(image.palette.size() / 3, 2);
    for (uint8_t pixel : image.pixels) colours = std::max<size_t>(colours, size_t{pixel} + 1);
    uint8_t bits = 1;
    while ((size_t{1} << bits) < colours) ++bits;
    return bits;
}

std::vector<uint8_t> encode_gif87a(const IndexedImage& image, bool interlaced) {
    const uint8_t bits = gif_bits_per_pixel(image);
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '7', 'a'};
    put_word(out, static_cast<uint16_t>(image.width));
    put_word(out, static_cast<uint16_t>(image.height));
    // Global colour table flag, colour resolution and table size, both less one: 4 bits give 0x80
    // | 0x30 | 3 = 0xB3.
    out.push_back(static_cast<uint8_t>(0x80 | ((bits - 1) << 4) | (bits - 1)));
    out.push_back(0);  // background colour
    out.push_back(0);  // aspect
    // The table must have 2^bits entries, so a short palette is padded with black: 5 colours at 3
    // bits are 15 bytes and 9 zeros.
    for (size_t i = 0; i < (size_t{3} << bits); ++i) out.push_back(i < image.palette.size() ? image.palette[i] : 0);

    out.push_back(',');
    put_word(out, 0);
    put_word(out, 0);
    put_word(out, static_cast<uint16_t>(image.width));
    put_word(out, static_cast<uint16_t>(image.height));
    out.push_back(interlaced ? 0x40 : 0x00);
    // GIF does not allow a code size below 2, even for two colours.
    const uint8_t min_code_size = std::max<uint8_t>(bits, 2);
    out.push_back(min_code_size);

    const std::vector<uint8_t> codes = compress(image, interlaced, min_code_size);
    // Sub-blocks carry their length in one byte: 600 bytes go out as 255, 255 and 90. The zero
    // after the loop ends the chain.
    for (size_t at = 0; at < codes.size(); at += 255) {
        const size_t count = std::min<size_t>(255, codes.size() - at);
        out.push_back(static_cast<uint8_t>(count));
        out.insert(out.end(), codes.begin() + static_cast<long>(at), codes.begin() + static_cast<long>(at + count));
    }
    out.push_back(0);
    out.push_back(';');
    return out;
}

// Drops unused colours and merges equal ones, keeping the order of first use by old index. If only
// pixels 7 and 200 occur and share a colour, both become 0.
IndexedImage with_used_colours(const IndexedImage& image) {
    bool used[256] = {};
    for (uint8_t pixel : image.pixels) used[pixel] = true;
    IndexedImage compact{image.width, image.height, {}, {}};
    uint8_t new_index[256] = {};
    // Components past the palette's end read as 0, matching the padding in encode_gif87a.
    auto colour_of = [&](unsigned index) {
        uint32_t rgb = 0;
        for (unsigned c = 0; c < 3; ++c)
            rgb = rgb << 8 | (3 * index + c < image.palette.size() ? image.palette[3 * index + c] : 0u);
        return rgb;
    };
    for (unsigned index = 0; index < 256; ++index) {
        if (!used[index]) continue;
        const uint32_t rgb = colour_of(index);
        size_t found = 0;
        while (found < compact.palette.size() / 3 &&
               (uint32_t(compact.palette[3 * found]) << 16 | uint32_t(compact.palette[3 * found + 1]) << 8 |
                compact.palette[3 * found + 2]) != rgb)
            ++found;
        if (found == compact.palette.size() / 3)
            compact.palette.insert(compact.palette.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
        new_index[index] = uint8_t(found);
    }
    compact.pixels.reserve(image.pixels.size());
    for (uint8_t pixel : image.pixels) compact.pixels.push_back(new_index[pixel]);
    return compact;
}
