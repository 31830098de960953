// Our compressor against the unpacker: every variant, every kind of input,
// and trees that any standard decoder accepts.
#include <gtest/gtest.h>

#include <random>

#include "tests/implode_inputs.h"
#include "tests/implode_stream_builder.h"
#include "tools/lib/implode_compress.h"

namespace {

const uint16_t AllFlags[] = {0, 2, 4, 6};

std::vector<uint8_t> framed(uint16_t flags, const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> bytes{uint8_t(flags), uint8_t(flags >> 8)};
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
void expect_round_trip(const std::vector<uint8_t>& data, uint16_t flags, const std::string& what) {
    std::vector<uint8_t> bytes = framed(flags, implode_compress(data.data(), data.size(), flags));
    expect_standard_trees(std::vector<uint8_t>(bytes.begin() + 2, bytes.end()), flags, what);
    Decoded out = decode_bounded(bytes.data() + 2, bytes.size() - 2, uint32_t(data.size() + 300));
    EXPECT_EQ(out.report.result, UnpackResult::Ok) << what << ", flags " << flags;
    EXPECT_EQ(out.report.produced, data.size()) << what << ", flags " << flags;
    EXPECT_TRUE(out.output == data) << what << ", flags " << flags;
}

class ImplodeVariant : public ::testing::TestWithParam<uint16_t> {};

TEST_P(ImplodeVariant, RoundTripsEveryInput) {
    for (const NamedInput& input : compressor_inputs()) expect_round_trip(input.data, GetParam(), input.name);
}

INSTANTIATE_TEST_SUITE_P(ImplodeCompress, ImplodeVariant, ::testing::ValuesIn(AllFlags),
                         [](const auto& info) { return "flags" + std::to_string(info.param); });

// Short inputs end on literals whose codes are a few bits long; the stream
// must still end so that the decoder stops after the last one.
TEST(ImplodeCompress, ShortInputsEndOnTheirLastSymbol) {
    std::mt19937 random(11);
    for (size_t size = 1; size <= 90; ++size)
        for (unsigned alphabet : {3u, 40u}) {
            std::vector<uint8_t> data(size);
            for (uint8_t& b : data) b = uint8_t('a' + random() % alphabet);
            for (uint16_t flags : AllFlags)
                expect_round_trip(data, flags, "size " + std::to_string(size) + " alphabet " + std::to_string(alphabet));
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

TEST(ImplodeCompress, SmallestVariantIsNoLongerThanAnyOther) {
    std::vector<uint8_t> text = english_text(5000);
    ImplodedStream best = implode_smallest(text.data(), text.size());
    for (uint16_t flags : AllFlags) EXPECT_LE(best.stream.size(), implode_compress(text.data(), text.size(), flags).size());
    expect_round_trip(text, best.flags, "the smallest variant");
}

}  // namespace
