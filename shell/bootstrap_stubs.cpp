// TEMPORARY: weak stand-ins so that every program links while the parts are
// being written. Each real definition overrides its stand-in. This file is
// removed once every part is in place.
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/display.h"
#include "menus/menus.h"
#include "options/options.h"
#include "pages/pages.h"
#include "platform/platform.h"
#include "platform/vga_font.h"
#include "releases/releases.h"
#include "resources/implode.h"
#include "resources/resources.h"
#include "shell/files.h"
#include "shell/keyboard.h"
#include "shell/run_error.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "shell/text_mode.h"
#include "shots/shots.h"
#include "stats/stats.h"

// Gives the program's functions and variables weak definitions that do nothing, return a fixed
// result or do a simplified version of the work. File calls report plain result codes, and a
// nonzero one travels through must, run_error and end_run to end_process. The variables hold zeros
// or small starting values. An ordinary definition replaces a weak one only when its object file
// is part of the link: a linker does not normally search a static library for a name that is
// already defined.
#define WEAK __attribute__((weak))

// shell
WEAK Settings settings;
WEAK bool use_32bit_moves = false;
WEAK uint8_t screen_shots_available = 0;
WEAK uint8_t music_player_active = 0;
WEAK uint8_t text_attribute = 7;
WEAK ErrorAddress error_address_of(const std::source_location& w) { return {0x1000, static_cast<uint16_t>(w.line())}; }
// The location is handed on unchanged, so the address describes the place the caller passed and
// not this line.
WEAK void run_error(int16_t code, std::source_location w) { end_run(code, error_address_of(w)); }
WEAK void request_stop(int16_t code) { end_run(code, {}); }
WEAK void end_run(int16_t code, ErrorAddress) { end_process(code ? 0 : 0); }
WEAK void install_error_screen() {}
WEAK void remove_error_screen() {}
WEAK bool error_screen_installed() { return false; }
// Creating, writing and closing all report 0, so a caller such as write_issue_files runs to its
// end although nothing is stored.
WEAK int16_t file_create(DosFile&, const char*) { return 0; }
// Opening fails with 2, so a caller that wraps it in must ends the run before it seeks or reads.
WEAK int16_t file_open_read(DosFile&, const char*, uint16_t) { return 2; }
WEAK int16_t file_seek(DosFile&, uint32_t) { return 0; }
WEAK int16_t file_read(DosFile&, void*, uint32_t) { return 100; }
WEAK int16_t file_read_bytes(DosFile&, void*, uint32_t, uint32_t& n) { n = 0; return 0; }
// Reports the end at once, so a loop like the one in append_releases stops before its first read,
// which would fail with 100.
WEAK int16_t file_at_end(DosFile&, bool& e) { e = true; return 0; }
WEAK int16_t file_write(DosFile&, const void*, uint32_t) { return 0; }
WEAK int16_t file_close(DosFile&) { return 0; }
WEAK int16_t file_delete(const char*) { return 0; }
WEAK bool file_exists(const char*) { return false; }
// Zero passes; any other value, negative ones included, goes to run_error together with the
// caller's location.
WEAK void must(int16_t r, std::source_location w) { if (r) run_error(r, w); }
WEAK void inject_file_fault(FileOperation, uint32_t, int16_t) {}
WEAK void clear_file_faults() {}
WEAK uint32_t file_operation_count(FileOperation) { return 0; }
// Does not wait: no key gives 0. A nonzero first byte is the code itself; a zero announces a
// second byte, which is added to 255, so 0 then 72 gives 327, clear of the one-byte codes.
WEAK uint16_t read_key_code() { if (!key_waiting()) return 0; uint8_t b = read_key_byte(); return b ? b : 255 + read_key_byte(); }
// A key that ends the wait is consumed here, with its second byte when the first is zero;
// otherwise the next key read would take that leftover byte for a key of its own. After a click
// alone no key byte is read.
WEAK void wait_for_key_or_click() { while (!key_waiting() && !mouse_pressed()) {} if (key_waiting()) { if (!read_key_byte()) read_key_byte(); } }
WEAK void write_colour_line(std::string_view) {}
WEAK void write_text(std::string_view) {}
WEAK void write_line(std::string_view) {}
WEAK void initialise_program() {}
WEAK void start_up() {}
WEAK void shut_down() {}
WEAK uint8_t detect_processor() { return 4; }
WEAK void show_error_screen(int16_t, uint16_t, uint16_t) {}
// A null block goes to run_error with code 203, which is why append_resource uses the result
// without testing it.
WEAK void* take_working_block(uint32_t bytes) { void* b = take_block(bytes); if (!b) run_error(203); return b; }
WEAK void on_break_key() { end_process(0); }
WEAK void on_window_closed() { end_process(0); }
WEAK int magazine_main() { return 0; }
// A const object at namespace scope is private to its file by default in C++; the extern
// declaration makes the name visible to the linker and carries the weak mark. The other const
// tables and palettes below are declared the same way.
extern const uint8_t VgaFont8x16[4096] WEAK;
const uint8_t VgaFont8x16[4096] = {};

