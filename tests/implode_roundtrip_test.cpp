// SPDX-License-Identifier: MIT
// Our compressor against the unpacker: every variant, every kind of input,
// and trees that any standard decoder accepts.
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "tests/implode_inputs.h"
#include "tests/implode_stream_builder.h"
#include "tools/lib/implode_code_lengths.h"
#include "tools/lib/implode_compress.h"

namespace {

const uint16_t AllFlags[] = {0, 2, 4, 6};

std::vector<uint8_t> framed(uint16_t flags, const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> bytes;
    bytes.reserve(2 + stream.size());
    bytes.push_back(uint8_t(flags));
    bytes.push_back(uint8_t(flags >> 8));
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    return bytes;
}

// Reads the tree descriptions at the start of a stream as a standard
// decoder checks them: exactly 256, 64 and 64 symbols, each of 1 to 16
// bits, and a complete code (the Kraft sum is exactly 1).
void expect_standard_trees(const std::vector<uint8_t>& stream, uint16_t flags, const std::string& what) {
    size_t at = 0;
    std::vector<unsigned> sizes;
    if (flags & ImplodeLiteralTree) sizes.push_back(256);
    sizes.insert(sizes.end(), {64, 64});
    for (unsigned symbols : sizes) {
        ASSERT_LT(at, stream.size()) << what;
        unsigned bytes = stream[at++] + 1u;
        unsigned covered = 0;
        uint64_t kraft = 0;  // in units of 2^-16
        for (unsigned i = 0; i < bytes; ++i) {
            ASSERT_LT(at, stream.size()) << what;
            uint8_t b = stream[at++];
            unsigned length = (b & 15u) + 1, run = (b >> 4) + 1u;
            covered += run;
            kraft += uint64_t(run) << (16 - length);
        }
        EXPECT_EQ(covered, symbols) << what << ", flags " << flags;
        EXPECT_EQ(kraft, 1u << 16) << what << ", flags " << flags;
    }
}

// Packs and unpacks with room to spare: the stop rule, not the capacity,
// must end the decoding, right after the last byte. The trees must be
// standard ones.
void expect_round_trip(const std::vector<uint8_t>& data, uint16_t flags, const std::string& what,
                       ImplodeLevel level = ImplodeLevel::Default) {
    std::vector<uint8_t> bytes = framed(flags, implode_compress(data.data(), data.size(), flags, level));
    expect_standard_trees(std::vector<uint8_t>(bytes.begin() + 2, bytes.end()), flags, what);
    Decoded out = decode_bounded(bytes.data() + 2, bytes.size() - 2, uint32_t(data.size() + 300));
    EXPECT_EQ(out.report.result, UnpackResult::Ok) << what << ", flags " << flags;
    EXPECT_EQ(out.report.produced, data.size()) << what << ", flags " << flags;
    EXPECT_TRUE(out.output == data) << what << ", flags " << flags;
}

const char* level_name(ImplodeLevel level) { return level == ImplodeLevel::Best ? "best" : "default"; }

class ImplodeVariant : public ::testing::TestWithParam<std::tuple<uint16_t, ImplodeLevel>> {};

TEST_P(ImplodeVariant, RoundTripsEveryInput) {
    const auto [flags, level] = GetParam();
    for (const NamedInput& input : compressor_inputs()) expect_round_trip(input.data, flags, input.name, level);
}

INSTANTIATE_TEST_SUITE_P(ImplodeCompress, ImplodeVariant,
                         ::testing::Combine(::testing::ValuesIn(AllFlags),
                                            ::testing::Values(ImplodeLevel::Default, ImplodeLevel::Best)),
                         [](const auto& info) {
                             return "flags" + std::to_string(std::get<0>(info.param)) + "_" +
                                    level_name(std::get<1>(info.param));
                         });

// Inputs of several blocks: matches reach back across a block's start into
// the window before it, runs and repeats go on over the boundary, and the
// zeros before the input count only at its very start.
std::vector<uint8_t> blocks_input() {
    std::mt19937 random(22);
    std::vector<uint8_t> data = english_text(200000);
    std::vector<uint8_t> record(3000);
    for (uint8_t& b : record) b = uint8_t(random() % 7);
    while (data.size() < 300000) data.insert(data.end(), record.begin(), record.end());
    data.insert(data.end(), 20000, 0xFF);
    for (int i = 0; i < 30000; ++i) data.push_back(uint8_t(random()));
    std::vector<uint8_t> pixels = picture_pixels();
    while (data.size() < 600000) data.insert(data.end(), pixels.begin(), pixels.end());
    return data;
}

TEST(ImplodeCompress, InputsOfManyBlocksRoundTrip) {
    const std::vector<uint8_t> data = blocks_input();
    for (uint16_t flags : AllFlags) expect_round_trip(data, flags, "many blocks");
    expect_round_trip(std::vector<uint8_t>(data.begin() + 150000, data.begin() + 420000), 6, "two blocks",
                      ImplodeLevel::Best);
}

// A wide picture of plain areas with some detail: rows of long matches with
// literals between them, the kind of block the default level refines by
// shortest paths after its quick parse.
std::vector<uint8_t> plain_picture_with_detail(size_t rows) {
    constexpr size_t Row = 1500;  // 500 pixels of three bytes
    std::mt19937 random(1500);
    std::vector<uint8_t> p(rows * Row);
    for (size_t y = 0; y < rows; ++y)
        for (size_t x = 0; x < Row; x += 3) {
            const bool detail = y % 40 > 30 && x > 300 && x < 900 && random() % 6 == 0;
            const uint8_t shade = detail ? uint8_t(random()) : uint8_t(40 + y / 64 + (x > 750 ? 30 : 0));
            p[y * Row + x] = shade;
            p[y * Row + x + 1] = uint8_t(shade / 2);
            p[y * Row + x + 2] = uint8_t(255 - shade);
        }
    return p;
}

// Repeats of one random stretch: matches exactly one stretch back.
std::vector<uint8_t> repeated_noise(size_t stretch, size_t size) {
    std::mt19937 noise{unsigned(stretch)};
    std::vector<uint8_t> piece(stretch);
    for (uint8_t& b : piece) b = uint8_t(noise());
    std::vector<uint8_t> data;
    while (data.size() < size) data.insert(data.end(), piece.begin(), piece.end());
    data.resize(size);
    return data;
}

// The quick parse and its refining at the edges that matter: the sizes
// about four whole blocks, matches right at the window's reach or one byte
// beyond it, one byte over a megabyte, and blocks that get refined.
TEST(ImplodeCompress, QuickParseEdgesRoundTrip) {
    constexpr size_t MiB = 1 << 20;
    const std::vector<uint8_t> text = english_text(MiB + 1);
    const NamedInput inputs[] = {
        {"1 MiB - 1 of text", std::vector<uint8_t>(text.begin(), text.end() - 2)},
        {"1 MiB of text", std::vector<uint8_t>(text.begin(), text.end() - 1)},
        {"1 MiB + 1 of text", text},
        {"1 MiB + 1 of one byte", std::vector<uint8_t>(MiB + 1, 0x5A)},
        {"noise repeated at 4,096", repeated_noise(4096, 300000)},
        {"noise repeated at 4,097", repeated_noise(4097, 300000)},
        {"noise repeated at 8,192", repeated_noise(8192, 300000)},
        {"noise repeated at 8,193", repeated_noise(8193, 300000)},
        {"plain picture with detail", plain_picture_with_detail(500)},
    };
    for (const NamedInput& input : inputs)
        for (uint16_t flags : AllFlags) expect_round_trip(input.data, flags, input.name);
}

// Short inputs end on literals whose codes are a few bits long; the stream
// must still end so that the decoder stops after the last one.
TEST(ImplodeCompress, ShortInputsEndOnTheirLastSymbol) {
    std::mt19937 random(11);
    for (size_t size = 1; size <= 90; ++size)
        for (unsigned alphabet : {3u, 40u}) {
            std::vector<uint8_t> data(size);
            for (uint8_t& b : data) b = uint8_t('a' + random() % alphabet);
            for (uint16_t flags : AllFlags)
                expect_round_trip(data, flags,
                                  "size " + std::to_string(size) + " alphabet " + std::to_string(alphabet));
        }
}

TEST(ImplodeCompress, PacksRepetitionsFarBelowTheirSize) {
    std::vector<uint8_t> zeros(65536, 0);
    std::vector<uint8_t> text = english_text(20000);
    for (uint16_t flags : AllFlags) {
        EXPECT_LT(implode_compress(zeros.data(), zeros.size(), flags).size(), 600u) << flags;
        EXPECT_LT(implode_compress(text.data(), text.size(), flags).size(), text.size() / 8) << flags;
    }
}

TEST(ImplodeCompress, EmptyInputGivesCompleteTreesAlone) {
    for (uint16_t flags : AllFlags) {
        std::vector<uint8_t> stream = implode_compress(nullptr, 0, flags);
        expect_standard_trees(stream, flags, "empty");
        EXPECT_EQ(stream.size(), (flags & ImplodeLiteralTree ? 17u : 0u) + 5u + 5u) << "flat trees: " << flags;
    }
}

// The best level packs all four variants and keeps the smallest.
TEST(ImplodeCompress, BestVariantIsNoLongerThanAnyOther) {
    std::vector<uint8_t> text = english_text(5000);
    ImplodedStream best = implode_smallest(text.data(), text.size(), ImplodeLevel::Best);
    for (uint16_t flags : AllFlags)
        EXPECT_LE(best.stream.size(), implode_compress(text.data(), text.size(), flags, ImplodeLevel::Best).size());
    expect_round_trip(text, best.flags, "the smallest variant", ImplodeLevel::Best);
}

// The default level packs once, with the variant a quick trial on a sample
// picks: it must land within 1 % of the smallest of the four.
TEST(ImplodeCompress, TrialPicksANearlySmallestVariant) {
    std::vector<uint8_t> noise(100000);
    std::mt19937 random(3);
    for (uint8_t& b : noise) b = uint8_t(random() % 96);
    const std::vector<uint8_t> many = blocks_input();
    const NamedInput inputs[] = {{"text", english_text(150000)},
                                 {"noise of 96 values", noise},
                                 {"many blocks", std::vector<uint8_t>(many.begin(), many.begin() + 320000)}};
    for (const NamedInput& input : inputs) {
        ImplodedStream picked = implode_smallest(input.data.data(), input.data.size());
        size_t smallest = picked.stream.size();
        for (uint16_t flags : AllFlags)
            smallest = std::min(smallest, implode_compress(input.data.data(), input.data.size(), flags).size());
        EXPECT_LE(picked.stream.size(), smallest + smallest / 100) << input.name << ": flags " << picked.flags;
        expect_round_trip(input.data, picked.flags, input.name);
    }
}

// The quick repair of over-long codes (the parse's estimates) and
// package-merge (the stream's trees) both give complete codes of 1 to 16
// bits; the repair costs at most a few bits more.
TEST(ImplodeCodeLengths, QuickAndExactLengthsAreCompleteAndClose) {
    struct CountSet {
        const char* name;
        std::vector<uint32_t> counts;
    };
    std::vector<uint32_t> fibonacci(64, 0), sparse(256, 0), geometric(256, 0);
    fibonacci[0] = fibonacci[1] = 1;
    for (unsigned i = 2; i < 40; ++i) fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
    sparse[65] = 5000, sparse[66] = 1, sparse[200] = 2;
    for (unsigned i = 0; i < 256; ++i) geometric[i] = 1u << (i % 24);
    const CountSet sets[] = {{"Fibonacci counts", fibonacci}, {"three used of 256", sparse}, {"geometric", geometric}};
    for (const CountSet& set : sets) {
        const unsigned n = unsigned(set.counts.size());
        uint64_t bits[2] = {};
        for (LengthSearch search : {LengthSearch::Quick, LengthSearch::Exact}) {
            std::vector<uint8_t> lengths(n);
            choose_lengths(set.counts.data(), n, search, lengths.data());
            uint64_t kraft = 0;  // in units of 2^-16
            for (unsigned s = 0; s < n; ++s) {
                ASSERT_GE(lengths[s], 1) << set.name;
                ASSERT_LE(lengths[s], 16) << set.name;
                kraft += uint64_t(1) << (16 - lengths[s]);
                bits[search == LengthSearch::Exact] += uint64_t(set.counts[s]) * lengths[s];
            }
            EXPECT_EQ(kraft, 1u << 16) << set.name;
        }
        EXPECT_LE(bits[1], bits[0]) << set.name;
        EXPECT_LE(bits[0], bits[1] + bits[1] / 100 + 64) << set.name;
    }
}

// The harder level is never worse: for each variant, and for the variant
// each level picks for itself (a short input, where the trees' descriptions
// weigh most, among them).
TEST(ImplodeCompress, BestIsNoLargerThanDefault) {
    std::vector<uint8_t> short_input(2048);
    for (size_t i = 0; i < short_input.size(); ++i) short_input[i] = uint8_t(i % 5 == 0 ? i / 7 : 0);
    const NamedInput inputs[] = {{"text", english_text(30000)}, {"picture", picture_pixels()}, {"short", short_input}};
    for (const NamedInput& input : inputs) {
        const uint8_t* data = input.data.data();
        const size_t size = input.data.size();
        for (uint16_t flags : {uint16_t(0), uint16_t(6)})
            EXPECT_LE(implode_compress(data, size, flags, ImplodeLevel::Best).size(),
                      implode_compress(data, size, flags).size())
                << input.name << ", flags " << flags;
        EXPECT_LE(implode_smallest(data, size, ImplodeLevel::Best).stream.size(),
                  implode_smallest(data, size).stream.size())
            << input.name;
    }
}

}  // namespace
