// SPDX-License-Identifier: MIT
// The issue's release sources: issue/groups.txt (the group rows and their
// earlier figures) and issue/releases/NNN.txt (one release each, `key: value`
// lines, then `review:` and the review lines). The reader checks every value
// against the field it fills and names the file and line of the first fault.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "releases/release_score.h"
#include "releases/releases.h"

struct GroupRow {
    std::string tag, name;  // CP437 bytes
    int32_t earlier_meggage = 0;
    double earlier_score = 0;
};

struct IssueReleases {
    std::vector<ReleaseRecord> records;  // index order
    std::vector<uint8_t> review_text;    // 60-byte raw lines, NUL padded
    GroupRow groups[12];                 // 0 = OTHER/Other
    std::vector<std::string> files;      // the source of each record
};

constexpr int MaxReviewLines = 92;      // a review the page shows whole
constexpr int MaxReviewVisible = 50;    // characters of a review line on screen
constexpr int MaxReleaseRecords = 151;  // release numbers 0..150 open release pages
constexpr size_t MaxGroupTag = 10;      // the column the release lists give a tag
// In releases/: the keys documented, which the builder does not read.
inline constexpr const char* ReleaseTemplateName = "TEMPLATE.txt";

// groups.txt: `number | tag | name | earlier_meggage | earlier_score`, each of
// the groups 1..11 once; `#` starts a comment. Entry 0 becomes OTHER/Other.
bool read_groups_file(const std::string& path, GroupRow groups[12], std::string& error);

// One release file; the review lines are appended to `review_text` and the
// record's first_review_line is set from the lines already there.
bool read_release_file(const std::string& path, ReleaseRecord& record, std::vector<uint8_t>& review_text,
                       std::string& error);

// issue_dir/groups.txt and issue_dir/releases/*.txt in name order; a missing
// releases folder gives no records.
bool read_release_sources(const std::string& issue_dir, IssueReleases& out, std::string& error);