// display
WEAK Palette MainPalette;
WEAK Palette AdvertPalette1;
extern const Palette TitlePalette WEAK;
const Palette TitlePalette{};
extern const Palette AdvertPalette2 WEAK;
const Palette AdvertPalette2{};
extern const Palette AdvertPalette4 WEAK;
const Palette AdvertPalette4{};
WEAK const uint8_t* MenuBackdrop = nullptr;
WEAK const uint8_t* PageBackdrop = nullptr;
WEAK uint8_t current_text_colour = 1;
WEAK uint8_t GlyphFontSet[8320];
// The source comes first, the reverse of memcpy, and the two areas must not overlap. The 16-bit
// count allows at most 65,535 bytes, enough for a 64,000-byte backdrop.
WEAK void copy_block(const void* s, void* d, uint16_t n) { std::memcpy(d, s, n); }
// The count comes before the value, while memset takes the value first.
WEAK void fill_block(void* d, uint16_t n, uint8_t v) { std::memset(d, v, n); }
WEAK void screen_transition(uint8_t) {}
WEAK void set_palette(const Palette&) {}
WEAK void fade_in(const Palette&) {}
WEAK void fade_out() {}
WEAK void set_palette_entry(uint8_t, uint8_t, uint8_t, uint8_t) {}
WEAK void draw_text(uint16_t, uint16_t, std::string_view) {}
WEAK void draw_panel(uint16_t, uint16_t, uint16_t, uint16_t) {}
WEAK void draw_button(uint16_t, uint16_t, std::string_view) {}
WEAK void initialise_display() {}

// resources
WEAK UnpackResult unpack_stream(const uint8_t*, uint8_t*, uint32_t, uint32_t) { return UnpackResult::BadCode; }
// Returns the real size even though the unpack below leaves the destination as it was, so a block
// taken by this size holds no unpacked data.
WEAK uint16_t unpacked_size(const PackedResource& r) { return r.unpacked_size; }
WEAK void unpack(const PackedResource&, uint8_t*) {}
WEAK void write_issue_files() {}
WEAK void show_title_picture() {}

// menus
WEAK Menu MenuTable[MenuCount + 1];
WEAK uint8_t current_menu = 1;
WEAK uint8_t menu_depth = 0;
WEAK uint8_t MenuStack[6];
WEAK uint8_t highlighted_region[MenuCount + 1];
WEAK uint8_t background_state = 1;
WEAK HotRegion HotRegionList[HotRegionCapacity + 1];
WEAK uint8_t hot_region_count = 0;
WEAK void allocate_menu_item(uint8_t, uint8_t) {}
// Every call returns the same static item, so a value written through one menu and entry is seen
// through all others. It is static because the reference must outlive the call.
WEAK MenuItem& menu_item(uint8_t, uint8_t) { static MenuItem none; return none; }
WEAK void append_menu_item(uint8_t, std::string_view, uint8_t, uint8_t) {}
WEAK void build_menu_tree() {}
WEAK void release_menu_items() {}
WEAK void clear_hot_regions() {}
WEAK void append_hot_region(const HotRegion&) {}
WEAK void draw_menu() {}
WEAK void menu_loop() {}
WEAK uint8_t update_highlight(uint16_t, bool) { return 0; }
WEAK void perform_item(uint8_t) {}
WEAK void cycle_background() {}
WEAK uint8_t poll_pointer() { return 0; }

// releases
WEAK ReleaseRecord CurrentRelease;
WEAK void clear_current_release() {}
WEAK double release_score(const ReleaseRecord&) { return 0; }
// The 12 here and the 18 below must equal GroupCount + 1 and GameTypeCount + 1, or they conflict
// with the declarations in the releases header. The entries are null pointers, so code that makes
// strings from them, such as set_facts and append_headings, needs the real tables.
extern const GroupEntry GroupTable[12] WEAK;
const GroupEntry GroupTable[12] = {};
extern const char* const GameTypeTable[18] WEAK;
const char* const GameTypeTable[18] = {};
WEAK GroupFigures GroupTotals[12];
WEAK int32_t cumulative_meggage(uint8_t) { return 0; }
WEAK double cumulative_score(uint8_t) { return 0; }
WEAK void reset_group_totals() {}
WEAK void add_release_to_group_totals(const ReleaseRecord&) {}
WEAK void rebuild_release_menus(uint8_t) {}
WEAK void build_release_page(uint8_t) {}
WEAK std::string review_line_text(const uint8_t*) { return {}; }
WEAK std::string format_integer(int32_t v) { return std::to_string(v); }
// No commas are inserted: 1234567 stays 1234567.
WEAK std::string format_with_commas(int32_t v) { return std::to_string(v); }
WEAK std::string format_score(double) { return "0.0"; }

// pages
WEAK PageDocument PageBuffer;
WEAK void build_page(uint8_t) {}
WEAK void show_page(uint8_t) {}
WEAK void draw_page(int16_t) {}
WEAK void draw_score_bar(uint16_t, uint16_t, uint8_t) {}
WEAK void extract_review() {}
WEAK void show_advert(uint8_t) {}

// stats
WEAK void draw_group_footer(uint8_t, uint16_t, uint8_t) {}
WEAK void build_rankings_by_score() {}
WEAK void build_rankings_by_size() {}
// Width 10 and length 7 give three spaces. The comparison comes first because a negative
// difference would turn into a huge unsigned count.
WEAK std::string pad_spaces(int w, int l) { return w > l ? std::string(w - l, ' ') : std::string(); }

// shots
WEAK uint8_t GifPalette[768];
WEAK void show_gif(std::string_view, uint32_t) {}
WEAK void show_release_shots() {}
WEAK void show_shot(uint32_t) {}

// options
WEAK void run_options_screen() {}
WEAK void set_music_volume(uint8_t) {}
WEAK void draw_option_status() {}
WEAK void draw_volume_bar(bool) {}
WEAK uint8_t ScrollerStrip[1752];
WEAK uint8_t scroller_position = 0;
WEAK uint8_t scroller_direction = 1;
WEAK void scroller_step() {}
// Returns a plain copy, so any colour codes remain and count towards its length.
WEAK std::string strip_colour_codes(std::string_view l) { return std::string(l); }
