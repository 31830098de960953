// SPDX-License-Identifier: MIT
// The host tools' table-driven explode against the magazine's bit-serial
// unpacker: on valid, damaged, cut and random streams, at every limit that
// matters, both must give the same result and the same bytes.
#include "tests/skip_outside_ci.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "tests/implode_inputs.h"
#include "tests/implode_stream_builder.h"
#include "tools/lib/explode.h"
#include "tools/lib/implode_compress.h"
#include "tools/lib/zip_archive.h"

namespace {

// Decodes the same compressed bytes with two decoders and demands the same result code, byte count
// and output, for failing streams as well as good ones. valid_streams() collects packed inputs and
// archive entries; the tests run them under several limits, flip their bits or cut them, and one
// test makes up its own bodies. All of these go through expect_same_as_unpacker(). The last test
// has no second decoder and compares with the original data instead. The random generators have
// fixed seeds, so a failing trial can be repeated by its number.
struct Stream {
    std::string name;
    // Only the values 0, 2, 4 and 6 occur. As in ZIP's flag word, 2 selects the larger window and
    // 4 the separate literal tree.
    uint16_t flags;
    std::vector<uint8_t> bytes;  // the stream alone
    size_t size;                 // what it unpacks to, when valid
};

// An ASSERT leaves only this helper, so the calling test goes on with its next stream.
void expect_same_as_unpacker(const Stream& s, size_t limit, const std::string& what) {
    std::vector<uint8_t> framed;
    framed.reserve(2 + s.bytes.size());
    // The call to the serial decoder passes no flags; they stand in the two bytes just before the
    // stream, low byte first, so flags 6 becomes 06 00.
    framed.push_back(uint8_t(s.flags));
    framed.push_back(uint8_t(s.flags >> 8));
    framed.insert(framed.end(), s.bytes.begin(), s.bytes.end());
    Decoded serial = decode_bounded(framed.data() + 2, s.bytes.size(), uint32_t(limit));
    std::vector<uint8_t> fast;
    UnpackReport report = explode_stream(s.flags, s.bytes.data(), s.bytes.size(), limit, fast, s.size);
    ASSERT_EQ(int(report.result), int(serial.report.result)) << what;
    // Counts are compared after failures too: both decoders must stop at the same byte of a
    // damaged stream, not merely both refuse it.
    ASSERT_EQ(report.produced, serial.report.produced) << what;
    ASSERT_EQ(fast.size(), report.produced) << what;
    ASSERT_TRUE(fast == serial.output) << what;
}

std::vector<Stream> valid_streams() {
    std::vector<Stream> streams;
    for (const NamedInput& input : compressor_inputs())
        for (uint16_t flags : {uint16_t(0), uint16_t(2), uint16_t(4), uint16_t(6)})
            streams.push_back({input.name + ", flags " + std::to_string(flags), flags,
                               implode_compress(input.data.data(), input.data.size(), flags), input.data.size()});
    const std::string folder = ZIRUVAZI_SOURCE_DIR "/../shared/testdata/implode";
    // Without the vectors only our own streams are checked; CI must have them.
    if (!std::filesystem::is_directory(folder) && every_check_must_run())
        ADD_FAILURE() << "CI=1, so this check may not run without the third-party implode vectors in " << folder;
    for (const char* archive_name : {"PKZ110EI.ZIP", "HWIMPODE.ZIP", "IMPLODE.ZIP", "example-i.zip"}) {
        std::ifstream in(folder + "/" + archive_name, std::ios::binary);
        std::vector<uint8_t> archive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<ZipEntry> entries;
        std::string error;
        if (!read_zip_directory(archive, entries, error)) continue;
        for (const ZipEntry& e : entries)
            if (e.method == ZipImploded && e.size <= 65536)
                streams.push_back({std::string(archive_name) + " " + e.name, uint16_t(e.flags & 6),
                                   std::vector<uint8_t>(archive.begin() + e.data_offset,
                                                        archive.begin() + e.data_offset + e.packed_size),
                                   e.size});
    }
    return streams;
}

// Exactly the size, one short of it, nothing, and room to spare.
TEST(HostExplode, ValidStreamsDecodeAsTheUnpackerDoes) {
    // A size of zero has nothing one short of it: s.size - 1 would wrap round to the largest
    // size_t, hence the test for zero.
    for (const Stream& s : valid_streams())
        for (size_t limit : {s.size, s.size ? s.size - 1 : 0, size_t(0), s.size + 1000})
            expect_same_as_unpacker(s, limit, s.name + ", limit " + std::to_string(limit));
}

TEST(HostExplode, DamagedAndCutStreamsFailAsTheUnpackerDoes) {
    std::mt19937 random(2222);
    for (const Stream& s : valid_streams()) {
        // With no bytes, the remainders by the stream's length below would divide by zero.
        if (s.bytes.empty()) continue;
        for (int trial = 0; trial < 12; ++trial) {
            Stream damaged = s;
            // One to three flips. Two may hit the same bit and cancel out, which does no harm, as
            // only agreement is asked for.
            for (int flips = 1 + int(random() % 3); flips > 0; --flips)
                damaged.bytes[random() % damaged.bytes.size()] ^= uint8_t(1u << (random() % 8));
            // The 500 bytes of room let damage that lengthens the output show itself before the
            // limit ends the decoding.
            expect_same_as_unpacker(damaged, s.size + 500, s.name + ", damaged " + std::to_string(trial));
            Stream cut = s;
            // The new length is 0 to size - 1, so at least one byte is lost and the stream may
            // become empty.
            cut.bytes.resize(random() % s.bytes.size());
            expect_same_as_unpacker(cut, s.size + 500, s.name + ", cut to " + std::to_string(cut.bytes.size()));
        }
    }
}

// Flat trees and random bits after them: mostly matches reaching before
// the start, long lengths and codes of every kind.
TEST(HostExplode, RandomBodiesDecodeAsTheUnpackerDoes) {
    std::mt19937 random(77);
    for (uint16_t flags : {uint16_t(0), uint16_t(2), uint16_t(4), uint16_t(6)})
        for (int trial = 0; trial < 200; ++trial) {
            HandStream h(flags);
            // Tree order matters: the literal tree, when the flags call for one, comes before the
            // two trees of 64.
            if (flags & ImplodeLiteralTree) h.flat_tree(256);
            h.flat_tree(64).flat_tree(64);
            for (int i = int(random() % 3000); i > 0; --i) h.value(random() & 1, 1);
            // h.bytes begins with the two flag bytes, which expect_same_as_unpacker() adds itself.
            // The size is 0 because nobody knows what a random body unpacks to.
            Stream s{"random body", flags, std::vector<uint8_t>(h.bytes.begin() + 2, h.bytes.end()), 0};
            for (size_t limit : {size_t(100), size_t(70000)})
                expect_same_as_unpacker(s, limit,
                                        "flags " + std::to_string(flags) + ", trial " + std::to_string(trial));
        }
}

// The output grows as it goes: far beyond the first guess of its size.
TEST(HostExplode, UnsizedStreamsGrowTheirOutput) {
    const std::vector<uint8_t> zeros(3000000, 0);
    // The stream does not carry its flags, so the same 6 must be given again when unpacking.
    const std::vector<uint8_t> stream = implode_compress(zeros.data(), zeros.size(), 6);
    std::vector<uint8_t> back;
    std::string error;
    ASSERT_TRUE(explode_unsized(6, stream.data(), stream.size(), back, error)) << error;
    EXPECT_TRUE(back == zeros);
}

// A stream handed on without a copy: the bytes handed are those of the
// unpacking, a damaged stream hands nothing, and the taker's own failure is
// the call's.
TEST(HostExplode, UnsizedStreamsHandTheirBytesOn) {
    std::vector<uint8_t> data(200000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i % 7 == 0 ? i / 13 : i % 3);
    const std::vector<uint8_t> stream = implode_compress(data.data(), data.size(), 6);
    std::vector<uint8_t> handed;
    std::string error;
    auto take = [&](const uint8_t* bytes, size_t size, std::string&) {
        handed.assign(bytes, bytes + size);
        return true;
    };
    ASSERT_TRUE(explode_unsized_into(6, stream.data(), stream.size(), take, error)) << error;
    EXPECT_TRUE(handed == data);

    handed.clear();
    // A literal tree described for more than 256 symbols.
    const std::vector<uint8_t> damaged(40, 0xFF);
    EXPECT_FALSE(explode_unsized_into(6, damaged.data(), damaged.size(), take, error));
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(error, unpack_failure_text(UnpackResult::BadCode));

    auto refuse = [](const uint8_t*, size_t, std::string& reason) {
        reason = "OUT: no room";
        return false;
    };
    EXPECT_FALSE(explode_unsized_into(6, stream.data(), stream.size(), refuse, error));
    EXPECT_EQ(error, "OUT: no room");
}

}  // namespace
