// SPDX-License-Identifier: MIT
// libFuzzer target for the bounded unpacker and the host tools' explode,
// which must agree with it on every stream. Input: the ImplodeFlags word, a
// 16-bit capacity, then the stream. With bit 7 of the first byte set the
// rest is packed with our compressor first (bit 6: at its Best level) and
// must come back whole.
#include <cstdint>
#include <cstring>
#include <vector>

#include "codecs/implode.h"
#include "tools/lib/explode.h"
#include "tools/lib/implode_compress.h"

namespace {

void unpack_bounded(const uint8_t* data, size_t size) {
    const uint32_t capacity = uint32_t(data[2] | data[3] << 8);
    // Exact-size copies: any read or write outside them is the sanitizer's.
    std::vector<uint8_t> stream(size - 2);
    stream[0] = data[0];
    stream[1] = data[1];
    std::memcpy(stream.data() + 2, data + 4, size - 4);
    std::vector<uint8_t> output(capacity);
    UnpackReport report = unpack_stream_counted(stream.data() + 2, output.data(), uint32_t(size - 4), capacity);
    if (report.produced > capacity) __builtin_trap();
    std::vector<uint8_t> fast;
    UnpackReport fast_report =
        explode_stream(uint16_t(data[0] | data[1] << 8), stream.data() + 2, size - 4, capacity, fast);
    // An empty output may have no storage at all, which memcmp must not see.
    if (fast_report.result != report.result || fast_report.produced != report.produced ||
        (report.produced != 0 && std::memcmp(fast.data(), output.data(), report.produced) != 0))
        __builtin_trap();
}

void round_trip(const uint8_t* data, size_t size) {
    const uint16_t flags = data[0] & 6;
    const ImplodeLevel level = data[0] & 0x40 ? ImplodeLevel::Best : ImplodeLevel::Default;
    std::vector<uint8_t> packed = implode_compress(data + 4, size - 4, flags, level);
    packed.insert(packed.begin(), {uint8_t(flags), 0});
    std::vector<uint8_t> output(size - 4);
    UnpackReport report =
        unpack_stream_counted(packed.data() + 2, output.data(), uint32_t(packed.size() - 2), uint32_t(output.size()));
    if (report.result != UnpackResult::Ok || report.produced != size - 4 ||
        std::memcmp(output.data(), data + 4, size - 4) != 0)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    if (data[0] & 0x80) {
        if (size > 4 && size <= 516) round_trip(data, size);
    } else {
        unpack_bounded(data, size);
    }
    return 0;
}
