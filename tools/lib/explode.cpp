// SPDX-License-Identifier: MIT
// Host-side decoding of Imploded streams. The trees are built exactly as
// the magazine's unpacker builds them (same code order, same node budget,
// so the same descriptions are refused) and then read through a lookup
// table of the next bits; codes longer than the table walk the tree. Bits
// past the stream's end read as zeros and a symbol that used any of them
// ends the stream, as in the bit-serial unpacker.
#include "tools/lib/explode.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr uint16_t EmptySlot = EmptyCodeSlot;
constexpr unsigned LiteralTableBits = 11;
constexpr unsigned ShortTableBits = 8;  // the length and distance trees
// Spare bytes after the output so that copies go eight bytes at a time.
constexpr size_t CopySlack = 8;
// The output starts at the size expected, but never larger than this: a
// size claimed by an archive is only a claim, and the output grows (doubling)
// as the stream really produces bytes.
constexpr size_t FirstOutputMost = size_t(8) << 20;
// No symbol yields more than 321 bytes from 17 bits, so a stream cannot grow
// beyond 160 bytes per packed byte (the trees' own bytes give the rest).
constexpr uint64_t MostBytesPerPackedByte = 160;
constexpr uint64_t MostBytesBeyondRatio = 1024;

// A table entry: what the next `bits` bits lead to.
enum class Reach : uint8_t { Symbol, Nothing, Node };
struct Entry {
    uint16_t value;  // the symbol, or the node to walk on from
    uint8_t bits;
    Reach reach;
};

struct Tree {
    uint16_t nodes[512][2];
    uint16_t root;
    uint16_t largest_leaf;
    unsigned table_bits;
    Entry table[1u << LiteralTableBits];
};

// Bits least significant first, up to 64 held at a time; past the end of
// the stream they read as zeros.
struct BitSource {
    const uint8_t* stream;
    size_t size;
    size_t next = 0;  // the next byte to take in
    uint64_t held = 0;
    unsigned count = 0;

    // Bits taken out so far: those of the bytes taken in, less those held.
    uint64_t used() const { return 8 * uint64_t(next) - count; }

    // At least 56 bits held afterwards.
    void refill() {
        if constexpr (std::endian::native == std::endian::little) {
            if (next + 8 <= size) {
                uint64_t word;
                std::memcpy(&word, stream + next, 8);
                held |= word << count;
                next += (63 - count) >> 3;
                count |= 56;
                return;
            }
        }
        while (count <= 56) {
            held |= uint64_t(next < size ? stream[next] : 0) << count;
            ++next;
            count += 8;
        }
    }
    unsigned peek(unsigned n) const { return unsigned(held & ((uint64_t(1) << n) - 1)); }
    void drop(unsigned n) {
        held >>= n;
        count -= n;
    }
    unsigned take(unsigned n) {
        const unsigned value = peek(n);
        drop(n);
        return value;
    }
};

void fill_table(Tree& tree) {
    for (unsigned index = 0; index < (1u << tree.table_bits); ++index) {
        uint16_t node = tree.root;
        Entry entry{node, uint8_t(tree.table_bits), Reach::Node};
        for (unsigned bit = 0; bit < tree.table_bits; ++bit) {
            const uint16_t child = tree.nodes[node][(index >> bit) & 1u];
            if (child == EmptySlot || child <= tree.largest_leaf) {
                entry = Entry{child, uint8_t(bit + 1), child == EmptySlot ? Reach::Nothing : Reach::Symbol};
                break;
            }
            node = child;
            entry.value = node;
        }
        tree.table[index] = entry;
    }
}

UnpackResult read_tree(BitSource& bits, Tree& tree, unsigned symbols, unsigned table_bits) {
    tree.root = uint16_t(2 * symbols - 1);
    tree.largest_leaf = uint16_t(symbols - 1);
    tree.table_bits = table_bits;
    for (unsigned n = 0; n <= tree.root; ++n) tree.nodes[n][0] = tree.nodes[n][1] = EmptySlot;
    CodeEntry list[256];
    bits.refill();
    const unsigned description_bytes = bits.take(8) + 1;
    unsigned count = 0;
    for (unsigned i = 0; i < description_bytes; ++i) {
        bits.refill();
        const unsigned byte = bits.take(8);
        if (bits.used() > 8 * uint64_t(bits.size)) return UnpackResult::StreamEnded;
        const unsigned bit_length = (byte & 15u) + 1, run = (byte >> 4) + 1;
        if (count + run > symbols) return UnpackResult::BadCode;
        for (unsigned r = 0; r < run; ++r, ++count) list[count] = CodeEntry{uint8_t(bit_length), uint8_t(count), 0};
    }
    // Codes and nodes exactly as the magazine's unpacker gives them, so the
    // same descriptions are refused.
    if (!build_code_tree(tree.nodes, tree.root, tree.largest_leaf, list, count)) return UnpackResult::BadCode;
    fill_table(tree);
    return UnpackResult::Ok;
}

