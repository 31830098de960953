// SPDX-License-Identifier: MIT
// The headless machine. Time is virtual: delays and retraces move the clock
// at once, so a whole run with its fades takes milliseconds. Delays keep
// their pace as on the other backends: a poll that finds nothing gives 1 ms
// away, which the next delay of a paced loop takes back.
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/common/memory_blocks.h"
#include "platform/common/screen_changes.h"
#include "platform/common/screen_render.h"
#include "platform/common/script_run.h"
#include "platform/common/type_ahead.h"
#include "platform/common/video_pages.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/vga_font.h"

namespace {

constexpr uint32_t NoMemoryLimit = 0xFFFFFFFFu;

void tell_named_token(const ScriptToken& token);
void script_used_up();

struct Machine {
    VideoPages video;
    ReaderInput input;
    ScriptRun run{.active = true,
                  .tokens_kept = headless::RecordLimit,
                  .named_token = tell_named_token,
                  .used_up = script_used_up};
    std::deque<uint8_t> keys_with_click;  // keys that one event pump brings in with the click
    std::string offered_file;             // the last file offered to the reader
    headless::Place place;                // where the reader was last told to be
    std::vector<headless::ToldScreen> told_screens;
    headless::EndOfScript end_of_script = headless::EndOfScript::CloseWindow;
    headless::TokenHandler token_handler = nullptr;
    headless::ModeChangeHandler mode_change_handler = nullptr;
    headless::DacLoadHandler dac_load_handler = nullptr;
    uint64_t retraces = 0;
    uint64_t delay_total_ms = 0;
    std::vector<headless::DacLoad> dac_loads;
    std::vector<headless::Tone> tones;
    std::vector<headless::DelayRecord> delays;
};

Machine machine;

// What the tests read is a bounded log: the newest records, the older half
// dropped whenever it is full, so a run of any length keeps its memory flat.
template <typename Record> void keep(std::vector<Record>& log, const Record& record) {
    if (log.size() >= headless::RecordLimit) log.erase(log.begin(), log.begin() + headless::RecordLimit / 2);
    log.push_back(record);
}

void tell_named_token(const ScriptToken& token) {
    if (!machine.token_handler) return;
    machine.token_handler(token.kind == ScriptToken::Shot ? "shot" : "page", token.bytes);
}

// The script is used up: the window closes, or the test that asked for it
// hears of it.
void script_used_up() {
    if (machine.end_of_script == headless::EndOfScript::Throw) throw headless::ScriptEnded{};
    machine.run.active = false;
    on_window_closed();
}

void mode_switching(uint8_t from_mode, uint8_t to_mode) {
    if (machine.mode_change_handler) machine.mode_change_handler(from_mode, to_mode);
}

void dac_loading(uint8_t first_entry, uint16_t entry_count) {
    if (machine.dac_load_handler) machine.dac_load_handler(first_entry, entry_count);
    keep(machine.dac_loads, headless::DacLoad{machine.run.now_us, first_entry, entry_count});
}

// What the shared parts of every backend do on this machine: no memory
// limit unless a test sets one, and a record of every mode switch and DAC
// load.
void configure_machine() {
    set_block_limit(NoMemoryLimit);
    observe_video(mode_switching, dac_loading);
}
[[maybe_unused]] const bool configured = (configure_machine(), true);

}  // namespace

// ---- platform operations ---------------------------------------------------

VideoPages& video_pages() { return machine.video; }
ReaderInput& reader_input() { return machine.input; }

void wait_for_retrace() {
    script_retrace(machine.run);
    ++machine.retraces;
}

bool key_waiting() { return script_key_waiting(machine.run, machine.input); }

bool file_arrived(const char*) { return true; }
void reader_moved(const ReaderPlace& told) {
    if (told.screen != ReaderScreen::Menu && told.screen != ReaderScreen::Page) {
        keep(machine.told_screens,
             headless::ToldScreen{
                 told.screen, std::string(told.item_title), {told.lines, told.lines + told.line_count}});
        return;
    }
    headless::Place& place = machine.place;
    place.path.assign(told.path, told.path + told.path_length);
    place.menu_title = told.menu_title;
    place.item_title = told.item_title;
    place.item_kind = told.item_kind;
    place.page_code = told.page_code;
    place.page_screen = told.page_screen;
    place.lines.assign(told.lines, told.lines + told.line_count);
    ++place.times_told;
}

