// SPDX-License-Identifier: MIT
// ziruvazi-export: the whole issue as text and pictures, written by the
// magazine's own code on the headless machine.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "menus/menu_numbers.h"
#include "menus/menus.h"
#include "releases/releases.h"

// ---- the menu tree as the reader reaches it --------------------------------

// One item the reader can choose, with what lies behind it. A submenu entry
// holds the items its panel shows, in their order; an item the panel cannot
// show (beyond its last row) is not reachable and not listed.
struct Entry {
    MenuKind kind = MenuKind::Label;
    uint8_t value = 0;                       // menu number, page code, advert or shot number
    SortType sort_type = SortType::ByGroup;  // the sort type the entry was reached with
    std::string title;                       // UTF-8, codes removed
    std::vector<uint8_t> parents;            // the menus above a submenu, main menu first
    std::vector<Entry> children;
    std::vector<std::string> footer;  // a group list's figures, UTF-8
    std::string note;                 // how the index tells the two "IBM Reviews" apart
};

// The main menu with everything below it. "IBM Reviews" appears twice: once
// as it leads with the releases sorted by group, once by game type.
// Needs the working files (start-up has written them).
Entry walk_menu_tree();

// The sort type whose pictures hold a menu's: a release list's own, the
// fixed menus' under "by group".
inline uint8_t sort_of_file(const Entry& menu) {
    return static_cast<uint8_t>(menu.value >= MenuNumber::FirstReleaseList ? menu.sort_type : SortType::ByGroup);
}

// The page code a chosen item opens, or -1 when it opens no page.
int page_code_of(const Entry& entry);

// ---- what was written --------------------------------------------------

struct PageRecord {
    std::string title;
    std::vector<std::string> screens;  // PNG names, one per pager page
    bool is_release = false;
    ReleaseRecord release{};
};

struct Written {
    std::string startup, startup_text, title, closing, closing_text, options;
    std::map<uint8_t, std::string> menus_by_sort[3];  // [sort type][menu] -> PNG; fixed menus by group
    std::map<uint8_t, std::string> adverts;           // advert number -> PNG
    std::vector<std::string> advert1_frames;          // advert 1's animation, frame by frame
    std::map<uint32_t, std::string> shots;            // shot number -> PNG
    std::map<uint32_t, std::string> shot_owners;      // shot number -> the release or item showing it
    std::vector<uint32_t> shots_not_shown;            // numbers the archive has no picture for
    std::map<uint8_t, PageRecord> pages;              // page code -> its screens
    bool shots_available = false;
};
extern Written written;

// ---- the output folder ---------------------------------------------------

// Set once: the absolute export folder.
extern std::string output_folder;

// Files are written whole under a temporary name and then renamed over the
// old one, so an earlier file (or a link of that name) is replaced, never
// written through. A file that cannot be written stops the export: these
// throw ExportStopped (nothing half-written is left), else return true.
struct ExportStopped {
    std::string reason;  // one line: the file and why
};
bool write_output_file(const std::string& name, std::string_view contents);
bool write_output_png(const std::string& name, int width, int height, const std::vector<uint8_t>& rgb);
// Items reported so far and in all, for the line that says where it stopped.
int progress_done_count();
int progress_total_count();

// A line of the magazine (CP437, codes already removed) as UTF-8; a TAB
// stays a TAB, as a text file holds it.
std::string export_text(std::string_view cp437_line);
// Lines as a UTF-8 text file: each line followed by LF.
std::string text_file(const std::vector<std::string>& utf8_lines);
// The page in the PageBuffer as Extract writes it, in UTF-8 with LF.
std::string page_text();
// A title or name of the issue (CP437, may hold graphics colour codes) as UTF-8.
std::string plain_title(std::string_view cp437);

// ---- progress ------------------------------------------------------------

void set_progress_total(int total);
void report_progress(const std::string& what);
extern int failures;
void report_failure(const std::string& what);

// ---- screens -------------------------------------------------------------

// The start-up report as the reader saw it before the fade; captured when
// the program leaves the text mode for the first time.
struct KeptScreen {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    std::vector<std::string> text;  // UTF-8 lines, for a text screen
};
extern KeptScreen startup_screen, title_screen;

void install_capture_hooks();
// The title: start_up runs with a capture at its wait for a key.
void run_start_up();
// Each of these runs one screen of the magazine and writes its PNGs.
bool export_menu(const Entry& menu);
bool export_page(uint8_t page_code, const std::string& title);
bool export_advert(uint8_t number);
bool export_options();
enum class ShotResult : uint8_t { Written, NotShown, Failed };
// NotShown: the archive has no picture for the number (the viewer drew nothing).
ShotResult export_shot(uint32_t number);
// Changes the sort type as the reader does, on the options screen.
bool switch_sort_type(SortType sort_type);
bool export_closing();

// The names of the files in the export folder.
std::string menu_file(uint8_t menu, SortType sort_type);
std::string page_file(uint8_t page_code);  // the text
std::string page_screen_file(uint8_t page_code, int screen);
std::string shot_file(uint32_t number);
std::string advert_file(uint8_t number);
std::string advert1_frame_file(int frame);  // 1.. : advert 1's animation

// ---- the index -----------------------------------------------------------

std::string index_html(const Entry& main_menu);
