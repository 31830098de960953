// SPDX-License-Identifier: MIT
// Everything the program carries: packed streams and their unpacked sizes,
// pictures, palettes, fonts, texts and tables. The data itself is generated
// from issue/ by the issue builder (issue_data.cpp in the build directory).
#pragma once
#include <cstdint>

#include "platform/platform.h"

// The issue itself: its number, its date as the closing screen writes it
// (UTF-8, for the host's texts), the closing screen's three lines (CP437 with
// the text page's colour codes), the window's title (UTF-8) and the
// screen-shot archive's 8.3 name.
extern const int IssueNumber;
extern const char* const IssueDate;
extern const char* const ClosingLines[3];
extern const char* const IssueTitle;
extern const char* const ShotArchiveFileName;

struct PackedResource {
    const uint8_t* stream;  // first stream byte; the flags word is in the two bytes before
    uint16_t packed_size;
    uint16_t unpacked_size;
};
uint16_t unpacked_size(const PackedResource& resource);
void unpack(const PackedResource& resource, uint8_t* destination);

extern const PackedResource ReleaseIndexData;
extern const PackedResource ReviewTextPart1;
extern const PackedResource ReviewTextPart2;
extern const PackedResource ReviewTextPart3;
extern const PackedResource TitlePicture;
extern const PackedResource AdvertPicture1;
extern const PackedResource AdvertPicture2;
extern const PackedResource AdvertPicture4;

extern const uint8_t MenuBackdropPixels[FrameBytes];
extern const uint8_t PageBackdropPixels[FrameBytes];
extern const uint8_t MainPaletteData[DacBytes];
extern const uint8_t TitlePaletteData[DacBytes];
extern const uint8_t AdvertPalette1Data[DacBytes];
extern const uint8_t AdvertPalette2Data[DacBytes];
extern const uint8_t AdvertPalette4Data[DacBytes];
extern const uint8_t GlyphFontSetData[8320];
extern const uint8_t BitmapFont[4096];
extern const uint8_t ScrollerStripData[1752];
extern const uint8_t AdvertTicker[256];  // length byte, then the text
// A header of three words (columns, rows, cell bytes), then the cells.
constexpr uint16_t StartupScreenHeaderBytes = 6;
extern const uint8_t StartupScreen[StartupScreenHeaderBytes + TextPageBytes];

// Article blocks: a 16-bit count L, then the text; found by page code.
const uint8_t* find_article_block(uint8_t page_code);  // nullptr when none

// Naming tables and earlier figures (entries 0..11; entry 0 is "OTHER"/"Other").
extern const char* const IssueGroupTags[12];
extern const char* const IssueGroupNames[12];
extern const int32_t IssueEarlierMeggage[12];
extern const double IssueEarlierScore[12];

// The fixed menus (the main menu, the articles, the adverts, the trade-show
// updates, the group scoring): menu by menu, each menu's items in order.
struct FixedMenuItem {
    uint8_t menu, kind, value;
    const char* title;
};
extern const FixedMenuItem FixedMenuItems[];
extern const uint16_t FixedMenuItemCount;

// Offsets of the screen shots in the archive, entries 1..ShotTableSize-1.
extern const uint32_t ShotOffsetTable[];
extern const uint16_t ShotTableSize;

void write_issue_files();
void show_title_picture();
