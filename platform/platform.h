// SPDX-License-Identifier: MIT
// The machine the magazine runs on: video (text page, graphics page, DAC,
// retrace), keyboard, mouse, clock, speaker, memory blocks and the music kit.
// One implementation per backend (headless, sdl, web), chosen at link time.
// Every wait of the engine goes through here, so the backend owns the clock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// ---- video -------------------------------------------------------------
constexpr uint8_t TextMode = 0x03;      // 80x25 colour text
constexpr uint8_t GraphicsMode = 0x13;  // 320x200, 256 colours

// Mode 3 clears the text page (spaces in attribute 7), puts the cursor at
// column 1, row 1 and loads the default text colours into the DAC.
// Mode 0x13 clears the graphics page and loads the default VGA palette.
void set_video_mode(uint8_t mode);
uint8_t current_video_mode();

// The 320x200 graphics page, 64,000 bytes, one palette index per pixel.
constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;
constexpr uint16_t FrameBytes = 64000;
static_assert(FrameBytes == ScreenWidth * ScreenHeight);
// Where the pixel at column x, row y lies in the graphics page (or in a
// picture as wide), made wide before a pointer takes it.
constexpr std::ptrdiff_t pixel_offset(int x, int y) { return static_cast<std::ptrdiff_t>(y) * ScreenWidth + x; }
uint8_t* frame_buffer();

// DAC: 256 entries of red, green, blue; only the low 6 bits of a byte count.
constexpr uint16_t DacBytes = 768;
// Where entry `entry` (its red, then green and blue) lies in the DAC's bytes.
constexpr std::ptrdiff_t dac_offset(int entry) { return static_cast<std::ptrdiff_t>(entry) * 3; }
void load_dac(uint8_t first_entry, const uint8_t* rgb, uint16_t entry_count);
void read_dac(uint8_t* rgb768);  // DacBytes six-bit components from entry 0

// The VGA's vertical retraces in mode 3 and mode 0x13.
constexpr double RetracesPerSecond = 70.0;
// Returns at the start of the next vertical retrace.
void wait_for_retrace();

// ---- text page ---------------------------------------------------------
// 80x25 cells of two bytes (character, attribute), 4,000 bytes, row-major.
constexpr int TextColumns = 80;
constexpr int TextRows = 25;
constexpr uint16_t TextPageBytes = 4000;
static_assert(TextPageBytes == TextColumns * TextRows * 2);
// Where the cell at column, row (from 0) begins in the text page: its
// character, then its attribute.
constexpr std::ptrdiff_t cell_offset(int column, int row) {
    return (static_cast<std::ptrdiff_t>(row) * TextColumns + column) * 2;
}
// As the VGA shows it: cells of 8 x 16 pixels, characters blinking every
// 16 retraces and the cursor every 8.
constexpr int TextPixelWidth = 640, TextPixelHeight = 400;
constexpr uint64_t BlinkRetraces = 16, CursorRetraces = 8;
uint8_t* text_page();
void set_cursor_position(uint8_t column, uint8_t row);  // 1-based
uint8_t cursor_column();
uint8_t cursor_row();
void set_cursor_shape(uint8_t start_line, uint8_t end_line);

// ---- keyboard and mouse ------------------------------------------------
// The BIOS scan codes of the keys without a character: such a key arrives
// as a 0 byte, then its scan code.
namespace ScanCode {
constexpr uint8_t ShiftTab = 15, AltQ = 16, AltE = 18;
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr uint8_t Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PageDown = 81,
                  Insert = 82, Delete = 83;
constexpr uint8_t AltDigit1 = 120, AltDigit0 = 129;  // Alt with 1..9 runs from 120, Alt with 0 is 129
}  // namespace ScanCode

// A key code, as the engine reads a key: the typed character upper-cased,
// or 255 plus the scan code of an extended key.
constexpr uint16_t ExtendedKeyBase = 255;
constexpr uint16_t extended_key_code(uint8_t scan_code) { return static_cast<uint16_t>(ExtendedKeyBase + scan_code); }
constexpr uint16_t KeyEnter = 13, KeyEsc = 27, KeyTab = 9;
constexpr uint16_t KeyShiftTab = extended_key_code(ScanCode::ShiftTab), KeyAltQ = extended_key_code(ScanCode::AltQ),
                   KeyAltE = extended_key_code(ScanCode::AltE);
constexpr uint16_t KeyUp = extended_key_code(ScanCode::Up), KeyPageUp = extended_key_code(ScanCode::PageUp),
                   KeyDown = extended_key_code(ScanCode::Down), KeyPageDown = extended_key_code(ScanCode::PageDown);
constexpr uint16_t KeyDelete = extended_key_code(ScanCode::Delete);

// BIOS-like type-ahead buffer: an extended key arrives as 0, then its scan
// code. read_key_byte waits when nothing is waiting.
bool key_waiting();
uint8_t read_key_byte();
// True when the left button was pressed at least once since the last query.
bool mouse_pressed();
// The same query, with where the last press was on the 320x200 graphics
// page (0xFFFF for a press with no place there).
bool pointer_press(uint16_t& x, uint16_t& y);

