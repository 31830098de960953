// SPDX-License-Identifier: MIT
// GIF87a decoding for full-screen 320x200 images with a global colour table.
// The compressed data is held in a code buffer of 64,000 bytes plus one
// overflow block; codes are read three bytes at a time from the byte index
// of the bit position. Every read and write is kept inside its buffer, so a
// damaged image decodes into whatever pixels it yields and no more.
#include "codecs/gif_decode_core.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t TableSize = 4096;

// LZW working storage, global as the decoder's other state.
uint16_t prefix_table[TableSize];
uint8_t suffix_table[TableSize];
uint8_t string_stack[GifStringStackBytes];
uint8_t row_buffer[GifPageWidth];

// ---- the file buffer -------------------------------------------------------

bool next_byte(GifByteReader& reader, uint8_t& byte) {
    if (reader.index >= reader.filled) {
        if (reader.ended || !reader.refill) {
            reader.ended = true;
            return false;
        }
        reader.filled = reader.refill(reader.context, reader.buffer, GifBlockBytes);
        reader.index = 0;
        if (reader.filled == 0) {
            reader.ended = true;
            return false;
        }
    }
    byte = reader.buffer[reader.index++];
    return true;
}

bool next_word(GifByteReader& reader, uint16_t& word) {
    uint8_t low = 0, high = 0;
    if (!next_byte(reader, low) || !next_byte(reader, high)) return false;
    word = static_cast<uint16_t>(low | (high << 8));
    return true;
}

// ---- the code reader -------------------------------------------------------

struct CodeReader {
    GifCodeStore* store;
    const GifBlocks* blocks;
    uint32_t bit_position;
    uint8_t code_size;
    uint16_t code_mask;
};

// Once decoding has reached the end of the code buffer's first 62,976 bytes,
// the rest of the buffer moves to its start and the overflow block follows.
void shift_overflow(CodeReader& reader) {
    GifCodeStore& store = *reader.store;
    const uint32_t from = std::min(reader.bit_position >> 3, store.code_length);
    const uint32_t kept = store.code_length - from;
    std::memmove(store.code_buffer, store.code_buffer + from, kept);
    const uint32_t moved = std::min({GifBlockBytes - kept, GifShiftMaxBytes, store.overflow_length});
    std::memcpy(store.code_buffer + kept, store.overflow, moved);
    store.code_length = kept + moved;
    reader.bit_position &= 7;
    if (reader.blocks->release) reader.blocks->release(reader.blocks->context, store.overflow);
    store.overflow = nullptr;
    store.overflow_length = 0;
    store.overflow_count = 0;
}

// False when the data holds no whole code more: the image ends with its data,
// as in other readers, rather than decoding on into what the buffer held.
bool read_code(CodeReader& reader, uint16_t& code) {
    const GifCodeStore& store = *reader.store;
    if (uint64_t{reader.bit_position} + reader.code_size > uint64_t{store.code_length} * 8) return false;
    const uint32_t index = reader.bit_position >> 3;
    const uint8_t* bytes = store.code_buffer + index;
    uint32_t value = bytes[0];
    // The look-ahead stays inside the data: missing bytes count as zero.
    if (index + 2 < store.code_length) value |= (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16);
    else if (index + 1 < store.code_length) value |= uint32_t{bytes[1]} << 8;
    code = static_cast<uint16_t>((value >> (reader.bit_position & 7)) & reader.code_mask);
    reader.bit_position += reader.code_size;
    if (store.overflow_count == 1 && index >= GifShiftStart && index <= GifShiftEnd) shift_overflow(reader);
    return true;
}

// ---- rows ------------------------------------------------------------------

struct RowState {
    uint8_t* page;
    uint32_t width;
    uint32_t height;
    bool interlaced;
    uint8_t pass;
    uint32_t row;
    uint32_t column;
    bool done;  // every row of the image has been written
};

constexpr uint8_t PassStart[4] = {0, 4, 2, 1};
constexpr uint8_t PassStep[4] = {8, 8, 4, 2};

void finish_row(RowState& rows) {
    if (rows.row < GifPageHeight)
        std::memcpy(rows.page + size_t{rows.row} * GifPageWidth, row_buffer,
                    std::min<uint32_t>(rows.width, GifPageWidth));
    if (!rows.interlaced) {
        ++rows.row;
        rows.done = rows.row >= std::min<uint32_t>(rows.height, GifPageHeight);
        return;
    }
    rows.row += PassStep[rows.pass];
    while (rows.row >= rows.height && rows.pass < 3) {
        ++rows.pass;
        rows.row = PassStart[rows.pass];
    }
    rows.done = rows.row >= rows.height;
}

