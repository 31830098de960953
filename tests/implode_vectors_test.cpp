// SPDX-License-Identifier: MIT
// Streams made by other compressors (PKZIP 1.10 and others), read from the
// shared test vectors: every imploded entry must decode byte for byte.
#include "tests/skip_outside_ci.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <zlib.h>

#include "tests/implode_stream_builder.h"
#include "tools/lib/implode_compress.h"
#include "tools/lib/zip_archive.h"

namespace {

// Checks the unpacker, the zip reader and the compressor against archives kept in a shared folder.
// A test reads an archive whole, parses its directory and looks entries up by name; imploded data
// is then put behind its two flag bytes and decoded into a bounded area. The table of expected
// entries drives two of the tests, and its sizes and flags are compared with what the archives
// say. Without the folder the tests have nothing to work on, which the fixture settles before they
// start.
const std::string VectorFolder = ZIRUVAZI_SOURCE_DIR "/../shared/testdata/implode";

// A file that cannot be opened gives an empty vector and no error here; the callers go on to
// assert that the directory can be read.
std::vector<uint8_t> read_vector(const std::string& name) {
    std::ifstream in(VectorFolder + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// flags holds only the two bits under mask 6, and size is the unpacked size.
struct VectorEntry {
    const char* archive;
    const char* name;
    uint16_t flags;
    uint32_t size;
};

// The seven from PKZ110EI.ZIP are also counted on by StoredEntriesExtractWithTheirCrc, which
// expects 15 entries in that archive, 8 of them stored.
const VectorEntry ImplodedEntries[] = {
    {"PKZ110EI.ZIP", "TEST.GIF", 0, 2646},      {"PKZ110EI.ZIP", "TEST.PNG", 0, 4163},
    {"PKZ110EI.ZIP", "TEST.JPG", 0, 16461},     {"PKZ110EI.ZIP", "TEST~1.JPE", 0, 16461},
    {"PKZ110EI.ZIP", "TEST.PCX", 0, 29530},     {"PKZ110EI.ZIP", "TEST.BMP", 0, 750054},
    {"PKZ110EI.ZIP", "TEST.EXE", 0, 2426368},   {"example-i.zip", "I.BIN", 0, 2048},
    {"HWIMPODE.ZIP", "TESTDAT1.TXT", 6, 2009},  {"HWIMPODE.ZIP", "TESTDAT2.TXT", 6, 469},
    {"HWIMPODE.ZIP", "TESTDAT3.TXT", 6, 81410}, {"IMPLODE.ZIP", "TEST.BMP", 6, 750054},
    {"IMPLODE.ZIP", "TEST.GIF", 6, 2646},       {"IMPLODE.ZIP", "TEST.JPG", 6, 16461},
    {"IMPLODE.ZIP", "TEST.PCX", 6, 29530},      {"IMPLODE.ZIP", "TEST.PNG", 6, 4163},
};

// Names must match exactly, case included, and the first match wins; found is left as it was when
// there is none.
bool find_entry(const std::vector<ZipEntry>& entries, const std::string& name, ZipEntry& found) {
    for (const ZipEntry& e : entries)
        if (e.name == name) {
            found = e;
            return true;
        }
    return false;
}

class ImplodeVectors : public ::testing::Test {
protected:
    // GoogleTest does not run a test's body once SetUp has skipped it or failed fatally, so one
    // check here serves all the tests.
    void SetUp() override {
        if (!std::filesystem::is_directory(VectorFolder))
            SKIP_OUTSIDE_CI() << "no third-party implode vectors in " << VectorFolder;
    }
};

// Entries of up to 65,536 bytes go through the magazine's own call with an
// area of 65,536 bytes; larger ones get an area with room to spare. Either
// way the stop rule must end the stream exactly at the entry's size.
TEST_F(ImplodeVectors, EveryImplodedEntryDecodesWithItsCrc) {
    for (const VectorEntry& v : ImplodedEntries) {
        SCOPED_TRACE(std::string(v.archive) + " " + v.name);
        std::vector<uint8_t> archive = read_vector(v.archive);
        std::vector<ZipEntry> entries;
        std::string error;
        ASSERT_TRUE(read_zip_directory(archive, entries, error)) << error;
        ZipEntry e;
        ASSERT_TRUE(find_entry(entries, v.name, e));
        ASSERT_EQ(e.method, ZipImploded);
        // Other flag bits may be set in the archive and are not compared.
        EXPECT_EQ(e.flags & 6, v.flags);
        ASSERT_EQ(e.size, v.size);

        // decode_bounded takes no flags argument: the two bytes, low one first, must lie directly
        // before the pointer it is given, hence data() + 2 below.
        std::vector<uint8_t> stream{uint8_t(e.flags), uint8_t(e.flags >> 8)};
        stream.insert(stream.end(), archive.begin() + e.data_offset, archive.begin() + e.data_offset + e.packed_size);
        // An entry of 81,410 bytes gets 146,946. With room left over, a decoder that ran past the
        // end would show up in produced instead of being cut off by the area.
        const uint32_t area = e.size <= 65536 ? 65536 : e.size + 65536;
        Decoded out = decode_bounded(stream.data() + 2, e.packed_size, area);
        EXPECT_EQ(out.report.result, UnpackResult::Ok);
        EXPECT_EQ(out.report.produced, e.size);
        EXPECT_EQ(crc32_z(0, out.output.data(), out.output.size()), e.crc);
        EXPECT_TRUE(out.guard_intact);
    }
}

TEST_F(ImplodeVectors, StoredEntriesExtractWithTheirCrc) {
    std::vector<uint8_t> archive = read_vector("PKZ110EI.ZIP");
    std::vector<ZipEntry> entries;
    std::string error;
    ASSERT_TRUE(read_zip_directory(archive, entries, error)) << error;
    EXPECT_EQ(entries.size(), 15u);
    int stored = 0;
    for (const ZipEntry& e : entries) {
        if (e.method != ZipStored) continue;
        ++stored;
        std::vector<uint8_t> data;
        // No CRC is compared in this test itself; it relies on the return value. EXPECT, not
        // ASSERT, lets the remaining entries be tried after one fails.
        EXPECT_TRUE(extract_zip_entry(archive, e, data, error)) << error;
        EXPECT_EQ(data.size(), e.size);
    }
    EXPECT_EQ(stored, 8);  // and the 7 imploded ones above
}

// Their contents are real files: our compressor must give them back.
TEST_F(ImplodeVectors, OurCompressorRoundTripsTheirContents) {
    for (const VectorEntry& v : ImplodedEntries) {
        // Larger contents would not fit the area of 65,536 bytes used below.
        if (v.size > 65536) continue;
        SCOPED_TRACE(std::string(v.archive) + " " + v.name);
        std::vector<uint8_t> archive = read_vector(v.archive), data;
        std::vector<ZipEntry> entries;
        std::string error;
        ZipEntry e;
        // The && matters: entries is searched only once the directory has been read.
        ASSERT_TRUE(read_zip_directory(archive, entries, error) && find_entry(entries, v.name, e));
        ASSERT_TRUE(extract_zip_entry(archive, e, data, error)) << error;
        // Both variants are tried whatever the entry was first packed with, so a file from a flags
        // 0 archive is also packed with flags 6.
        for (uint16_t flags : {uint16_t(0), uint16_t(6)}) {
            std::vector<uint8_t> stream{uint8_t(flags), 0};
            // The compressor returns the packed data alone, so the flag bytes are put in front by
            // hand.
            std::vector<uint8_t> packed = implode_compress(data.data(), data.size(), flags);
            stream.insert(stream.end(), packed.begin(), packed.end());
            Decoded out = decode_bounded(stream.data() + 2, packed.size(), 65536);
            EXPECT_EQ(out.report.result, UnpackResult::Ok) << flags;
            EXPECT_TRUE(out.output == data) << flags;
        }
    }
}

}  // namespace
