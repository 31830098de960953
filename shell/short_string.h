// SPDX-License-Identifier: MIT
// Counted strings of at most N characters, stored as a length byte and N
// bytes, as they are in the records and files of the magazine.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

template <std::size_t N> struct ShortString {
    static_assert(N <= 255);
    uint8_t length = 0;
    char chars[N] = {};

    std::string_view view() const { return {chars, std::min<std::size_t>(length, N)}; }
    void clear() { length = 0; }
    void assign(std::string_view text) {
        length = static_cast<uint8_t>(std::min(text.size(), N));
        std::copy_n(text.data(), length, chars);
    }
    void append(std::string_view text) {
        std::size_t room = N - std::min<std::size_t>(length, N);
        std::size_t n = std::min(text.size(), room);
        std::copy_n(text.data(), n, chars + std::min<std::size_t>(length, N));
        length = static_cast<uint8_t>(std::min<std::size_t>(length, N) + n);
    }
    bool empty() const { return length == 0; }
};
