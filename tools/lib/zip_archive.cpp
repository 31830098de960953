// SPDX-License-Identifier: MIT
#include "tools/lib/zip_archive.h"

#include <algorithm>
#include <map>

#include <zlib.h>

#include "tools/lib/explode.h"
#include "tools/lib/implode_compress.h"
#include "platform/common/printable_text.h"

namespace {

// The signatures as little-endian numbers: put32 writes 0x04034b50 as the bytes 50 4B 03 04, which
// begin with "PK".
constexpr uint32_t LocalHeaderSignature = 0x04034b50;
constexpr uint32_t CentralHeaderSignature = 0x02014b50;
constexpr uint32_t EndOfDirectorySignature = 0x06054b50;
constexpr uint16_t VersionNeeded = 10;  // 1.0: stored and imploded entries
constexpr uint16_t VersionMadeBy = 10;  // MS-DOS host, 1.0
constexpr uint32_t DosArchiveAttribute = 0x20;
constexpr size_t LocalHeaderSize = 30;
constexpr size_t CentralHeaderSize = 46;
constexpr size_t EndOfDirectorySize = 22;

// Low byte first, built by shifts, so the output does not depend on the byte order of the machine.
void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Neither reader checks a length; the caller first makes sure that two or four bytes are there.
uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
// The upper half is widened before the shift, as a promoted 16-bit value shifted by 16 could
// overflow a signed int.
uint32_t get32(const uint8_t* p) { return uint32_t(get16(p)) | uint32_t(get16(p + 2)) << 16; }

// What was worked out for a member when its local header was written, kept so that its central
// header repeats the same values. `offset` is where the local header starts, and written[i]
// belongs to members[i].
struct Written {
    uint16_t flags;
    uint16_t method;
    uint32_t crc;
    uint32_t packed_size;
    uint32_t size;
    uint32_t offset;
};

// The fields local and central headers share, from "version needed" to the extra length.
void put_common(std::vector<uint8_t>& out, const Written& w, const ZipMember& m) {
    put16(out, VersionNeeded);
    put16(out, w.flags);
    put16(out, w.method);
    put16(out, m.dos_time);
    put16(out, m.dos_date);
    put32(out, w.crc);
    put32(out, w.packed_size);
    put32(out, w.size);
    put16(out, uint32_t(m.name.size()));
    // No extra field, so in a local header the name follows at once and the data comes right after
    // it.
    put16(out, 0);
}

}  // namespace

// Writes the local headers with their data first, then the central directory that points back at
// them, then the end record. Negative `flags` leave the choice of stream flags to
// implode_smallest; other values fix them for each member that has data.
std::vector<uint8_t> write_zip(const std::vector<ZipMember>& members, int flags, ImplodeLevel level) {
    std::vector<uint8_t> out;
    std::vector<Written> written;
    for (const ZipMember& m : members) {
        const uint32_t crc = uint32_t(crc32_z(0, m.data.data(), m.data.size()));
        // Starts out as a stored entry with no packed bytes, which is how an empty member stays.
        // The offset is taken here, before the header is appended.
        Written w{0, ZipStored, crc, 0, uint32_t(m.data.size()), uint32_t(out.size())};
        std::vector<uint8_t> packed;
        if (!m.data.empty()) {
            w.method = ZipImploded;
            if (flags < 0) {
                ImplodedStream best = implode_smallest(m.data.data(), m.data.size(), level);
                w.flags = best.flags;
                packed = std::move(best.stream);
            } else {
                // Keeps bits 1 and 2, so 7 becomes 6. Bit 0 must stay clear, because
                // extract_zip_entry takes it as the mark of an encrypted entry.
                w.flags = uint16_t(flags & 6);
                packed = implode_compress(m.data.data(), m.data.size(), w.flags, level);
            }
        }
        // The local header comes before the data and holds its packed size, so the member is
        // packed whole into a buffer before any of it is written.
        w.packed_size = uint32_t(packed.size());
        put32(out, LocalHeaderSignature);
        put_common(out, w, m);
        out.insert(out.end(), m.name.begin(), m.name.end());
        out.insert(out.end(), packed.begin(), packed.end());
        written.push_back(w);
    }
    const uint32_t directory_offset = uint32_t(out.size());
    for (size_t i = 0; i < members.size(); ++i) {
        const Written& w = written[i];
        put32(out, CentralHeaderSignature);
        put16(out, VersionMadeBy);
        put_common(out, w, members[i]);
        put16(out, 0);  // comment length
        put16(out, 0);  // disk number
        put16(out, 0);  // internal attributes
        put32(out, DosArchiveAttribute);
        put32(out, w.offset);
        out.insert(out.end(), members[i].name.begin(), members[i].name.end());
    }
    // Measured before the end record is appended, so that the record does not count towards the
    // directory.
    const uint32_t directory_size = uint32_t(out.size()) - directory_offset;
    put32(out, EndOfDirectorySignature);
    put16(out, 0);
    put16(out, 0);
    // The count goes in twice, for this disk and for the whole archive; read_zip_directory refuses
    // an archive where the two differ.
    put16(out, uint32_t(members.size()));
    put16(out, uint32_t(members.size()));
    put32(out, directory_size);
    put32(out, directory_offset);
    // With no comment the record is the last 22 bytes, so find_end_of_directory meets it on its
    // first try.
    put16(out, 0);
    return out;
}

