// SPDX-License-Identifier: MIT
// The issue builder: reads the editable sources of one issue (a folder in
// the form of issue/) and writes the program's data: issue_data.cpp with
// every resource the magazine carries, and the screen-shot archive. Each
// reader checks the form and size of its source and fails with a message
// that starts with the source file's path.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "menus/menus.h"
#include "tools/lib/png.h"
#include "tools/lib/release_source.h"
#include "tools/lib/source_file.h"


// ---- pictures -----------------------------------------------------------

// The palette indices a picture may use, as inclusive ranges.
struct IndexRange {
    uint8_t first, last;
};
struct PictureRule {
    const char* file;  // under pictures/
    int width, height;
    std::vector<IndexRange> allowed;  // empty: any index its own palette has
};

// Reads an indexed PNG and checks its size and the indices it uses: those of
// its rule, or, for a picture with its own palette, those the PLTE lists.
bool read_checked_picture(const std::string& path, const PictureRule& rule, IndexedImage& image, std::string& error);
// The picture's own palette: its PLTE entries shifted to 6-bit values;
// entries the PNG does not list are black.
void picture_palette(const IndexedImage& image, uint8_t palette[768]);

// ---- texts --------------------------------------------------------------

// An article block: the 16-bit count L (shown length + 2), then the shown
// text with CR LF line ends, then CR LF when the source ends with a newline.
// A line "@@RELEASES FIRST LAST" becomes one line per release of that range
// of the index (1-based), made by release_list_line.
bool read_article_block(const std::string& path, const IssueReleases& releases, std::vector<uint8_t>& block,
                        std::string& error);
// "NN. NAME...                            TAG": the index position in 2
// columns, ". ", the name in 35, a space, the group's tag (at most 50 in all).
std::string release_list_line(int position, const ReleaseRecord& record, const GroupRow groups[12]);

// The fixed menus from menus.txt: `menu | kind | value | title` lines.
struct FixedMenuEntry {
    uint8_t menu = 0;
    MenuKind kind = MenuKind::Label;
    uint8_t value = 0;
    bool reviews = false;  // the main menu's way to the releases: 7 or 8 by the sort type
    std::string title;     // CP437 with the graphics text's codes
    size_t line = 0;
};
struct IssueMenus {
    std::string path;
    std::vector<FixedMenuEntry> items;  // in the file's order
};
bool read_menus_file(const std::string& path, IssueMenus& menus, std::string& error);
// The ticker: one line of 1..255 CP437 characters.
bool read_ticker_file(const std::string& path, std::string& ticker, std::string& error);

// The issue's identity from issue.txt: its number, its date, the closing
// screen's three lines, the title of the window and the page, and the name
// of the screen-shot archive.
struct IssueIdentity {
    int number = 0;
    std::string date;              // CP437, as the closing screen writes it
    std::string title;             // UTF-8: the window's and the page's title
    std::string archive;           // an 8.3 name, upper case
    std::string closing_lines[3];  // CP437 with the text page's colour codes
};
constexpr int MaxIssueNumber = 99;
constexpr size_t MaxIssueTitle = 80;
constexpr size_t MaxClosingLineVisible = 80;  // one row of the text screen
constexpr size_t MaxClosingLineBytes = 255;   // a short string
bool read_identity_file(const std::string& path, IssueIdentity& identity, std::string& error);
// A closing line's characters without its colour codes.
std::string closing_line_text(const std::string& line);
// The archive name that follows from a number and a date, in the form of
// the earlier issue's name: its letters, the year's last two digits, '-',
// the number in two digits, ".DAT" (as the letters, 93 and 06 of an archive
// of issue 6 of 1993). Empty when the earlier name is of another form.
std::string archive_name_for(const std::string& previous, int number, const std::string& date);

// The start-up screen from issue/startup/: LOGO.txt (the characters),
// FORE.txt (foreground colours, hex digits) and BACK.txt (background
// colours 0..7), each at most 13 rows of 80 cells; everything else blank.
bool read_startup_screen(const std::string& folder, std::vector<uint8_t>& screen, std::string& error);

// ---- the whole issue ----------------------------------------------------

// A release record names its shots in a byte: shots 1..255.
constexpr int MaxShotNumber = 255;
constexpr int ArticleCount = 9;  // page codes 200..208
constexpr int FirstArticleCode = 200;

struct PackedStream {
    uint16_t flags = 0;
    std::vector<uint8_t> stream;  // without the flags word
    uint16_t unpacked_size = 0;
};

