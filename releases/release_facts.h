// SPDX-License-Identifier: MIT
// The lines of a release's page that come from its record alone: the facts
// above the review and the credits below it. Shared by the page and the
// issue builder, which checks that each of them fits the screen.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "releases/releases.h"

constexpr uint8_t ReleaseFactLines = 17;  // lines 1..17 of the page

// Lines 1..17 into facts[1..17]; group_tags are the tags of the group table
// entries 0..11, of which a release with group 1..11 shows its own.
void compose_release_facts(const ReleaseRecord& record, const std::string_view group_tags[GroupCount + 1],
                           std::string facts[ReleaseFactLines + 1]);
std::string review_time_line(const ReleaseRecord& record);
std::string reviewer_line(const ReleaseRecord& record);