// Puts the string (pushed last character first) into the rows.
void put_string(RowState& rows, uint16_t depth) {
    while (depth > 0 && !rows.done) {
        const uint8_t pixel = string_stack[--depth];
        if (rows.column < GifPageWidth) row_buffer[rows.column] = pixel;
        if (++rows.column == rows.width) {
            finish_row(rows);
            rows.column = 0;
        }
    }
}

}  // namespace

bool gif_read_header(GifByteReader& reader, GifHeader& header) {
    static constexpr uint8_t Signature[6] = {'G', 'I', 'F', '8', '7', 'a'};
    for (uint8_t expected : Signature) {
        uint8_t byte = 0;
        if (!next_byte(reader, byte) || byte != expected) return false;
    }
    if (!next_word(reader, header.screen_width) || !next_word(reader, header.screen_height) ||
        !next_byte(reader, header.packed) || !next_byte(reader, header.background) || !next_byte(reader, header.aspect))
        return false;
    header.bits_per_pixel = static_cast<uint8_t>((header.packed & 7) + 1);
    header.has_colour_table = (header.packed & 0x80) != 0;
    if (header.has_colour_table) {
        const uint32_t bytes = 3u << header.bits_per_pixel;
        for (uint32_t i = 0; i < bytes; ++i)
            if (!next_byte(reader, header.colour_table[i])) return false;
    }
    uint8_t separator = 0;
    if (!next_byte(reader, separator)) return false;
    if (!next_word(reader, header.left) || !next_word(reader, header.top) || !next_word(reader, header.width) ||
        !next_word(reader, header.height) || !next_byte(reader, header.image_packed) ||
        !next_byte(reader, header.min_code_size))
        return false;
    header.interlaced = (header.image_packed & 0x40) != 0;
    // Codes of more than 12 bits would reach past the string table.
    return header.min_code_size <= 11;
}

void gif_take_colours(const GifHeader& header, uint8_t palette[GifPaletteBytes]) {
    if (!header.has_colour_table) return;
    const uint32_t bytes = 3u << header.bits_per_pixel;
    for (uint32_t i = 0; i < bytes; ++i) palette[i] = header.colour_table[i] >> 2;
}

void gif_gather(GifByteReader& reader, GifCodeStore& store, const GifBlocks& blocks) {
    for (;;) {
        uint8_t count = 0;
        if (!next_byte(reader, count) || count == 0) return;
        while (count > 0) {
            if (reader.index >= reader.filled) {
                // Refill through the byte reader; the byte it gives is data.
                uint8_t byte = 0;
                if (!next_byte(reader, byte)) return;
                --reader.index;
            }
            uint8_t* target = nullptr;
            uint32_t room = 0;
            if (store.code_length < GifBlockBytes) {
                target = store.code_buffer + store.code_length;
                room = GifBlockBytes - store.code_length;
            } else {
                if (store.overflow_count == 0) {
                    store.overflow = blocks.take ? static_cast<uint8_t*>(blocks.take(blocks.context)) : nullptr;
                    if (!store.overflow) return;
                    store.overflow_count = 1;
                    store.overflow_length = 0;
                }
                // Data beyond both blocks is more than any 320x200 image needs.
                if (store.overflow_length >= GifBlockBytes) return;
                target = store.overflow + store.overflow_length;
                room = GifBlockBytes - store.overflow_length;
            }
            const uint32_t take = std::min({uint32_t{count}, reader.filled - reader.index, room});
            std::memcpy(target, reader.buffer + reader.index, take);
            reader.index += take;
            if (store.code_length < GifBlockBytes) store.code_length += take;
            else store.overflow_length += take;
            count = static_cast<uint8_t>(count - take);
        }
    }
}