// The packed resources, in the order of their table.
enum PackedIndex {
    ReleaseIndexStream,
    ReviewPart1Stream,
    ReviewPart2Stream,
    ReviewPart3Stream,
    TitleStream,
    Advert1Stream,
    Advert2Stream,
    Advert4Stream,
    PackedCount
};
extern const char* const PackedResourceNames[PackedCount];  // names in the program

// What the builder has to say of an issue's sources besides an error.
struct BuildMessages {
    // Sources that are not there yet, or left out of a list on purpose (the
    // build goes on).
    std::vector<std::string> notes;
    // What a reader could never reach or see (the build goes on unless strict).
    std::vector<std::string> reader_warnings;
};

struct IssueContent {
    std::string source_dir;
    BuildMessages messages;
    IssueReleases releases;
    std::vector<uint8_t> release_index, review_text;
    IndexedImage menu_backdrop, page_backdrop, title, advert1, advert2, advert4, scroller;
    uint8_t main_palette[768] = {}, title_palette[768] = {};
    uint8_t advert_palette1[768] = {}, advert_palette2[768] = {}, advert_palette4[768] = {};
    uint8_t glyph_fonts[8320] = {};
    uint8_t bitmap_font[4096] = {};
    std::vector<uint8_t> startup_screen;  // 4,006 bytes
    std::string ticker;
    std::vector<uint8_t> article_blocks[ArticleCount];  // the count L, the text, CR LF or not
    IssueMenus menus;
    bool article_present[ArticleCount] = {};
    IssueIdentity identity;
    std::vector<uint8_t> shot_archive;
    std::vector<uint32_t> shot_offsets;  // entry 0 unused, then shot 1 .. the highest there is
    std::vector<bool> shot_present;      // by shot number, as shot_offsets
    PackedStream packed[PackedCount];
};

// Packs a resource with our compressor and checks that the stream unpacks
// to exactly the data; `what` names the source in a message.
bool pack_resource(const std::vector<uint8_t>& data, uint16_t flags, const std::string& what, PackedStream& packed,
                   std::string& error);

// The screen shots shots/01.png .. 255.png as GIF87a images one after
// another, as many as the folder holds; a shot without a source below the
// highest gets the archive's end as its offset.
bool build_shot_archive(const std::string& folder, IssueContent& content, std::string& error);
// Who shows each shot: every shot a release or a menu item names must be in
// the archive, and every shot in the archive shown by one of them, and by
// one only. A shot shown twice is an error naming both places; a shot
// missing or shown by none is a reader warning.
bool check_shot_use(const IssueContent& content, std::vector<std::string>& warnings, std::string& error);

// ---- what a reader can reach and see --------------------------------------

// A warning for each release that no release list lets the reader choose,
// by group or by game type (a list shows only the rows its panel holds; an
// "Other" list of one or two releases is not offered), and a note for each
// release of another platform, which only its own menu lists.
void check_release_reach(const IssueReleases& releases, std::vector<std::string>& warnings,
                         std::vector<std::string>& notes);
// A warning for each line of a release page that would draw past the
// screen's right edge, naming the source key the line comes from.
void check_release_page_width(const IssueReleases& releases, const uint8_t* glyph_fonts,
                              std::vector<std::string>& warnings);

// The tree menus.txt makes, as the reader walks it from the main menu; the
// first fault names menus.txt's line, or the article no menu opens.
bool check_menu_tree(const IssueMenus& menus, const bool article_present[ArticleCount], const std::string& articles_dir,
                     std::string& error);

bool read_issue_sources(const std::string& source_dir, IssueContent& content, std::string& error);
// Packs the release index, the three review parts and the four pictures.
bool pack_issue_resources(IssueContent& content, std::string& error);
// The text of issue_data.cpp: every symbol of resources/resources.h.
void issue_data_cpp(const IssueContent& content, std::string& text);
// The text of issue.cmake: the issue's number, title and archive name for
// the build's own scripts (the web page's title and files).
void issue_cmake(const IssueIdentity& identity, std::string& text);
// Reads SRC and writes OUT/issue_data.cpp, OUT/issue.cmake and the screen-shot archive
// OUT/NAME (the name issue.txt gives), with what it has to say in `messages`.
// With `strict`, any reader warning stops it before it writes anything.
bool build_issue(const std::string& source_dir, const std::string& out_dir, BuildMessages& messages, std::string& error,
                 bool strict = false);