namespace {

// The end record sits at the end, before a comment of up to 65,535 bytes.
bool find_end_of_directory(const std::vector<uint8_t>& archive, size_t& end, std::string& error) {
    const size_t size = archive.size();
    const uint8_t* a = archive.data();
    // Must come first: the subtraction below would wrap round on a shorter archive.
    if (size < EndOfDirectorySize) {
        error = "not a zip archive (too short)";
        return false;
    }
    end = size - EndOfDirectorySize;
    for (;;) {
        // The signature may also turn up inside a comment or data, so the comment length found
        // with it must fit in the archive too. In 127 bytes with a 5-byte comment the record is
        // found at 100, as 100 + 22 + 5 = 127.
        if (get32(a + end) == EndOfDirectorySignature && end + EndOfDirectorySize + get16(a + end + 20) <= size)
            return true;
        // Gives up at the start of the archive or 65,535 bytes back from the first try. For 70,000
        // bytes the tries run from 69,978 down to 4,443. The test for 0 also keeps the decrement
        // from wrapping.
        if (end == 0 || size - EndOfDirectorySize - end >= 0xFFFF) {
            error = "not a zip archive (no end of central directory)";
            return false;
        }
        --end;
    }
}

// One central directory entry at `at`, checked against the directory's end
// and the archive's: its local header and its data lie inside the archive.
// `next` is where the following entry starts.
bool read_directory_entry(const std::vector<uint8_t>& archive, size_t at, size_t directory_end, int number, ZipEntry& e,
                          size_t& next, std::string& error) {
    const size_t size = archive.size();
    const uint8_t* a = archive.data();
    // The size test stands on the left so that the signature is read when a whole header fits
    // before the directory's end.
    if (at + CentralHeaderSize > directory_end || get32(a + at) != CentralHeaderSignature) {
        error = "damaged zip archive (bad central directory entry " + std::to_string(number) + ")";
        return false;
    }
    // Flags, method, CRC and sizes are taken from the central header; the local one gives its
    // signature and the two lengths that locate the data.
    e.flags = get16(a + at + 8);
    e.method = get16(a + at + 10);
    e.crc = get32(a + at + 16);
    e.packed_size = get32(a + at + 20);
    e.size = get32(a + at + 24);
    const size_t name_length = get16(a + at + 28);
    const size_t extra_length = get16(a + at + 30);
    const size_t comment_length = get16(a + at + 32);
    const uint32_t local = get32(a + at + 42);
    // Three parts of variable length follow the fixed 46 bytes: a name of 8 with no extra field or
    // comment puts the next entry 54 bytes on. The name is copied after this end has been checked.
    next = at + CentralHeaderSize + name_length + extra_length + comment_length;
    if (next > directory_end) {
        error = "damaged zip archive (central directory entry " + std::to_string(number) + " runs over)";
        return false;
    }
    e.name.assign(reinterpret_cast<const char*>(a + at + CentralHeaderSize), name_length);
    // Added in 64 bits, because an offset near the top of the 32-bit range would wrap where size_t
    // is 32 bits wide and pass the test.
    if (uint64_t(local) + LocalHeaderSize > size || get32(a + local) != LocalHeaderSignature) {
        error = "damaged zip archive (no local header for " + printable_zip_name(e.name) + ")";
        return false;
    }
    // The local header has its own name and extra lengths, and the extra field may differ from the
    // central one, so the start of the data is worked out from the local values. A header at 0
    // with a name of 8 and no extra field puts the data at 38.
    const uint64_t data = uint64_t(local) + LocalHeaderSize + get16(a + local + 26) + get16(a + local + 28);
    if (data + e.packed_size > size) {
        error = "damaged zip archive (data of " + printable_zip_name(e.name) + " runs past the end)";
        return false;
    }
    e.local_offset = local;
    e.data_offset = uint32_t(data);
    return true;
}

}  // namespace

