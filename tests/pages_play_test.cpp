// SPDX-License-Identifier: MIT
// The pages in whole runs of the headless player: Extract writes the page
// the reader sees, and only on a release page.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pages_fixture.h"
#include "codecs/cp437.h"

namespace {

namespace fs = std::filesystem;

int play(const fs::path& folder, const std::string& script) {
    const std::string command = std::string(ZIRUVAZI_BINARY_DIR "/bin/ziruvazi-play --dir ") + folder.string() +
                                " --shots " + folder.string() + " \"" + script + "\" >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<fs::path> review_files(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".REV") found.push_back(entry.path());
    return found;
}

// A .REV file as the player writes page text: UTF-8, LF line ends.
std::string as_page_text(const std::string& review) {
    std::string text;
    for (size_t i = 0; i < review.size(); ++i) {
        if (review[i] == '\r' && i + 1 < review.size() && review[i + 1] == '\n') continue;
        text += review[i];
    }
    return cp437_to_utf8(text);
}

class PagesInAWholeRun : public pages_test::ScratchDirectory {};

// The first key dismisses the title; Enter, Enter, Enter reach the first
// release of the first group's list.
TEST_F(PagesInAWholeRun, ExtractWritesTheShownReleasePage) {
    ASSERT_EQ(play(here(), "Space Enter Enter Enter page:shown E Esc Esc Esc Esc"), 0);
    const std::vector<fs::path> reviews = review_files(here());
    ASSERT_EQ(reviews.size(), 1u);
    const std::string shown = pages_test::read_whole_file(here() / "shown.txt");
    EXPECT_EQ(shown.rfind("Game Name:", 0), 0u) << shown.substr(0, 80);
    EXPECT_EQ(as_page_text(pages_test::read_whole_file(reviews[0])), shown);
}

TEST_F(PagesInAWholeRun, ArticlesAndRankingsAreNotExtracted) {
    // General Notes, its first article; then Group Scoring, its first page.
    ASSERT_EQ(play(here(),
                   "Space Down Down Enter Enter page:article E e Alt-E Esc Esc "
                   "Down Enter Enter page:ranking E Esc Esc Esc"),
              0);
    EXPECT_TRUE(review_files(here()).empty());
    EXPECT_FALSE(pages_test::read_whole_file(here() / "article.txt").empty());
    EXPECT_FALSE(pages_test::read_whole_file(here() / "ranking.txt").empty());
}

}  // namespace
