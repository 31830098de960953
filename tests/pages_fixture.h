// SPDX-License-Identifier: MIT
// Shared by the page tests: a fresh machine in a scratch directory, and a
// small release index and review text written there for release pages.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/display.h"
#include "menus/menus.h"
#include "pages/pages.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "file_faults.h"
#include "shell/files.h"
#include "shell/state.h"

namespace pages_test {

inline std::string read_whole_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A release as the index stores it, with `review_lines` lines of review.
struct FixtureRelease {
    std::string name;
    uint8_t review_lines = 0;
    uint8_t first_shot = 0;
    uint8_t shot_count = 0;
    uint8_t scores[4] = {5, 5, 5, 5};  // playability, graphics, originality, sound
};

inline ReleaseRecord record_of(const FixtureRelease& release, int32_t first_review_line) {
    ReleaseRecord record{};
    record.name.assign(release.name);
    record.file_name.assign("FIXTURE.ZIP");
    record.group = 1;
    record.game_type = 1;
    record.disk_count = 1;
    record.first_review_line = first_review_line;
    record.review_line_count = release.review_lines;
    record.first_shot = release.first_shot;
    record.shot_count = release.shot_count;
    record.playability = release.scores[0];
    record.graphics = release.scores[1];
    record.originality = release.scores[2];
    record.sound_score = release.scores[3];
    return record;
}

class ScratchDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        clear_file_faults();
        previous_ = std::filesystem::current_path();
        char pattern[] = "/tmp/ziruvazi-pages-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        std::filesystem::create_directory(directory_ / "inner");
        std::filesystem::current_path(directory_ / "inner");
        settings = Settings{};
        screen_shots_available = 0;
        clear_current_release();
        CurrentRelease = ReleaseRecord{};
    }
    void TearDown() override {
        clear_file_faults();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
    }

    // The current directory of the test; its parent is empty at the start.
    std::filesystem::path here() const { return directory_ / "inner"; }
    std::filesystem::path parent() const { return directory_; }

    // Writes ZIRUVAZI.IDX and ZIRUVAZI.TXT for the releases, numbered from 0.
    // Review line k of a release reads "REVIEW LINE k".
    void write_release_files(const std::vector<FixtureRelease>& releases) {
        std::ofstream index(here() / ReleaseIndexFileName, std::ios::binary);
        std::ofstream text(here() / ReviewTextFileName, std::ios::binary);
        int32_t next_line = 0;
        for (const FixtureRelease& release : releases) {
            const ReleaseRecord record = record_of(release, next_line);
            index.write(reinterpret_cast<const char*>(&record), sizeof record);
            for (int k = 1; k <= release.review_lines; ++k) {
                char raw[ReviewLineSize] = {};
                std::string line = "REVIEW LINE " + std::to_string(k);
                std::memcpy(raw, line.data(), line.size());
                text.write(raw, sizeof raw);
            }
            next_line += release.review_lines;
        }
        releases_ = releases;
    }

    // Loads release n into CurrentRelease as the release page does, for the
    // tests that fill the PageBuffer themselves.
    void load_release(uint8_t n) { CurrentRelease = record_of(releases_.at(n), 0); }

    // A document of `count` lines "LINE k" shown `per_page` at a time.
    static void fill_document(uint8_t count, uint8_t per_page) {
        for (auto& line : PageBuffer.lines) line.clear();
        for (int k = 1; k <= count; ++k) PageBuffer.lines[k].assign("LINE " + std::to_string(k));
        PageBuffer.line_count = count;
        PageBuffer.lines_per_page = per_page;
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path directory_;
    std::vector<FixtureRelease> releases_;
};

}  // namespace pages_test
