// SPDX-License-Identifier: MIT
// The headless machine: a virtual clock, a key and click queue fed from a
// script, captures of the screens and records of what the program did.
// Used by the headless player and by the tests.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace headless {

// Thrown by end_process so that a run can end inside a test or the player.
struct ProcessEnded {
    int status;
};
// Thrown when the script is used up and EndOfScript::Throw is set.
struct ScriptEnded {};

enum class EndOfScript : uint8_t { CloseWindow, Throw };

// A fresh machine: text mode, blank page, default DAC, clock at 0, empty
// queues and records, no memory limit, break and close not pending.
void reset();

// Script tokens as the player takes them: key names (Esc Enter Up Down Left
// Right PgUp PgDn Home End Tab S-Tab Del Alt-Q Alt-E Plus Minus Space, single
// letters or digits), click, break, wait:MS, shot:NAME, page:NAME. Appends.
// Returns false (and says why in `error`) for an unknown token.
bool add_script(std::string_view script, std::string* error = nullptr);
void set_end_of_script(EndOfScript what);
bool script_finished();

// Called for shot:NAME and page:NAME tokens when they are reached.
using TokenHandler = void (*)(std::string_view kind, std::string_view name);
void set_token_handler(TokenHandler handler);

// Called by set_video_mode before the mode changes (the old page is still
// there), e.g. to keep each text screen the program leaves.
using ModeChangeHandler = void (*)(uint8_t from_mode, uint8_t to_mode);
void set_mode_change_handler(ModeChangeHandler handler);

// Called by load_dac before the entries change (the old colours are still
// loaded), e.g. to see what the page held when a palette came in.
using DacLoadHandler = void (*)(uint8_t first_entry, uint16_t entry_count);
void set_dac_load_handler(DacLoadHandler handler);

// Direct input, ahead of the script. A pending click holds the script back
// for one key poll, so that a wait for a key or a click sees it first.
void type_byte(uint8_t byte);
void type_extended(uint8_t scan_code);
void press_mouse();
// A click with a key that the same event pump brings in: the key is there
// from the moment the click is taken.
void press_mouse_with_key(uint8_t byte);

// The host name of the last file offered to the reader (as the browser
// would offer a download), empty when none was.
const std::string& offered_file();

// The reader's place as the program last told it (reader_moved), its
// texts copied; `times_told` counts the tellings since the reset.
struct Place {
    std::vector<uint8_t> path;
    std::string menu_title, item_title;  // CP437
    uint8_t item_kind = 0;
    uint8_t page_code = 0;
    uint8_t page_screen = 0;
    std::vector<std::string> lines;  // CP437
    uint32_t times_told = 0;
};
const Place& reader_place();
// A screen that is neither a menu nor a page, as it told its words (the
// place above stays the menu's or the page's).
struct ToldScreen {
    ReaderScreen screen = ReaderScreen::Report;
    std::string item_title;          // CP437: the item that opened it
    std::vector<std::string> lines;  // CP437
};
// Every such screen told so far, the newest last.
const std::vector<ToldScreen>& told_screens();

// Virtual time in microseconds; retraces come every 1/70 s.
uint64_t now_us();
uint64_t retrace_count();
uint64_t total_delay_ms();

// The records below are the newest ones, at most RecordLimit of each kind
// (the oldest half goes when the log is full); the counts above are whole.
constexpr size_t RecordLimit = 8192;

struct DacLoad {
    uint64_t time_us;
    uint8_t first_entry;
    uint16_t entry_count;
};
const std::vector<DacLoad>& dac_loads();

struct Tone {
    uint64_t time_us;
    uint32_t hertz;  // 0: silence
};
const std::vector<Tone>& tones();

struct DelayRecord {
    uint64_t time_us;
    uint32_t milliseconds;
};
const std::vector<DelayRecord>& delays();

// Memory: the largest block the machine will give (default: plenty).
void set_memory_limit(uint32_t largest_block);
uint32_t blocks_in_use();

// What the reader sees.
uint8_t video_mode();
const uint8_t* dac();  // DacBytes six-bit components
uint8_t cursor_start_line();
uint8_t cursor_end_line();
// Graphics mode: 320x200 RGB through the DAC. Text mode: 640x400 RGB of the
// 80x25 page in the 8x16 font.
std::vector<uint8_t> render_rgb(int& width, int& height);
// The text page, 640x400 RGB, in the text colours whatever the DAC holds:
// the start-up report as it was shown, once it has faded to black.
void render_text_in_text_colours(uint8_t* rgb);
// The text page as lines of CP437 bytes, trailing blanks (spaces and NULs) removed.
std::vector<std::string> text_lines();

}  // namespace headless
