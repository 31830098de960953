// SPDX-License-Identifier: MIT
// Decoding the 54 screen shots: our decoder against giflib.
// The archive is read from $ZIRUVAZI_ARCHIVE, else from run/ (run from the
// build folder) by the archive name. giflib (Debian's libgif-dev) is loaded at run
// time, so the benchmark builds without it and then reports it missing.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/resources.h"
#include "codecs/gif_decode_core.h"

#if __has_include(<gif_lib.h>)
#include <gif_lib.h>
#define HAVE_GIFLIB_HEADER 1
#endif

namespace {

// The lambda runs on the first call only, so the file is read once and both benchmarks share the
// same bytes. A file that can't be opened yields an empty vector, which archive_ready reports.
const std::vector<uint8_t>& archive() {
    static const std::vector<uint8_t> bytes = [] {
        const char* path = std::getenv("ZIRUVAZI_ARCHIVE");
        std::ifstream in(path ? std::string(path) : std::string("run/") + ShotArchiveFileName, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

bool archive_ready(benchmark::State& state) {
    // The size test comes before the table lookup, so the index can't fall below 1. Entry 0 is
    // left out because the loops start at shot 1.
    if (archive().empty() || ShotTableSize < 2 || ShotOffsetTable[ShotTableSize - 1] >= archive().size()) {
        state.SkipWithError("no shot archive: set ZIRUVAZI_ARCHIVE or run from the build folder");
        return false;
    }
    return true;
}

void BM_OurDecoder(benchmark::State& state) {
    // This first call also loads the archive, which keeps the file reading out of the timed loop.
    if (!archive_ready(state)) return;
    // One byte for each pixel of a 320x200 page, allocated once and overwritten by every shot.
    std::vector<uint8_t> page(64000);
    uint8_t palette[768];
    const std::vector<uint8_t>& data = archive();
    for (auto _ : state) {
        for (uint16_t shot = 1; shot < ShotTableSize; ++shot) {
            const uint32_t offset = ShotOffsetTable[shot];
            // The size runs to the end of the archive, not of the shot; gathering stops at the
            // image's zero-length block.
            gif_decode_memory(data.data() + offset, static_cast<uint32_t>(data.size() - offset), page.data(), palette);
            benchmark::DoNotOptimize(page.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * (ShotTableSize - 1));
}
BENCHMARK(BM_OurDecoder)->Unit(benchmark::kMillisecond);

#ifdef HAVE_GIFLIB_HEADER
struct MemoryInput {
    const uint8_t* data;
    size_t size;
    size_t at;
};

// giflib's input callback. It gives fewer bytes than asked at the end: with 10 left and 256 wanted
// it returns 10, then 0. Since `at` never passes `size`, the subtraction can't wrap.
int read_memory(GifFileType* file, GifByteType* out, int count) {
    MemoryInput* input = static_cast<MemoryInput*>(file->UserData);
    const size_t n = std::min(static_cast<size_t>(count), input->size - input->at);
    std::memcpy(out, input->data + input->at, n);
    input->at += n;
    return static_cast<int>(n);
}

struct Giflib {
    // decltype takes only the function's type from the header, so nothing here needs linking
    // against giflib.
    decltype(&DGifOpen) open = nullptr;
    decltype(&DGifSlurp) slurp = nullptr;
    decltype(&DGifCloseFile) close = nullptr;
};

const Giflib* giflib() {
    static Giflib lib;
    // Set before the attempt, so a failed load isn't repeated either.
    static bool tried = false;
    if (!tried) {
        tried = true;
        // The handle is never closed, as the function pointers stay in use until the program ends.
        if (void* handle = dlopen("libgif.so.7", RTLD_NOW)) {
            lib.open = reinterpret_cast<decltype(&DGifOpen)>(dlsym(handle, "DGifOpen"));
            lib.slurp = reinterpret_cast<decltype(&DGifSlurp)>(dlsym(handle, "DGifSlurp"));
            lib.close = reinterpret_cast<decltype(&DGifCloseFile)>(dlsym(handle, "DGifCloseFile"));
        }
    }
    return lib.open && lib.slurp && lib.close ? &lib : nullptr;
}

void BM_Giflib(benchmark::State& state) {
    if (!archive_ready(state)) return;
    const Giflib* lib = giflib();
    if (!lib) {
        state.SkipWithError("libgif.so.7 not found (Debian: libgif-dev)");
        return;
    }
    const std::vector<uint8_t>& data = archive();
    for (auto _ : state) {
        for (uint16_t shot = 1; shot < ShotTableSize; ++shot) {
            const uint32_t offset = ShotOffsetTable[shot];
            // giflib keeps this address as UserData, so the input must outlive the file closed
            // below.
            MemoryInput input{data.data() + offset, data.size() - offset, 0};
            int error = 0;
            GifFileType* file = lib->open(&input, read_memory, &error);
            if (!file || lib->slurp(file) != GIF_OK) {
                state.SkipWithError("giflib could not read a shot");
                return;
            }
            benchmark::DoNotOptimize(file->SavedImages[0].RasterBits);
            lib->close(file, &error);
        }
    }
    state.SetItemsProcessed(state.iterations() * (ShotTableSize - 1));
}
BENCHMARK(BM_Giflib)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
