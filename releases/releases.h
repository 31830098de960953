// SPDX-License-Identifier: MIT
// The release index and review files, the release record and naming
// tables, the release menus, group totals, the detail page and the number
// formats.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/short_string.h"
#include "shell/state.h"

#pragma pack(push, 1)
struct ReleaseRecord {
    uint16_t platform;
    int32_t first_review_line;
    uint8_t first_shot;
    uint8_t shot_count;
    ShortString<35> name;
    ShortString<29> file_name;
    uint8_t disk_count;
    ShortString<10> group_text;
    ShortString<30> distributor;
    ShortString<8> date;
    int32_t installed_size;
    int32_t zip_size;
    uint8_t mbits;
    ShortString<35> game_type_text;
    ShortString<40> sound;
    ShortString<40> video;
    ShortString<3> format;
    uint8_t game_type;
    uint8_t group;
    uint8_t review_line_count;
    ShortString<29> install_note_1;
    ShortString<29> install_note_2;
    ShortString<10> review_time;
    ShortString<40> docs;
    ShortString<40> cheats;
    ShortString<20> reviewer;
    uint8_t playability;
    uint8_t graphics;
    uint8_t originality;
    uint8_t sound_score;
    uint8_t bonus;
    uint8_t penalty;
};
#pragma pack(pop)
static_assert(sizeof(ReleaseRecord) == 440);
constexpr uint16_t ReleaseRecordSize = 440;
// The named groups 1..11 (0 is every other group) and game types 1..17.
constexpr uint8_t GroupCount = 11;
constexpr uint8_t GameTypeCount = 17;
constexpr uint16_t ReviewLineSize = 60;

extern ReleaseRecord CurrentRelease;
void clear_current_release();
double release_score(const ReleaseRecord& record);

struct GroupEntry {
    const char* tag;
    const char* name;
};
extern const GroupEntry GroupTable[GroupCount + 1];         // 0 "OTHER"/"Other", 1..11 the groups
extern const char* const GameTypeTable[GameTypeCount + 1];  // 0 "Other", 1..17

struct GroupFigures {
    uint8_t release_count;
    int32_t meggage;
    double score;
    int32_t earlier_meggage;
    double earlier_score;
};
extern GroupFigures GroupTotals[GroupCount + 1];  // 1..11
int32_t cumulative_meggage(uint8_t group);
// A 32-bit meggage sum; the sizes come from a file that can be changed under
// the program, so a sum wraps as the 32-bit value instead of overflowing.
int32_t add_meggage(int32_t total, int32_t bytes);
double cumulative_score(uint8_t group);
void reset_group_totals();
void add_release_to_group_totals(const ReleaseRecord& record);

void rebuild_release_menus(SortType sort_type);
void build_release_page(uint8_t release_number);
std::string review_line_text(const uint8_t* raw_line);  // 60 bytes in

std::string format_integer(int32_t value);
std::string format_with_commas(int32_t value);
std::string format_score(double value);