// Finds the end record, then follows the directory it points to. An archive without entries
// succeeds with an empty list; after a failure `entries` may hold those read before the fault.
bool read_zip_directory(const std::vector<uint8_t>& archive, std::vector<ZipEntry>& entries, std::string& error) {
    entries.clear();
    size_t end = 0;
    if (!find_end_of_directory(archive, end, error)) return false;
    const uint8_t* a = archive.data();
    const uint16_t disk = get16(a + end + 4);
    const uint16_t directory_disk = get16(a + end + 6);
    const uint16_t count = get16(a + end + 10);
    const uint32_t directory_size = get32(a + end + 12);
    const uint32_t directory_offset = get32(a + end + 16);
    if (disk != 0 || directory_disk != 0 || get16(a + end + 8) != count) {
        error = "multi-part zip archives are not supported";
        return false;
    }
    // The directory has to end at or before the end record. This bound is what
    // read_directory_entry relies on when it checks headers against directory_end alone.
    if (uint64_t(directory_offset) + directory_size > end) {
        error = "damaged zip archive (central directory out of range)";
        return false;
    }
    size_t at = directory_offset;
    const size_t directory_end = size_t(directory_offset) + directory_size;
    for (int i = 1; i <= count; ++i) {
        ZipEntry e;
        size_t next = 0;
        if (!read_directory_entry(archive, at, directory_end, i, e, next, error)) return false;
        entries.push_back(e);
        at = next;
    }
    return true;
}

// `entry` must come from read_zip_directory on this same archive, whose checks put the packed
// bytes inside it; they are not repeated here. `data` counts when the result is true, since a CRC
// mismatch is found after it has been filled.
bool extract_zip_entry(const std::vector<uint8_t>& archive, const ZipEntry& entry, std::vector<uint8_t>& data,
                       std::string& error) {
    const uint8_t* packed = archive.data() + entry.data_offset;
    const std::string name = printable_zip_name(entry.name);
    if (entry.flags & 1) {
        error = name + ": encrypted entries are not supported";
        return false;
    }
    if (entry.method == ZipStored) {
        // The copy below takes entry.size bytes, while the directory check covered packed_size, so
        // the two must agree.
        if (entry.packed_size != entry.size) {
            error = name + ": stored entry with differing sizes";
            return false;
        }
        data.assign(packed, packed + entry.size);
    } else if (entry.method == ZipImploded) {
        // The size in the directory is what counts: a standard decoder stops
        // there, whatever bits the stream still holds.
        if (entry.size > explode_most_bytes(entry.packed_size)) {
            error = name + ": the entry's size is more than its stream can hold";
            return false;
        }
        UnpackReport report = explode_stream(entry.flags, packed, entry.packed_size, entry.size, data, entry.size);
        if (report.produced != entry.size) {
            error = name + ": " +
                    (report.result == UnpackResult::Ok ? "the stream ends before the entry's size"
                                                       : unpack_failure_text(report.result));
            return false;
        }
    } else {
        error = name + ": compression method " + std::to_string(entry.method) + " is not supported";
        return false;
    }
    // Covers both methods, and is taken over the unpacked bytes as in write_zip.
    if (crc32_z(0, data.data(), data.size()) != entry.crc) {
        error = name + ": CRC-32 does not match";
        return false;
    }
    return true;
}

// Refuses an empty name, a leading slash of either kind, a colon in second place as in "C:x", a
// ".." part and a NUL byte. "a/../b" is refused, but "a..b" passes, since its dots are not a whole
// part.
bool zip_name_is_safe(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    size_t start = 0;
    // Runs one step past the last character so that the final part, as in "a/..", is compared too.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (name.compare(start, i - start, "..") == 0 && i - start == 2) return false;
            start = i + 1;
        }
    }
    // A NUL would cut the name short wherever it is passed on as a C string, leaving a path other
    // than the one checked.
    return name.find('\0') == std::string::npos;
}

