// SPDX-License-Identifier: MIT
// Unpacking speed on the third-party vectors and the issue's own packed
// resources, and our compressor's sizes beside the vectors' own and
// beside zip -9 (deflate).
//   ziruvazi-bench --benchmark_filter=Implode
// Decode rows show bytes_per_second; compress rows time our default level
// with flags 6 and show the counters ours (the size with the variant zip
// picks), theirs (the vector's own compressor), zip9 and ours_minus_theirs.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codecs/implode.h"
#include "resources/resources.h"
#include "tools/lib/implode_compress.h"
#include "tools/lib/zip_archive.h"

namespace fs = std::filesystem;

namespace {

const std::string VectorFolder = ZIRUVAZI_SOURCE_DIR "/../shared/testdata/implode";

struct Sample {
    std::string name;
    uint16_t flags;
    std::vector<uint8_t> framed;  // flags word, then the stream
    std::vector<uint8_t> data;    // unpacked
};

std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Sample> vector_samples() {
    std::vector<Sample> samples;
    for (const char* archive_name : {"PKZ110EI.ZIP", "example-i.zip", "HWIMPODE.ZIP", "IMPLODE.ZIP"}) {
        std::vector<uint8_t> archive = read_bytes(VectorFolder + "/" + archive_name);
        std::vector<ZipEntry> entries;
        std::string error;
        if (!read_zip_directory(archive, entries, error)) continue;
        for (const ZipEntry& e : entries) {
            Sample s{std::string(archive_name) + "/" + e.name, uint16_t(e.flags & 6), {}, {}};
            if (e.method != ZipImploded || !extract_zip_entry(archive, e, s.data, error)) continue;
            s.framed = {uint8_t(s.flags), 0};
            s.framed.insert(s.framed.end(), archive.begin() + e.data_offset,
                            archive.begin() + e.data_offset + e.packed_size);
            samples.push_back(std::move(s));
        }
    }
    return samples;
}

void add_resource(std::vector<Sample>& samples, const char* name, const PackedResource& r) {
    if (r.packed_size == 0 || r.stream == nullptr) return;
    Sample s{std::string("issue/") + name, uint16_t(r.stream[-2] | r.stream[-1] << 8), {}, {}};
    s.framed.assign(r.stream - 2, r.stream + r.packed_size);
    s.data.resize(r.unpacked_size ? r.unpacked_size : 65536);
    UnpackReport report = unpack_stream_counted(r.stream, s.data.data(), r.packed_size, uint32_t(s.data.size()));
    s.data.resize(report.produced);
    samples.push_back(std::move(s));
}

std::vector<Sample> resource_samples() {
    std::vector<Sample> samples;
    add_resource(samples, "release index", ReleaseIndexData);
    add_resource(samples, "review text 1", ReviewTextPart1);
    add_resource(samples, "review text 2", ReviewTextPart2);
    add_resource(samples, "review text 3", ReviewTextPart3);
    add_resource(samples, "title picture", TitlePicture);
    add_resource(samples, "advert 1", AdvertPicture1);
    add_resource(samples, "advert 2", AdvertPicture2);
    add_resource(samples, "advert 4", AdvertPicture4);
    return samples;
}

void decode(benchmark::State& state, const Sample* s) {
    std::vector<uint8_t> out(s->data.size());
    for (auto _ : state) {
        UnpackResult r =
            unpack_stream(s->framed.data() + 2, out.data(), uint32_t(s->framed.size() - 2), uint32_t(out.size()));
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
    if (out != s->data) state.SkipWithError("decoded bytes differ");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s->data.size()));
}

// What `zip -9` makes of the data (its entry's compressed size), or raw
// deflate at level 9 through zlib when the zip program is missing.
size_t zip9_size(const std::vector<uint8_t>& data) {
    const fs::path folder = fs::temp_directory_path() / ("ziruvazi-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    {
        std::ofstream f(folder / "data", std::ios::binary);
        f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }
    const std::string command = "cd " + folder.string() + " && rm -f z.zip && zip -9 -q z.zip data 2>/dev/null";
    size_t size = 0;
    std::vector<ZipEntry> entries;
    std::string error;
    if (std::system(command.c_str()) == 0 && read_zip_directory(read_bytes(folder / "z.zip"), entries, error) &&
        entries.size() == 1) {
        size = entries[0].packed_size;
    } else {
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        std::vector<uint8_t> out(deflateBound(&z, uLong(data.size())));
        z.next_in = const_cast<Bytef*>(data.data());
        z.avail_in = uInt(data.size());
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        deflate(&z, Z_FINISH);
        size = z.total_out;
        deflateEnd(&z);
    }
    fs::remove_all(folder);
    return size;
}

// The time of our default level with flags 6 (as the speed floor is
// given); the size of the variant zip picks.
void compress(benchmark::State& state, const Sample* s) {
    for (auto _ : state) benchmark::DoNotOptimize(implode_compress(s->data.data(), s->data.size(), 6));
    const size_t ours = implode_smallest(s->data.data(), s->data.size()).stream.size();
    state.counters["ours"] = double(ours);
    state.counters["theirs"] = double(s->framed.size() - 2);
    state.counters["ours_minus_theirs"] = double(ours) - double(s->framed.size() - 2);
    state.counters["zip9"] = double(zip9_size(s->data));
}

// What the magazine unpacks from start-up to the title's first frame: the
// release index and the review text for the working files, then the title
// picture, with the bit-serial unpacker.
void BM_StartupUnpack(benchmark::State& state) {
    const PackedResource* resources[] = {&ReleaseIndexData, &ReviewTextPart1, &ReviewTextPart2, &ReviewTextPart3,
                                         &TitlePicture};
    std::vector<uint8_t> block(65536);
    for (auto _ : state)
        for (const PackedResource* r : resources) {
            unpack(*r, block.data());
            benchmark::ClobberMemory();
        }
}
BENCHMARK(BM_StartupUnpack)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool registered = [] {
    static std::vector<Sample> vectors = vector_samples();
    static std::vector<Sample> resources = resource_samples();
    for (const Sample& s : vectors) benchmark::RegisterBenchmark(("ImplodeDecode/" + s.name).c_str(), decode, &s);
    for (const Sample& s : resources) benchmark::RegisterBenchmark(("ImplodeDecode/" + s.name).c_str(), decode, &s);
    for (const Sample& s : vectors)
        benchmark::RegisterBenchmark(("ImplodeCompress/" + s.name).c_str(), compress, &s)
            ->Unit(benchmark::kMillisecond);
    for (const Sample& s : resources)
        benchmark::RegisterBenchmark(("ImplodeCompress/" + s.name).c_str(), compress, &s)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