// The symbol the next bits lead to, or EmptySlot.
[[gnu::always_inline]] inline unsigned decode_symbol(BitSource& bits, const Tree& tree) {
    const Entry entry = tree.table[bits.peek(tree.table_bits)];
    bits.drop(entry.bits);
    if (entry.reach != Reach::Node) return entry.value;
    uint16_t node = entry.value;
    for (;;) {
        const uint16_t child = tree.nodes[node][bits.take(1)];
        if (child == EmptySlot || child <= tree.largest_leaf) return child;
        node = child;
    }
}

// Where the bytes go: an area that `grow` makes room in as the stream
// goes, never beyond the limit plus the copy slack.
struct OutputArea {
    uint8_t* bytes;
    size_t size;
    void* owner;
    void (*grow)(OutputArea& area, size_t needed, size_t most);
};

// Room for `more` bytes after `produced` and the copy slack.
uint8_t* make_room(OutputArea& area, size_t produced, size_t more, size_t limit) {
    const size_t needed = produced + more + CopySlack;
    if (needed > area.size) area.grow(area, needed, limit + CopySlack);
    return area.bytes;
}

// A vector that doubles as it fills.
void grow_vector(OutputArea& area, size_t needed, size_t most) {
    auto& data = *static_cast<std::vector<uint8_t>*>(area.owner);
    data.resize(std::min(std::max(needed, 2 * data.size()), most));
    area.bytes = data.data();
    area.size = data.size();
}

// Copies `length` bytes from `distance` back, byte by byte in effect;
// before the start the window holds zeros.
void copy_match(uint8_t* out, size_t produced, size_t distance, size_t length) {
    uint8_t* to = out + produced;
    if (distance > produced) {
        for (size_t k = 0; k < length; ++k) to[k] = produced + k >= distance ? out[produced + k - distance] : 0;
        return;
    }
    const uint8_t* from = to - distance;
    if (distance >= 8) {
        for (size_t k = 0; k < length; k += 8) std::memcpy(to + k, from + k, 8);
        return;
    }
    if (distance == 1) {  // a run of one byte
        std::memset(to, from[0], length);
        return;
    }
    // A short pattern repeats: once it stands whole patterns of at least
    // eight bytes long, eight bytes at a time from that far back.
    const size_t step = (8 + distance - 1) / distance * distance;
    const size_t first = std::min(length, step);
    for (size_t k = 0; k < first; ++k) to[k] = from[k];
    for (size_t k = step; k < length; k += 8) std::memcpy(to + k, to + k - step, 8);
}

UnpackReport explode_core(uint16_t flags, const uint8_t* stream, size_t packed_size, size_t limit, OutputArea& data,
                          Tree* trees) {
    const bool large_dictionary = flags & ImplodeLargeDictionary;
    const bool literal_tree = flags & ImplodeLiteralTree;
    const unsigned low_bits = large_dictionary ? 7 : 6;
    const unsigned minimum_match = literal_tree ? 3 : 2;
    const uint64_t total_bits = 8 * uint64_t(packed_size);
    const uint64_t stop_bits = packed_size > 0 ? total_bits - 8 : 0;
    Tree& literals = trees[0];
    Tree& lengths = trees[1];
    Tree& distances = trees[2];

    BitSource bits{stream, packed_size};
    UnpackReport report{UnpackResult::Ok, 0};
    if (literal_tree && (report.result = read_tree(bits, literals, 256, LiteralTableBits)) != UnpackResult::Ok)
        return report;
    if ((report.result = read_tree(bits, lengths, 64, ShortTableBits)) != UnpackResult::Ok) return report;
    if ((report.result = read_tree(bits, distances, 64, ShortTableBits)) != UnpackResult::Ok) return report;

    size_t produced = 0;
    uint8_t* out = data.bytes;
    for (;;) {
        bits.refill();
        if (bits.take(1)) {
            const unsigned byte = literal_tree ? decode_symbol(bits, literals) : bits.take(8);
            if (bits.used() > total_bits) return {UnpackResult::StreamEnded, uint32_t(produced)};
            if (byte == EmptySlot) return {UnpackResult::BadCode, uint32_t(produced)};
            if (produced == limit) return {UnpackResult::OutputFull, uint32_t(produced)};
            if (produced + CopySlack >= data.size) out = make_room(data, produced, 1, limit);
            out[produced++] = uint8_t(byte);
        } else {
            const unsigned low = bits.take(low_bits);
            const unsigned upper = decode_symbol(bits, distances);
            unsigned length = upper == EmptySlot ? EmptySlot : decode_symbol(bits, lengths);
            if (length == 63) length += bits.take(8);
            if (bits.used() > total_bits) return {UnpackResult::StreamEnded, uint32_t(produced)};
            if (upper == EmptySlot || length == EmptySlot) return {UnpackResult::BadCode, uint32_t(produced)};
            length += minimum_match;
            const size_t fits = std::min<size_t>(length, limit - produced);
            if (produced + fits + CopySlack > data.size) out = make_room(data, produced, fits, limit);
            copy_match(out, produced, (size_t(upper) << low_bits | low) + 1, fits);
            produced += fits;
            if (fits < length) return {UnpackResult::OutputFull, uint32_t(produced)};
        }
        if (bits.used() >= stop_bits) return {UnpackResult::Ok, uint32_t(produced)};
    }
}

}  // namespace

