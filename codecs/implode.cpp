// SPDX-License-Identifier: MIT
// Unpacking of Imploded streams: a sliding dictionary of 4 or 8 KB whose
// literals, match lengths and upper distance bits are coded with
// Shannon-Fano trees. Trees are walked one bit per step; there are no
// lookup tables and no heap memory: the trees are static, the code list
// lives on the stack of the call and the output is the dictionary.
#include "codecs/implode.h"

#include <bit>
#include <cstring>

// ---- building a tree from its code lengths (the host explode builds the same) ----

namespace {

bool entry_before(const CodeEntry& a, const CodeEntry& b) {
    return a.bit_length != b.bit_length ? a.bit_length < b.bit_length : a.symbol < b.symbol;
}

// Shell sort, gap halving from half the entry count: by bit length, then symbol.
void sort_code_list(CodeEntry* list, unsigned count) {
    for (unsigned gap = count / 2; gap > 0; gap /= 2)
        for (unsigned i = gap; i < count; ++i) {
            CodeEntry moving = list[i];
            unsigned j = i;
            for (; j >= gap && entry_before(moving, list[j - gap]); j -= gap) list[j] = list[j - gap];
            list[j] = moving;
        }
}

// Follows the code from the root, most significant bit first, making inner
// nodes where the path is still empty. A path through a symbol, a slot taken
// twice or running out of node indices means the lengths form no prefix code.
bool insert_code(uint16_t (*nodes)[2], uint16_t root, uint16_t largest_leaf, const CodeEntry& entry,
                 uint16_t& next_free) {
    uint16_t node = root;
    for (int bit = entry.bit_length - 1; bit > 0; --bit) {
        uint16_t& slot = nodes[node][(entry.code >> bit) & 1u];
        if (slot == EmptyCodeSlot) {
            if (next_free <= largest_leaf) return false;
            slot = next_free--;
        } else if (slot <= largest_leaf) {
            return false;
        }
        node = slot;
    }
    uint16_t& leaf = nodes[node][entry.code & 1u];
    if (leaf != EmptyCodeSlot) return false;
    leaf = entry.symbol;
    return true;
}

}  // namespace

bool build_code_tree(uint16_t (*nodes)[2], uint16_t root, uint16_t largest_leaf, CodeEntry* list, unsigned count) {
    sort_code_list(list, count);
    uint16_t code = 0;
    uint16_t increment = 0;
    uint8_t last_length = 0;
    uint16_t next_free = uint16_t(root - 1);
    for (unsigned i = count; i-- > 0;) {
        code = uint16_t(code + increment);
        if (list[i].bit_length != last_length) {
            last_length = list[i].bit_length;
            increment = uint16_t(1u << (16 - last_length));
        }
        list[i].code = uint16_t(code >> (16 - last_length));
        if (!insert_code(nodes, root, largest_leaf, list[i], next_free)) return false;
    }
    return true;
}

namespace {

constexpr uint16_t EmptySlot = EmptyCodeSlot;

// One decoding tree: node n has child slots [n][0] (bit 0) and [n][1]
// (bit 1). A child at or below `largest_leaf` is a symbol; a larger one is
// the index of another node. Inner nodes are taken downwards from just
// below the root, so they always stay above the symbols.
struct CodeTree {
    uint16_t (*nodes)[2];
    uint16_t root;
    uint16_t largest_leaf;
};

uint16_t LiteralNodes[512][2];
uint16_t LengthNodes[128][2];
uint16_t DistanceNodes[128][2];

const CodeTree LiteralTree{LiteralNodes, 511, 255};
const CodeTree LengthTree{LengthNodes, 127, 63};
const CodeTree DistanceTree{DistanceNodes, 127, 63};

// Bits come least significant first. A byte is fetched only when its
// first bit is needed, so the reader never touches a byte past the stream.
// A marking bit above the bits of the byte tells how many are left.
struct BitReader {
    const uint8_t* source;
    uint32_t size;
    uint32_t fetched;
    uint32_t current;  // the bits not yet read above a marking 1; 1 alone: none left
    bool ran_out;
};

unsigned read_bit(BitReader& reader) {
    if (reader.current == 1) {
        if (reader.fetched == reader.size) {
            reader.ran_out = true;
            return 0;
        }
        reader.current = reader.source[reader.fetched++] | 0x100u;
    }
    unsigned bit = reader.current & 1u;
    reader.current >>= 1;
    return bit;
}

unsigned read_bits(BitReader& reader, unsigned count) {
    unsigned value = 0;
    for (unsigned i = 0; i < count; ++i) value |= read_bit(reader) << i;
    return value;
}

uint64_t bits_used(const BitReader& reader) {
    return uint64_t(reader.fetched) * 8 - unsigned(std::bit_width(reader.current) - 1);
}

void clear_tree(const CodeTree& tree) {
    for (unsigned n = 0; n <= tree.root; ++n) tree.nodes[n][0] = tree.nodes[n][1] = EmptySlot;
}

// The description: a count byte, then bytes of (symbols - 1) << 4 | (bit length - 1).
UnpackResult read_tree(BitReader& reader, const CodeTree& tree, CodeEntry* list) {
    clear_tree(tree);
    unsigned description_bytes = read_bits(reader, 8) + 1;
    unsigned count = 0;
    for (unsigned i = 0; i < description_bytes; ++i) {
        unsigned byte = read_bits(reader, 8);
        if (reader.ran_out) return UnpackResult::StreamEnded;
        unsigned bit_length = (byte & 15u) + 1;
        unsigned run = (byte >> 4) + 1;
        if (count + run > tree.largest_leaf + 1u) return UnpackResult::BadCode;
        for (unsigned r = 0; r < run; ++r, ++count) list[count] = CodeEntry{uint8_t(bit_length), uint8_t(count), 0};
    }
    if (!build_code_tree(tree.nodes, tree.root, tree.largest_leaf, list, count)) return UnpackResult::BadCode;
    return UnpackResult::Ok;
}

// Walks from the root one bit at a time until a symbol; EmptySlot when the
// bits lead nowhere. Child indices always decrease, so the walk ends.
uint16_t decode_symbol(BitReader& reader, const CodeTree& tree) {
    uint16_t node = tree.root;
    for (;;) {
        uint16_t child = tree.nodes[node][read_bit(reader)];
        // Inner nodes lie between the symbols and the empty mark.
        if (uint16_t(child - tree.largest_leaf - 1) >= uint16_t(EmptySlot - tree.largest_leaf - 1)) return child;
        node = child;
    }
}

}  // namespace