namespace {

// The string table as the decoder builds it, beside the code reader whose
// code width grows with it.
struct StringTable {
    uint8_t m;  // the minimum code size
    uint16_t clear_code, end_code, first_free, colour_mask;
    uint16_t next_code, growth_limit;
    uint16_t old_code = 0;
    uint8_t first_character = 0;
    uint16_t skip_count = 0;  // codes to come that add no entry
};

StringTable start_string_table(const GifHeader& header) {
    const uint8_t m = header.min_code_size;
    const uint16_t clear_code = static_cast<uint16_t>(1u << m);
    return {m,
            clear_code,
            static_cast<uint16_t>(clear_code + 1),
            static_cast<uint16_t>(clear_code + 2),
            static_cast<uint16_t>((1u << header.bits_per_pixel) - 1),
            static_cast<uint16_t>(clear_code + 2),
            static_cast<uint16_t>(2u << m)};
}

// A clear code: the table and the code width start again, and the first
// code after it adds no entry. As other GIF readers have it, another clear
// code changes nothing and an end code ends the image; taken as the first
// string, either would paint a pixel in the colour of its code. The depth
// of the first string on the stack, or 0 where the image ends.
uint16_t clear_string_table(StringTable& table, CodeReader& reader) {
    ++table.skip_count;
    reader.code_size = static_cast<uint8_t>(table.m + 1);
    reader.code_mask = static_cast<uint16_t>((2u << table.m) - 1);
    table.growth_limit = static_cast<uint16_t>(2u << table.m);
    table.next_code = table.first_free;
    uint16_t code = 0;
    do {
        if (!read_code(reader, code)) return 0;
    } while (code == table.clear_code);
    if (code == table.end_code) return 0;
    table.old_code = code;
    table.first_character = static_cast<uint8_t>(code & table.colour_mask);
    string_stack[0] = table.first_character;
    return 1;
}

// The string of `code` on the stack, its last character first; its depth,
// or 0 when a chain would run past the stack. A code not yet in the table
// is taken as the one being defined: the last string and its own first
// character. Damaged data decodes on; the stack limit keeps every chain in
// bounds.
uint16_t stack_string(StringTable& table, uint16_t code) {
    uint16_t depth = 0;
    if (code >= table.next_code) {
        string_stack[depth++] = table.first_character;
        code = table.old_code;
    }
    while (code > table.colour_mask) {
        if (depth >= GifStringStackBytes) return 0;
        string_stack[depth++] = suffix_table[code];
        code = prefix_table[code];
    }
    if (depth >= GifStringStackBytes) return 0;
    table.first_character = static_cast<uint8_t>(code & table.colour_mask);
    string_stack[depth++] = table.first_character;
    return depth;
}

// The entry a code after the first adds: the last string and the first
// character of this one; the codes grow a bit when the table reaches the
// width's limit, up to 12 bits.
void add_string(StringTable& table, CodeReader& reader) {
    if (table.next_code >= TableSize) return;
    suffix_table[table.next_code] = table.first_character;
    prefix_table[table.next_code] = table.old_code;
    ++table.next_code;
    if (table.next_code != table.growth_limit) return;
    table.growth_limit = static_cast<uint16_t>(table.growth_limit * 2);
    if (reader.code_size < 12) {
        ++reader.code_size;
        reader.code_mask = static_cast<uint16_t>((1u << reader.code_size) - 1);
    }
}

}  // namespace

void gif_decode(const GifHeader& header, GifCodeStore& store, uint8_t* page, const GifBlocks& blocks) {
    StringTable table = start_string_table(header);
    const uint8_t m = header.min_code_size;
    CodeReader reader{&store, &blocks, 0, static_cast<uint8_t>(m + 1), static_cast<uint16_t>((2u << m) - 1)};
    RowState rows{page, header.width, header.height, header.interlaced, 0, 0, 0, header.height == 0};

    uint16_t code = 0;
    while (!rows.done && read_code(reader, code)) {
        if (code == table.end_code) break;
        const uint16_t incoming = code;
        const uint16_t depth = code == table.clear_code ? clear_string_table(table, reader) : stack_string(table, code);
        if (depth == 0) return;
        put_string(rows, depth);
        // The first code after a clear code adds no table entry.
        if (table.skip_count > 0) {
            --table.skip_count;
            continue;
        }
        add_string(table, reader);
        table.old_code = incoming;
    }
}

namespace {

uint8_t memory_code_buffer[GifBlockBytes];
uint8_t memory_overflow[GifBlockBytes];

void* take_memory_overflow(void*) { return memory_overflow; }
void release_nothing(void*, void*) {}

}  // namespace

bool gif_decode_memory(const uint8_t* data, uint32_t size, uint8_t* page, uint8_t palette[GifPaletteBytes],
                       GifHeader* header_out) {
    GifByteReader reader;
    // The reader never writes its buffer without a refill.
    reader.buffer = const_cast<uint8_t*>(data);
    reader.filled = size;
    GifHeader header;
    if (!gif_read_header(reader, header)) return false;
    gif_take_colours(header, palette);
    GifCodeStore store;
    store.code_buffer = memory_code_buffer;
    const GifBlocks blocks{take_memory_overflow, release_nothing, nullptr};
    gif_gather(reader, store, blocks);
    gif_decode(header, store, page, blocks);
    if (header_out) *header_out = header;
    return true;
}
