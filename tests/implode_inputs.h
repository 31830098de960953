// SPDX-License-Identifier: MIT
// The inputs the compressor's tests pack: text, pictures, noise, runs.
#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tools/lib/png.h"

// Builds the byte buffers, each with a name, that tests feed to the compressor. compressor_inputs
// gathers them in a fixed order, taking synthetic prose from english_text and a synthetic image
// from picture_pixels, then adding noise, runs and mixtures of its own. Each generator has a
// constant seed, so repeated runs see the same generated bytes. Inputs read from the source tree
// are optional: whatever cannot be read is left out, and the list is simply shorter.
struct NamedInput {
    std::string name;
    std::vector<uint8_t> data;
};

inline std::vector<uint8_t> english_text(size_t size) {
    const char* sentences[] = {
        "The reviewer loaded the game at midnight and played until the birds woke up. ",
        "Its sound card support is thin, but the music on the speaker is better than it has any right to be. ",
        "Every level hides a second exit, and the second exits are where the real game starts. ",
        "Install it on a fast disk; the loader reads the same file again for every room. ",
        "We give it a seven for graphics and a nine for sheer stubborn playability.\r\n",
        "Nobody in the office could agree on the ending, which is the best thing we can say about it. ",
    };
    std::mt19937 random(1993);
    std::string text;
    while (text.size() < size) text += sentences[random() % 6];
    // The loop stops at or past the requested size, so this cuts the last sentence short to return
    // exactly `size` bytes.
    text.resize(size);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A 320x200 picture of the kind the issue shows: a sky gradient, a dithered
// ground, some filled shapes.
inline std::vector<uint8_t> picture_pixels() {
    std::vector<uint8_t> p(320 * 200);
    std::mt19937 random(6);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Sky values run from 16 to 30, ground values from 48 to 52. Only ground pixels draw
            // from the generator.
            uint8_t c = y < 120 ? uint8_t(16 + y / 8) : uint8_t(48 + ((x ^ y) & 3) + (random() % 8 == 0));
            int dx = x - 230, dy = y - 60;
            // A disc around (230, 60) in rings of 100 to 108: a squared distance of 899 gives 100
            // + 8.
            if (dx * dx + dy * dy < 900) c = 100 + uint8_t((dx * dx + dy * dy) / 100);
            if (x > 30 && x < 110 && y > 90 && y < 150) c = uint8_t(200 + (y - 90) / 12);
            p[y * 320 + x] = c;
        }
    return p;
}

inline std::vector<NamedInput> compressor_inputs() {
    std::vector<NamedInput> inputs;
    // The noise, runs and mixed inputs share this generator in turn, so an extra draw in one
    // changes the bytes of those after it.
    std::mt19937 random(4);
    inputs.push_back({"english text", english_text(12000)});

    // The review text, from its sources, once they exist.
    std::vector<uint8_t> reviews;
    std::error_code code;
    const std::filesystem::path release_sources = ZIRUVAZI_SOURCE_DIR "/issue/releases";
    std::vector<std::filesystem::path> files;
    // With the error code passed, a missing directory gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(release_sources, code)) files.push_back(entry.path());
    // Directory order is unspecified; sorting fixes which files come before the 65,536-byte cut.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        reviews.insert(reviews.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (reviews.size() >= 65536) break;
    }
    if (reviews.size() > 65536) reviews.resize(65536);
    if (!reviews.empty()) inputs.push_back({"review text", reviews});

    inputs.push_back({"320x200 picture", picture_pixels()});
    for (const char* name : {"TITLE.png", "ADVERT1.png", "ADVERT2.png", "ADVERT4.png"}) {
        IndexedImage image;
        std::string error;
        if (read_indexed_png(std::string(ZIRUVAZI_SOURCE_DIR "/issue/pictures/") + name, image, error))
            inputs.push_back({std::string("issue picture ") + name, image.pixels});
    }

    std::vector<uint8_t> noise(30000);
    for (uint8_t& b : noise) b = uint8_t(random());
    inputs.push_back({"random bytes", noise});
    inputs.push_back({"zeros", std::vector<uint8_t>(65536, 0)});

    std::vector<uint8_t> runs;
    while (runs.size() < 40000) runs.insert(runs.end(), 1 + random() % 1000, uint8_t(random()));
    inputs.push_back({"long runs", runs});
    inputs.push_back({"one byte", {0x42}});

    // 65,536 bytes: text, a table of 16-bit numbers and noise in turn.
    std::vector<uint8_t> mixed;
    std::vector<uint8_t> text = english_text(8192);
    for (int part = 0; mixed.size() < 65536; ++part) {
        // The text piece grows by 30 bytes each round and must stay within the 8192 bytes of
        // `text`; the last, at part 27, takes 3270.
        if (part % 3 == 0) mixed.insert(mixed.end(), text.begin(), text.begin() + 3000 + part * 10);
        if (part % 3 == 1)
            for (int i = 0; i < 1500; ++i) mixed.insert(mixed.end(), {uint8_t(i * 3), uint8_t(i >> 5)});
        if (part % 3 == 2)
            for (int i = 0; i < 700; ++i) mixed.push_back(uint8_t(random()));
    }
    // Part 28 brings the total to 67,650 bytes, so the cut falls inside its number table.
    mixed.resize(65536);
    inputs.push_back({"65,536 bytes", mixed});

    // Leading zeros match the decoder's cleared window before the start.
    std::vector<uint8_t> leading(700, 0);
    std::vector<uint8_t> tail = english_text(3000);
    leading.insert(leading.end(), tail.begin(), tail.end());
    leading.insert(leading.end(), 5000, 0);
    inputs.push_back({"zeros before and after text", leading});
    return inputs;
}
