// SPDX-License-Identifier: MIT
// The .zip layer: header fields, names that stay inside the folder.
#include <gtest/gtest.h>

#include <string>

#include <zlib.h>

#include "tools/lib/zip_archive.h"

namespace {

// Writes small archives in memory with write_zip and checks them from two sides: raw bytes at
// fixed header offsets, then the same bytes read back through read_zip_directory and
// extract_zip_entry. The two readers here take little-endian fields and do no bounds check, so an
// offset must leave room for its field. Good archives are then damaged by single bytes to see the
// error text, and a table of names goes through zip_name_is_safe, which needs no archive.
uint16_t get16(const std::vector<uint8_t>& a, size_t at) { return uint16_t(a[at] | a[at + 1] << 8); }
uint32_t get32(const std::vector<uint8_t>& a, size_t at) { return get16(a, at) | uint32_t(get16(a, at + 2)) << 16; }

std::vector<uint8_t> text(size_t n) {
    std::vector<uint8_t> t;
    while (t.size() < n) {
        const char* line = "a line of the archive's first member\r\n";
        t.insert(t.end(), line, line + 39);
    }
    // Whole lines overshoot, so the end is cut: 5000 bytes come from 129 rounds of 39, which make
    // 5031.
    t.resize(n);
    return t;
}

// Both headers of every entry say method 6, version needed 1.0, the
// implode flags, the CRC-32 and both sizes; an empty member is stored.
TEST(ImplodeZip, HeadersDescribeEachEntry) {
    const std::vector<ZipMember> members = {{"FIRST.TXT", text(5000), 0x6000, 0x1A21}, {"EMPTY.DAT", {}, 0, 0x1A21}};
    const std::vector<uint8_t> a = write_zip(members, 6);

    ASSERT_EQ(get32(a, 0), 0x04034b50u);
    EXPECT_EQ(get16(a, 4), 10);  // version needed
    EXPECT_EQ(get16(a, 6), 6);   // 8 KB, three trees
    EXPECT_EQ(get16(a, 8), 6);   // imploded
    EXPECT_EQ(get16(a, 10), 0x6000);
    EXPECT_EQ(get16(a, 12), 0x1A21);
    EXPECT_EQ(get32(a, 14), crc32_z(0, members[0].data.data(), 5000));
    EXPECT_EQ(get32(a, 22), 5000u);
    EXPECT_EQ(std::string(a.begin() + 30, a.begin() + 39), "FIRST.TXT");

    // Without a comment the end record is 22 bytes long, so it starts 22 from the end; its field
    // at 16 gives the central directory's offset.
    const size_t end = a.size() - 22;
    ASSERT_EQ(get32(a, end), 0x06054b50u);
    EXPECT_EQ(get16(a, end + 10), 2);
    const size_t central = get32(a, end + 16);
    ASSERT_EQ(get32(a, central), 0x02014b50u);
    EXPECT_EQ(get16(a, central + 6), 10);
    EXPECT_EQ(get16(a, central + 10), 6);
    EXPECT_EQ(get32(a, central + 16), get32(a, 14));
    EXPECT_EQ(get32(a, central + 20), get32(a, 18));
    EXPECT_EQ(get32(a, central + 42), 0u);  // local header offset

    std::vector<ZipEntry> entries;
    std::string error;
    ASSERT_TRUE(read_zip_directory(a, entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].method, ZipStored);
    EXPECT_EQ(entries[1].size, 0u);
    for (size_t i = 0; i < 2; ++i) {
        std::vector<uint8_t> data;
        EXPECT_TRUE(extract_zip_entry(a, entries[i], data, error)) << error;
        EXPECT_EQ(data, members[i].data);
    }
}

TEST(ImplodeZip, DamagedDirectoriesAreNamed) {
    const std::vector<uint8_t> good = write_zip({{"A.TXT", text(800), 0, 33}}, 0);
    std::vector<uint8_t> commented = good;
    // The comment length is the record's last two bytes, low byte first; it is set before the
    // insert moves the vector's end.
    commented[commented.size() - 2] = 4;  // a comment of 4 bytes
    commented.insert(commented.end(), {'n', 'o', 't', 'e'});
    std::vector<ZipEntry> entries;
    std::string error;
    EXPECT_TRUE(read_zip_directory(commented, entries, error)) << error;

    struct Case {
        const char* what;
        size_t from_end;  // offset from the end record
        uint8_t value;
        const char* says;
    } cases[] = {
        {"directory offset beyond the file", 16 + 3, 0x7F, "central directory out of range"},
        {"two disks", 4, 1, "multi-part"},
        {"no end record", 0, 'X', "no end of central directory"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        // With from_end at 16 + 3 this hits the top byte of the directory offset, so 0x7F puts it
        // at 0x7F000000 or more.
        bad[bad.size() - 22 + c.from_end] = c.value;
        EXPECT_FALSE(read_zip_directory(bad, entries, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
    // The directory stays intact here; the damage shows when its entry is followed to offset 0.
    std::vector<uint8_t> local_moved = good;
    local_moved[0] = 'X';
    EXPECT_FALSE(read_zip_directory(local_moved, entries, error));
    EXPECT_NE(error.find("no local header for A.TXT"), std::string::npos) << error;
}

TEST(ImplodeZip, NamesMustStayInsideTheFolder) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"README.TXT", true},  {"DOCS/GAME.NFO", true}, {"a..b", true},
        {"..a/b", true},       {"./x", true},           {"", false},
        {"..", false},         {"../x", false},         {"a/../../x", false},
        {"a\\..\\x", false},   {"/etc/passwd", false},  {"\\WINDOWS\\x", false},
        {"C:GAME.EXE", false}, {"a/..", false},
    };
    // Two dots count only as a whole path component, with either slash as separator: a..b and
    // ..a/b pass, while a/.. is refused although it climbs no higher than the folder.
    for (const Case& c : cases) EXPECT_EQ(zip_name_is_safe(c.name), c.safe) << c.name;
}

}  // namespace