UnpackReport unpack_stream_counted(const uint8_t* source, uint8_t* destination, uint32_t packed_size,
                                   uint32_t capacity) {
    BitReader tree_reader{source, packed_size, 0, 1, false};
    uint16_t flags = uint16_t(source[-2] | source[-1] << 8);
    const bool large_dictionary = flags & ImplodeLargeDictionary;
    const bool literal_tree = flags & ImplodeLiteralTree;
    const unsigned low_distance_bits = large_dictionary ? 7 : 6;
    const unsigned minimum_match = literal_tree ? 3 : 2;
    const uint64_t stop_bits = packed_size > 0 ? uint64_t(packed_size - 1) * 8 : 0;

    CodeEntry list[256];
    UnpackReport report{UnpackResult::Ok, 0};
    if (literal_tree && (report.result = read_tree(tree_reader, LiteralTree, list)) != UnpackResult::Ok) return report;
    if ((report.result = read_tree(tree_reader, LengthTree, list)) != UnpackResult::Ok) return report;
    if ((report.result = read_tree(tree_reader, DistanceTree, list)) != UnpackResult::Ok) return report;

    // A reader of its own that no call sees, so the bytes written below
    // cannot be taken to change it.
    BitReader reader = tree_reader;
    uint32_t produced = 0;
    for (;;) {
        if (read_bit(reader)) {
            unsigned byte = literal_tree ? decode_symbol(reader, LiteralTree) : read_bits(reader, 8);
            if (reader.ran_out) return {UnpackResult::StreamEnded, produced};
            if (byte == EmptySlot) return {UnpackResult::BadCode, produced};
            if (produced == capacity) return {UnpackResult::OutputFull, produced};
            destination[produced++] = uint8_t(byte);
        } else {
            unsigned low = read_bits(reader, low_distance_bits);
            unsigned upper = decode_symbol(reader, DistanceTree);
            unsigned length = upper == EmptySlot ? EmptySlot : decode_symbol(reader, LengthTree);
            if (length == 63) length += read_bits(reader, 8);
            if (reader.ran_out) return {UnpackResult::StreamEnded, produced};
            if (upper == EmptySlot || length == EmptySlot) return {UnpackResult::BadCode, produced};
            length += minimum_match;
            // The dictionary is the output itself: a distance reaches at
            // most the window's size back, and before the first byte the
            // window holds zeros.
            const uint32_t back = ((upper << low_distance_bits) | low) + 1;
            const uint32_t room = capacity - produced;
            const uint32_t copied = length < room ? length : room;
            uint32_t n = 0;
            for (; n < copied && produced < back; ++n, ++produced) destination[produced] = 0;
            // Eight bytes at a time where they do not overlap their source.
            if (back >= 8)
                for (; n + 8 <= copied; n += 8, produced += 8)
                    std::memcpy(destination + produced, destination + produced - back, 8);
            for (; n < copied; ++n, ++produced) destination[produced] = destination[produced - back];
            if (copied < length) return {UnpackResult::OutputFull, produced};
        }
        if (bits_used(reader) >= stop_bits) return {UnpackResult::Ok, produced};
    }
}

UnpackResult unpack_stream(const uint8_t* source, uint8_t* destination, uint32_t packed_size, uint32_t capacity) {
    return unpack_stream_counted(source, destination, packed_size, capacity).result;
}