bool mouse_pressed() {
    bool pressed = take_mouse_press(machine.input);
    if (pressed) {
        script_click_taken(machine.run);
        machine.input.keys.insert(machine.input.keys.end(), machine.keys_with_click.begin(),
                                  machine.keys_with_click.end());
        machine.keys_with_click.clear();
    }
    return pressed;
}

void delay_ms(uint32_t milliseconds) {
    keep(machine.delays, headless::DelayRecord{machine.run.now_us, milliseconds});
    script_delay(machine.run, milliseconds);
    machine.delay_total_ms += milliseconds;
}
void speaker_tone(uint32_t hertz) { keep(machine.tones, headless::Tone{machine.run.now_us, hertz}); }
void speaker_silence() { keep(machine.tones, headless::Tone{machine.run.now_us, 0}); }

void offer_file_to_reader(const char* name) { machine.offered_file = name; }

void end_process(int status) { throw headless::ProcessEnded{status}; }

// ---- the test and player interface ------------------------------------------

namespace headless {

void reset() {
    release_all_blocks();
    machine.~Machine();
    new (&machine) Machine();
    configure_machine();
    clear_text_cells(machine.video.text);
    load_default_text_dac(machine.video.dac);
}

bool add_script(std::string_view script, std::string* error) {
    std::string message;
    if (parse_script(script, machine.run.tokens, message)) return true;
    if (error) *error = message;
    return false;
}
void set_end_of_script(EndOfScript what) { machine.end_of_script = what; }
bool script_finished() { return machine.run.next_token >= machine.run.tokens.size(); }
void set_token_handler(TokenHandler handler) { machine.token_handler = handler; }
void set_mode_change_handler(ModeChangeHandler handler) { machine.mode_change_handler = handler; }
void set_dac_load_handler(DacLoadHandler handler) { machine.dac_load_handler = handler; }

void type_byte(uint8_t byte) { put_key(machine.input.keys, byte); }
void type_extended(uint8_t scan_code) { put_extended(machine.input.keys, scan_code); }
void press_mouse() { machine.input.mouse_pending = true; }
void press_mouse_with_key(uint8_t byte) {
    machine.input.mouse_pending = true;
    machine.keys_with_click.push_back(byte);
}

const std::string& offered_file() { return machine.offered_file; }
const Place& reader_place() { return machine.place; }
const std::vector<ToldScreen>& told_screens() { return machine.told_screens; }
uint64_t now_us() { return machine.run.now_us; }
uint64_t retrace_count() { return machine.retraces; }
uint64_t total_delay_ms() { return machine.delay_total_ms; }
const std::vector<DacLoad>& dac_loads() { return machine.dac_loads; }
const std::vector<Tone>& tones() { return machine.tones; }
const std::vector<DelayRecord>& delays() { return machine.delays; }

void set_memory_limit(uint32_t largest_block) { set_block_limit(largest_block); }
uint32_t blocks_in_use() { return blocks_held(); }

uint8_t video_mode() { return machine.video.mode; }
const uint8_t* dac() { return machine.video.dac; }
uint8_t cursor_start_line() { return machine.video.cursor_start; }
uint8_t cursor_end_line() { return machine.video.cursor_end; }

namespace {

// The text page in its steady phase: blinking characters and the cursor shown.
TextView steady_text_view(const uint8_t* dac) {
    TextView view = text_view(machine.video, true, true);
    view.dac = dac;
    return view;
}

}  // namespace

// The screen in its steady phase.
std::vector<uint8_t> render_rgb(int& width, int& height) {
    std::vector<uint8_t> rgb;
    if (machine.video.mode == GraphicsMode) {
        width = ScreenWidth;
        height = ScreenHeight;
        rgb.resize(size_t{320} * 200 * 3);
        render_graphics_page(machine.video.frame, machine.video.dac, rgb.data());
        return rgb;
    }
    width = TextPixelWidth;
    height = TextPixelHeight;
    rgb.resize(size_t{640} * 400 * 3);
    render_text_page(steady_text_view(machine.video.dac), rgb.data());
    return rgb;
}

void render_text_in_text_colours(uint8_t* rgb) {
    uint8_t text_colours[DacBytes];
    load_default_text_dac(text_colours);
    render_text_page(steady_text_view(text_colours), rgb);
}

std::vector<std::string> text_lines() {
    std::vector<std::string> lines;
    for (int row = 0; row < 25; ++row) {
        std::string line;
        for (int column = 0; column < 80; ++column)
            line += static_cast<char>(machine.video.text[cell_offset(column, row)]);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace headless