// ---- time and sound ----------------------------------------------------
void delay_ms(uint32_t milliseconds);
void speaker_tone(uint32_t hertz);
void speaker_silence();

// ---- memory ------------------------------------------------------------
// Working blocks of up to 64,000 bytes; take_block gives nullptr when the
// block cannot be had.
uint32_t largest_free_block();
void* take_block(uint32_t bytes);
void release_block(void* block);

// ---- MiniMod music kit (never started by this magazine) ----------------
void minimod_set_channel_volumes(uint8_t channel1, uint8_t channel2, uint8_t channel3, uint8_t channel4);
void minimod_stop();

// ---- processor -----------------------------------------------------------
// The class of the processor: 1 8086, 2 80286, 3 80386, 4 80486 or later.
uint8_t detect_processor();

// ---- files in the current directory --------------------------------------
// The host's side of the shell's DOS file layer. Each returns 0 or an errno
// value of <cerrno>; the shell turns those into the codes of its error table.

// The directory entry whose name matches `name` regardless of case, or the
// name itself when none does (or when an entry has exactly that name).
std::string host_entry_name(const char* name);

// What stands under a name, without following a link; an errno value when
// nothing does.
struct HostEntry {
    bool directory = false;
    bool regular = false;
    bool link = false;
    bool special = false;    // a FIFO, a device or a socket
    bool read_only = false;  // a regular file nobody may write
};
int host_entry_status(const char* path, HostEntry& entry);
// The same for what a link leads to (for anything else, what stands there).
int host_target_status(const char* path, HostEntry& entry);

int host_remove(const char* path);
// A new file for writing; fails when anything stands under the name, and
// never follows a link.
int host_create_new(const char* path, int& handle);
// For reading; the open never waits (a FIFO put under the name meanwhile).
int host_open_existing(const char* path, int& handle);
int host_handle_is_regular(int handle, bool& regular);
int host_seek(int handle, uint64_t position);
// Up to `bytes`; fewer only at the end of the file.
int host_read(int handle, void* destination, uint32_t bytes, uint32_t& got);
// All of `bytes`, or ENOSPC when the disk takes no more.
int host_write(int handle, const void* source, uint32_t bytes);
int host_at_end(int handle, bool& at_end);
int host_close(int handle);

// ---- files and process -------------------------------------------------
// A file the reader may want to keep (an extracted review), by its host
// name (UTF-8): the browser offers it as a download under that name;
// elsewhere nothing happens.
void offer_file_to_reader(const char* name);
// False while a file that arrives after the start is still on its way (the
// page fetches the screen-shot archive in the background); elsewhere every
// file is there from the start.
bool file_arrived(const char* name);

[[noreturn]] void end_process(int status);

// ---- where the reader is -------------------------------------------------
// Told each time the reader's place changes, for a page that follows the
// reader (its address, its screen reader); the texts are CP437, valid only
// during the call. At a menu or on a page the place is its path; at any
// other screen only the words shown are told (`lines`), and the path stays
// what it was.
enum class ReaderScreen : uint8_t { Menu, Page, Report, Title, Advert, Shot, Options, Closing, Error };
// The longest path: the items chosen in five menus, then the highlighted one.
constexpr uint8_t ReaderPathCapacity = 6;
struct ReaderPlace {
    ReaderScreen screen = ReaderScreen::Menu;
    const uint8_t* path = nullptr;  // the items chosen from the main menu down, then the highlighted one
    uint8_t path_length = 0;
    std::string_view menu_title;              // at a menu
    std::string_view item_title;              // at a menu: the highlighted item
    uint8_t item_kind = 0;                    // at a menu: the highlighted item's MenuKind
    uint8_t page_code = 0;                    // on a page: its code; 0 at a menu
    uint8_t page_screen = 0;                  // on a page: 1 for its first screenful, 2 for the next, ...
    const std::string_view* lines = nullptr;  // on a page: the lines shown, as Extract writes them; elsewhere the words
    uint8_t line_count = 0;
    std::string_view scores;  // on a release page: its four scores, as words
};
void reader_moved(const ReaderPlace& place);

// ---- called by the backend, provided by the engine ---------------------
// The backend calls these from inside a wait or poll.
[[noreturn]] void on_break_key();      // Ctrl+Break: the run ends with code 255
[[noreturn]] void on_window_closed();  // the run ends as leaving the main menu does

// What the program running the magazine chooses for a run: whether a click
// on a menu item or a button chooses it (the magazine itself takes clicks
// only to dismiss its pictures), and where the screen-shot archive is when
// the current folder has none (empty: nowhere else).
struct RunSettings {
    bool pointer_selects = false;
    std::string shot_archive_elsewhere;
};
// The magazine itself: the backend's main() calls it once.
int magazine_main(const RunSettings& run = RunSettings{});
// The path of menu items (as in ReaderPlace) to the release page of that
// name (CP437); false when no menu lists it.
bool find_release_path(std::string_view name, uint8_t* path, uint8_t& length);
// True when the path leads through submenus to a selectable item (with
// `ends_on_page`, to an item that opens a page).
bool menu_path_exists(const uint8_t* path, uint8_t length, bool ends_on_page);
