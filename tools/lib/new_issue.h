// SPDX-License-Identifier: MIT
// ziruvazi-tool new-issue: the next issue as a copy of an issue folder.
#pragma once
#include <string>
#include <vector>

struct NextIssueChoices {
    int number = 0;    // 0: the earlier number + 1
    std::string date;  // UTF-8; empty: the earlier date, to be changed
};

// Copies FROM into the new folder TO (refused when TO exists) as the next
// issue: its number and date set, the archive name that follows from them,
// the closing lines and the title renumbered, and each group's releases of
// FROM added exactly to its earlier figures in groups.txt. `still_to_do`
// lists what the editor must still change.
bool make_next_issue(const std::string& from, const std::string& to, const NextIssueChoices& choices,
                     std::vector<std::string>& still_to_do, std::string& error);