UnpackReport explode_stream(uint16_t flags, const uint8_t* stream, size_t packed_size, size_t limit,
                            std::vector<uint8_t>& data, size_t expected) {
    // The counts the magazine's call reports are 32-bit.
    if (packed_size > 0xFFFFFFFFu) {
        data.clear();
        return UnpackReport{UnpackResult::StreamEnded, 0};
    }
    limit = std::min<size_t>({limit, 0xFFFFFFFFu, size_t(explode_most_bytes(packed_size))});
    data.resize(std::min({limit, std::max<size_t>(expected, 4096), FirstOutputMost}) + CopySlack);
    OutputArea area{data.data(), data.size(), &data, grow_vector};
    std::vector<Tree> trees(3);
    UnpackReport report = explode_core(flags, stream, packed_size, limit, area, trees.data());
    data.resize(report.produced);
    return report;
}

bool explode_unsized(uint16_t flags, const uint8_t* stream, size_t packed_size, std::vector<uint8_t>& data,
                     std::string& error) {
    UnpackReport report =
        explode_stream(flags, stream, packed_size, explode_most_bytes(packed_size), data, packed_size * 4);
    if (report.result == UnpackResult::Ok) return true;
    error = unpack_failure_text(report.result);
    return false;
}

// The bytes go into an area as large as the stream could ever unpack to,
// reserved but not taken: a page is taken when the decoder first writes
// it, and only once, with nothing copied as the output grows.
bool explode_unsized_into(uint16_t flags, const uint8_t* stream, size_t packed_size,
                          const std::function<bool(const uint8_t*, size_t, std::string&)>& take, std::string& error) {
    if (packed_size > 0xFFFFFFFFu) {
        error = unpack_failure_text(UnpackResult::StreamEnded);
        return false;
    }
    const size_t limit = std::min<size_t>(size_t(explode_most_bytes(packed_size)), 0xFFFFFFFFu);
    const size_t reserved = limit + CopySlack;
    void* mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) {
        // No room to reserve (a limit on the address space): the output
        // grows as it goes instead.
        std::vector<uint8_t> data;
        return explode_unsized(flags, stream, packed_size, data, error) && take(data.data(), data.size(), error);
    }
    OutputArea area{static_cast<uint8_t*>(mapped), reserved, nullptr, nullptr};
    std::vector<Tree> trees(3);
    const UnpackReport report = explode_core(flags, stream, packed_size, limit, area, trees.data());
    bool taken = false;
    if (report.result != UnpackResult::Ok) error = unpack_failure_text(report.result);
    else taken = take(area.bytes, report.produced, error);
    munmap(mapped, reserved);
    return taken;
}

uint64_t explode_most_bytes(uint64_t packed_size) {
    return packed_size * MostBytesPerPackedByte + MostBytesBeyondRatio;
}

const char* unpack_failure_text(UnpackResult result) {
    switch (result) {
        case UnpackResult::Ok: return "unpacked";
        case UnpackResult::OutputFull: return "the stream unpacks to more than its size";
        case UnpackResult::StreamEnded: return "the stream is cut short";
        case UnpackResult::BadCode: return "the stream holds an invalid code tree or code";
    }
    return "the stream is damaged";
}
