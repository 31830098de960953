// SPDX-License-Identifier: MIT
// The naming table of the issue's release groups.
#include "releases/releases.h"
#include "resources/resources.h"

// Entry 0 is the other-groups entry of every issue; rows 1..11 are issue data.
const GroupEntry GroupTable[GroupCount + 1] = {
    {"OTHER", "Other"},
    {IssueGroupTags[1], IssueGroupNames[1]},
    {IssueGroupTags[2], IssueGroupNames[2]},
    {IssueGroupTags[3], IssueGroupNames[3]},
    {IssueGroupTags[4], IssueGroupNames[4]},
    {IssueGroupTags[5], IssueGroupNames[5]},
    {IssueGroupTags[6], IssueGroupNames[6]},
    {IssueGroupTags[7], IssueGroupNames[7]},
    {IssueGroupTags[8], IssueGroupNames[8]},
    {IssueGroupTags[9], IssueGroupNames[9]},
    {IssueGroupTags[10], IssueGroupNames[10]},
    {IssueGroupTags[11], IssueGroupNames[11]},
};
