// SPDX-License-Identifier: MIT
// implode, explode, zip and unzip: raw imploded streams and .zip archives.
// A raw stream file holds the two-byte ImplodeFlags word, then the stream.
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/lib/explode.h"
#include "tools/lib/implode_compress.h"
#include "platform/common/printable_text.h"
#include "tools/lib/output_file.h"
#include "tools/lib/zip_archive.h"
#include "tools/tool/commands.h"

namespace {

bool read_whole_file(const std::string& path, std::vector<uint8_t>& data, std::string& error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        error = path + ": not a readable file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    // Read at its size in one go: no growing copies of a large input.
    const uintmax_t size = std::filesystem::file_size(path, code);
    data.resize(code ? 0 : size_t(size));
    in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()));
    if (in.bad() || !in.is_open() || in.gcount() != std::streamsize(data.size())) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

bool write_whole_file(const std::string& path, const uint8_t* data, size_t size, std::string& error) {
    return write_output(path, data, size, OutputMode::Truncate, error);
}

// "--flags N" with N one of 0, 2, 4, 6 (-1, the variant that packs
// smallest, when absent) and "--best" for the smallest stream at any cost of
// time. False for a bad value, with the problem in `error`.
struct PackOptions {
    int flags = -1;
    ImplodeLevel level = ImplodeLevel::Default;
};

bool read_pack_options(const ParsedArguments& arguments, PackOptions& options, std::string& error) {
    options = PackOptions{};
    if (arguments.given("best")) options.level = ImplodeLevel::Best;
    if (const std::string* value = arguments.value("flags")) {
        if (value->size() != 1 || std::strchr("0246", (*value)[0]) == nullptr) {
            error = "--flags must be 0, 2, 4 or 6, not \"" + printable_text(*value) + "\"";
            return false;
        }
        options.flags = (*value)[0] - '0';
    }
    return true;
}

// The name a file gets in an archive: the path as given, without a leading
// "/" or "./".
std::string archive_name(std::string path) {
    for (;;) {
        if (path.rfind("./", 0) == 0) path.erase(0, 2);
        else if (!path.empty() && path[0] == '/') path.erase(0, 1);
        else return path;
    }
}

void dos_time_of(const std::string& path, uint16_t& time, uint16_t& date) {
    struct stat info {};
    std::tm local{};
    time_t when = stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
    localtime_r(&when, &local);
    if (local.tm_year < 80) {  // DOS dates start in 1980
        time = 0;
        date = (1 << 5) | 1;
        return;
    }
    time = uint16_t(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    date = uint16_t((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
}

// The compressor's working buffers of a megabyte or so come and go block
// by block. Beside a large input each is mapped and given back whole, so
// none is still held when the stream is written beside the input. Beside a
// small one they are all kept and reused: pages given back and taken again
// cost more than the packing itself.
constexpr int LargeBufferBytes = 256 * 1024;
constexpr size_t LargeInputBytes = size_t{4} << 20;
constexpr int KeepEverything = 32 << 20;  // the largest threshold malloc accepts

void plan_buffers_for(size_t input_bytes) {
    if (input_bytes >= LargeInputBytes) {
        mallopt(M_MMAP_THRESHOLD, LargeBufferBytes);
        return;
    }
    mallopt(M_MMAP_THRESHOLD, KeepEverything);
    mallopt(M_TRIM_THRESHOLD, KeepEverything);
}

}  // namespace

int implode_command(const ParsedArguments& arguments) {
    PackOptions options;
    std::string error;
    if (!read_pack_options(arguments, options, error)) return bad_operand("implode", error);
    const std::string in = arguments.operands[0], out = arguments.operands[1];
    std::vector<uint8_t> data;
    if (!read_whole_file(in, data, error)) return fail(error);
    if (data.empty()) return fail(in + ": empty; an imploded stream holds at least one byte");
    plan_buffers_for(data.size());
    ImplodedStream packed{uint16_t(options.flags), {}};
    if (options.flags < 0) packed = implode_smallest(data.data(), data.size(), options.level);
    else packed.stream = implode_compress(data.data(), data.size(), packed.flags, options.level);
    // The flags word, then the stream, without a copy of the stream.
    const uint8_t flags_word[2] = {uint8_t(packed.flags), uint8_t(packed.flags >> 8)};
    OutputFile file;
    if (!output_create(file, AT_FDCWD, out, OutputMode::Truncate, error) ||
        !output_write(file, flags_word, sizeof flags_word, error) ||
        !output_write(file, packed.stream.data(), packed.stream.size(), error) || !output_close(file, error)) {
        output_abandon(file);
        return fail(error);
    }
    return 0;
}

// The raw stream carries no unpacked size, so the stream is decoded into an
// area as large as it could ever unpack to, whose pages are taken as they
// are written, until the stop rule ends it; what it produced is written.
int explode_command(const ParsedArguments& arguments) {
    const std::string in = arguments.operands[0], out = arguments.operands[1];
    std::vector<uint8_t> file;
    std::string error;
    if (!read_whole_file(in, file, error)) return fail(error);
    if (file.size() < 3) return fail(in + ": not an imploded stream (too short)");
    const uint16_t flags = uint16_t(file[0] | file[1] << 8);
    bool unpacked = false;
    const auto write = [&](const uint8_t* bytes, size_t size, std::string& reason) {
        unpacked = true;
        return write_whole_file(out, bytes, size, reason);
    };
    if (!explode_unsized_into(flags, file.data() + 2, file.size() - 2, write, error))
        return fail(unpacked ? error : in + ": not a valid imploded stream (" + error + ")");
    return 0;
}

int zip_command(const ParsedArguments& arguments) {
    PackOptions options;
    std::string error;
    if (!read_pack_options(arguments, options, error)) return bad_operand("zip", error);
    const std::string out = arguments.operands[0];
    std::vector<ZipMember> members;
    for (size_t i = 1; i < arguments.operands.size(); ++i) {
        const std::string& path = arguments.operands[i];
        ZipMember m;
        m.name = archive_name(path);
        if (!zip_name_is_safe(m.name)) return fail(path + ": a name with '..' cannot go into an archive");
        if (!read_whole_file(path, m.data, error)) return fail(error);
        if (m.data.size() > 0xFFFFFFFFu) return fail(path + ": larger than a zip entry can be");
        dos_time_of(path, m.dos_time, m.dos_date);
        members.push_back(std::move(m));
    }
    if (members.size() > 0xFFFF) return fail("too many files for one archive");
    size_t input_bytes = 0;
    for (const ZipMember& m : members) input_bytes += m.data.size();
    plan_buffers_for(input_bytes);
    std::vector<uint8_t> archive = write_zip(members, options.flags, options.level);
    if (!write_whole_file(out, archive.data(), archive.size(), error)) return fail(error);
    return 0;
}

// The whole archive is checked before anything is written: names leaving
// DIR (absolute, a drive letter, '..'), a name given to two different
// entries, and entries sharing their data refuse it. Then it is extracted
// all or nothing: a bad entry anywhere leaves DIR as it was.
int unzip_command(const ParsedArguments& arguments) {
    const std::string in = arguments.operands[0];
    std::vector<uint8_t> archive;
    std::vector<ZipEntry> entries, plan;
    std::string error;
    if (!read_whole_file(in, archive, error)) return fail(error);
    if (!read_zip_directory(archive, entries, error)) return fail(in + ": " + error);
    if (!plan_zip_extraction(archive, entries, plan, error)) return fail(in + ": " + error);
    if (!extract_zip_into(archive, plan, arguments.operands[1], error)) return fail(in + ": " + error);
    return 0;
}