// Rebuilds the name with single forward slashes and without empty or "." parts, so that spellings
// of one path compare equal: "a\.//b" becomes "a/b", and "./" becomes empty. A ".." part is kept;
// zip_name_is_safe is what refuses it.
std::string zip_path_of(const std::string& name) {
    std::string path;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '/' && name[i] != '\\') continue;
        const std::string part = name.substr(start, i - start);
        start = i + 1;
        if (part.empty() || part == ".") continue;
        if (!path.empty()) path += '/';
        path += part;
    }
    const char last = name.empty() ? '\0' : name.back();
    // The closing slash was lost with the empty last part; it is put back to mark a folder, so
    // "dir\" gives "dir/".
    if ((last == '/' || last == '\\') && !path.empty()) path += '/';
    return path;
}

std::string printable_zip_name(const std::string& name) { return printable_text(name); }

namespace {

bool same_entry(const std::vector<uint8_t>& archive, const ZipEntry& a, const ZipEntry& b) {
    // Equal packed sizes are needed before the bytes are compared, as std::equal takes its length
    // from the first range alone.
    if (a.method != b.method || a.flags != b.flags || a.crc != b.crc || a.size != b.size ||
        a.packed_size != b.packed_size)
        return false;
    return std::equal(archive.begin() + a.data_offset, archive.begin() + a.data_offset + a.packed_size,
                      archive.begin() + b.data_offset);
}

}  // namespace

// Turns the directory into the list of entries to extract: repeats of one path with the same
// contents are merged, and differing repeats or overlapping data refuse the whole archive. Order
// follows the directory, with the first of each set of repeats kept.
bool plan_zip_extraction(const std::vector<uint8_t>& archive, const std::vector<ZipEntry>& entries,
                         std::vector<ZipEntry>& plan, std::string& error) {
    plan.clear();
    std::map<std::string, size_t> by_path;  // extracted path -> its place in the plan
    for (const ZipEntry& e : entries) {
        const std::string path = zip_path_of(e.name);
        const bool is_folder = !e.name.empty() && (e.name.back() == '/' || e.name.back() == '\\');
        // A name such as "." passes the name check but leaves no path to write a file to, so it is
        // refused here; "./" names a folder and is skipped below.
        if (!zip_name_is_safe(e.name) || (path.empty() && !is_folder)) {
            error = "refused: entry name '" + printable_zip_name(e.name) + "' leaves the folder";
            return false;
        }
        if (path.empty()) continue;  // the folder itself
        // plan.size() is the index this entry gets if it is pushed next. insert leaves a known
        // path alone, so by_path keeps pointing at the first entry.
        const auto [known, added] = by_path.insert({path, plan.size()});
        if (added) {
            plan.push_back(e);
            continue;
        }
        if (!same_entry(archive, plan[known->second], e)) {
            error = "refused: two different entries are named '" + printable_zip_name(path) + "'";
            return false;
        }
    }
    // Pointers into `plan`, which must not grow or be reordered while they are in use.
    std::vector<const ZipEntry*> by_offset;
    for (const ZipEntry& e : plan) by_offset.push_back(&e);
    std::sort(by_offset.begin(), by_offset.end(),
              [](const ZipEntry* a, const ZipEntry* b) { return a->local_offset < b->local_offset; });
    // Once sorted by local header, comparing neighbours is enough, since each entry must end
    // before the next one begins. Data at 38 with 100 packed bytes ends at 138: a next header at
    // 138 is accepted, one at 120 refused. Merged repeats are already gone, so two directory
    // entries for the same data under one path do not count as an overlap.
    for (size_t i = 1; i < by_offset.size(); ++i) {
        const ZipEntry& before = *by_offset[i - 1];
        if (uint64_t(before.data_offset) + before.packed_size > by_offset[i]->local_offset) {
            error = "refused: the entries '" + printable_zip_name(before.name) + "' and '" +
                    printable_zip_name(by_offset[i]->name) + "' share their data";
            return false;
        }
    }
    return true;
}
