// SPDX-License-Identifier: MIT
// new-issue: the next issue as a copy of this one, its identity moved on,
// each group's figures of this issue in its earlier ones, exactly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "releases/release_score.h"
#include "tools/lib/issue_builder.h"
#include "tools/lib/new_issue.h"

namespace {

namespace fs = std::filesystem;

struct Scratch {
    fs::path root = fs::temp_directory_path() / ("ziruvazi-new-issue-" + std::to_string(::getpid()));
    Scratch() {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~Scratch() { fs::remove_all(root); }
};

// The issue of this folder rolled into the next, which then builds.
TEST(NewIssue, RollsTheIssueIntoTheNextWhichBuilds) {
    const std::string from = ZIRUVAZI_SOURCE_DIR "/issue";
    Scratch scratch;
    const std::string to = (scratch.root / "next").string();
    IssueIdentity before;
    IssueReleases releases;
    std::string error;
    ASSERT_TRUE(read_identity_file(from + "/issue.txt", before, error)) << error;
    ASSERT_TRUE(read_release_sources(from, releases, error)) << error;

    std::vector<std::string> still_to_do;
    NextIssueChoices choices;
    choices.date = "December 24th, 1994";
    ASSERT_TRUE(make_next_issue(from, to, choices, still_to_do, error)) << error;

    IssueIdentity after;
    ASSERT_TRUE(read_identity_file(to + "/issue.txt", after, error)) << error;
    EXPECT_EQ(after.number, before.number + 1);
    EXPECT_EQ(after.date, "December 24th, 1994");
    EXPECT_EQ(after.archive, archive_name_for(before.archive, before.number + 1, "1994"));
    EXPECT_NE(after.archive, before.archive);
    EXPECT_NE(after.title, before.title);
    EXPECT_FALSE(still_to_do.empty());

    // The earlier figures of the next issue are the cumulative figures the
    // rankings of this one show, to the last bit of the score: this issue's
    // sum, then the earlier figure added.
    IssueReleases rolled;
    ASSERT_TRUE(read_release_sources(to, rolled, error)) << error;
    for (int g = 1; g <= 11; ++g) {
        int64_t meggage = 0;
        double score = 0;
        for (const ReleaseRecord& record : releases.records) {
            if (record.group != g) continue;
            meggage += record.zip_size;
            score += compute_release_score(record);
        }
        EXPECT_EQ(rolled.groups[g].earlier_meggage, releases.groups[g].earlier_meggage + meggage) << g;
        EXPECT_EQ(rolled.groups[g].earlier_score, releases.groups[g].earlier_score + score) << g;
        EXPECT_EQ(rolled.groups[g].name, releases.groups[g].name) << g;
    }

    BuildMessages messages;
    EXPECT_TRUE(build_issue(to, (scratch.root / "out").string(), messages, error, true)) << error;
    EXPECT_TRUE(fs::exists(scratch.root / "out" / after.archive));

    // A folder that is there is never written into.
    std::vector<std::string> again;
    EXPECT_FALSE(make_next_issue(from, to, choices, again, error));
    EXPECT_EQ(error, to + ": is there already; the next issue is made in a new folder");
}

}  // namespace
