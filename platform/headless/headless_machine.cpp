// The headless machine. Time is virtual: delays and retraces move the clock
// at once, so a whole run with its fades takes milliseconds. Delays keep
// their pace as on the other backends: a poll that finds nothing gives 1 ms
// away, which the next delay of a paced loop takes back.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/common/pace.h"
#include "platform/common/screen_render.h"
#include "platform/common/script_tokens.h"
#include "platform/common/video_pages.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/vga_font.h"

namespace {

constexpr double RetraceIntervalUs = 1e6 / 70.0;
constexpr uint64_t IdlePollUs = 1000;  // a poll that finds nothing gives away 1 ms

using Token = ScriptToken;

struct Machine {
    VideoPages video;
    std::deque<uint8_t> keys;
    bool mouse_pending = false;
    bool click_deferred = false;  // a key poll already left a pending click to a mouse poll
    uint64_t click_taken_us = UINT64_MAX;  // when a mouse poll last took a click
    std::deque<uint8_t> keys_with_click;  // keys that one event pump brings in with the click
    std::vector<Token> script;
    size_t next_token = 0;
    uint64_t waiting_until_us = 0;
    headless::EndOfScript end_of_script = headless::EndOfScript::CloseWindow;
    bool closed = false;
    headless::TokenHandler token_handler = nullptr;
    headless::ModeChangeHandler mode_change_handler = nullptr;
    headless::DacLoadHandler dac_load_handler = nullptr;
    uint64_t now_us = 0;
    Pace pace;
    uint64_t retraces = 0;
    uint64_t delay_total_ms = 0;
    std::vector<headless::DacLoad> dac_loads;
    std::vector<headless::Tone> tones;
    std::vector<headless::DelayRecord> delays;
    uint32_t memory_limit = 0xFFFFFFFFu;
    uint32_t blocks_in_use = 0;
};

Machine machine;

// What the tests read is a bounded log: the newest records, the older half
// dropped whenever it is full, so a run of any length keeps its memory flat.
template <typename Record>
void keep(std::vector<Record>& log, const Record& record) {
    if (log.size() >= headless::RecordLimit) log.erase(log.begin(), log.begin() + headless::RecordLimit / 2);
    log.push_back(record);
}

// Script tokens already handed over are let go in the same way.
void drop_used_tokens() {
    if (machine.next_token < headless::RecordLimit) return;
    machine.script.erase(machine.script.begin(), machine.script.begin() + std::ptrdiff_t(machine.next_token));
    machine.next_token = 0;
}

// Hands over the next script input; true when a key is now waiting.
bool take_script_input() {
    while (true) {
        if (machine.closed) return false;
        if (machine.next_token >= machine.script.size()) {
            if (machine.end_of_script == headless::EndOfScript::Throw) throw headless::ScriptEnded{};
            machine.closed = true;
            on_window_closed();
        }
        const Token token = machine.script[machine.next_token++];
        drop_used_tokens();
        switch (token.kind) {
            case Token::Bytes:
                for (char c : token.bytes) machine.keys.push_back(static_cast<uint8_t>(c));
                return true;
            case Token::Click:
                machine.mouse_pending = true;
                return false;
            case Token::Break:
                on_break_key();
            case Token::Wait:
                machine.waiting_until_us = machine.now_us + uint64_t{token.wait_ms} * 1000;
                return false;
            case Token::Shot:
                if (machine.token_handler) machine.token_handler("shot", token.bytes);
                break;
            case Token::PageText:
                if (machine.token_handler) machine.token_handler("page", token.bytes);
                break;
        }
    }
}

}  // namespace

// ---- platform operations ---------------------------------------------------

VideoPages& video_pages() { return machine.video; }

void set_video_mode(uint8_t mode) {
    if (machine.mode_change_handler) machine.mode_change_handler(machine.video.mode, mode);
    switch_video_mode(machine.video, mode);
}

void load_dac(uint8_t first_entry, const uint8_t* rgb, uint16_t entry_count) {
    if (machine.dac_load_handler) machine.dac_load_handler(first_entry, entry_count);
    load_dac_entries(machine.video, first_entry, rgb, entry_count);
    keep(machine.dac_loads, headless::DacLoad{machine.now_us, first_entry, entry_count});
}

void wait_for_retrace() {
    uint64_t next = static_cast<uint64_t>(machine.now_us / RetraceIntervalUs) + 1;
    machine.now_us = static_cast<uint64_t>(next * RetraceIntervalUs + 0.999);
    ++machine.retraces;
    pace_retrace(machine.pace);
}

bool key_waiting() {
    if (!machine.keys.empty()) return true;
    // A script token after a click comes later than the click, never in the
    // moment the click is taken.
    if (machine.now_us == machine.click_taken_us) {
        machine.now_us += IdlePollUs;
        return false;
    }
    // A pending click is input too: the next script token waits one poll,
    // so that a wait for a key or a click sees the click first.
    bool leave_to_mouse = machine.mouse_pending && !machine.click_deferred;
    if (leave_to_mouse) machine.click_deferred = true;
    if (machine.now_us < machine.waiting_until_us || machine.closed || leave_to_mouse) {
        machine.now_us += IdlePollUs;
        return false;
    }
    if (take_script_input()) return true;
    machine.now_us += IdlePollUs;
    return false;
}

uint8_t read_key_byte() {
    while (machine.keys.empty()) key_waiting();
    uint8_t byte = machine.keys.front();
    machine.keys.pop_front();
    return byte;
}

bool file_arrived(const char*) { return true; }

bool mouse_pressed() {
    bool pressed = machine.mouse_pending;
    machine.mouse_pending = false;
    machine.click_deferred = false;
    if (pressed) {
        machine.click_taken_us = machine.now_us;
        machine.keys.insert(machine.keys.end(), machine.keys_with_click.begin(), machine.keys_with_click.end());
        machine.keys_with_click.clear();
    }
    return pressed;
}

void delay_ms(uint32_t milliseconds) {
    keep(machine.delays, headless::DelayRecord{machine.now_us, milliseconds});
    // Time from the pace's base: the polls between the steps of a paced loop
    // add nothing to its pace.
    const uint64_t due = pace_delay(machine.pace, machine.now_us, milliseconds);
    if (due > machine.now_us) machine.now_us = due;
    machine.delay_total_ms += milliseconds;
}
void speaker_tone(uint32_t hertz) { keep(machine.tones, headless::Tone{machine.now_us, hertz}); }
void speaker_silence() { keep(machine.tones, headless::Tone{machine.now_us, 0}); }

uint32_t largest_free_block() { return machine.memory_limit; }
// The blocks the program holds: a run that ends while it holds some (the
// error screen, a closed window) gives them back at the next reset, or when
// the process ends, as the end of a process gives back its memory.
struct HeldBlocks : std::vector<void*> {
    ~HeldBlocks() {
        for (void* block : *this) std::free(block);
    }
};
HeldBlocks held_blocks;

void* take_block(uint32_t bytes) {
    if (bytes > machine.memory_limit) return nullptr;
    void* block = std::malloc(bytes ? bytes : 1);
    if (block) {
        ++machine.blocks_in_use;
        held_blocks.push_back(block);
    }
    return block;
}
void release_block(void* block) {
    if (!block) return;
    for (void*& held : held_blocks) {
        if (held == block) {
            held = held_blocks.back();
            held_blocks.pop_back();
            break;
        }
    }
    std::free(block);
    --machine.blocks_in_use;
}

void minimod_set_channel_volumes(uint8_t, uint8_t, uint8_t, uint8_t) {}
void minimod_stop() {}
void offer_file_to_reader(const char*) {}

void end_process(int status) { throw headless::ProcessEnded{status}; }

// ---- the test and player interface ------------------------------------------

namespace headless {

void reset() {
    for (void* block : held_blocks) std::free(block);
    held_blocks.clear();
    machine.~Machine();
    new (&machine) Machine();
    clear_text_cells(machine.video.text);
    load_default_text_dac(machine.video.dac);
}

bool add_script(std::string_view script, std::string* error) {
    std::string message;
    if (parse_script(script, machine.script, message)) return true;
    if (error) *error = message;
    return false;
}
void set_end_of_script(EndOfScript what) { machine.end_of_script = what; }
bool script_finished() { return machine.next_token >= machine.script.size(); }
void set_token_handler(TokenHandler handler) { machine.token_handler = handler; }
void set_mode_change_handler(ModeChangeHandler handler) { machine.mode_change_handler = handler; }
void set_dac_load_handler(DacLoadHandler handler) { machine.dac_load_handler = handler; }

void type_byte(uint8_t byte) { machine.keys.push_back(byte); }
void type_extended(uint8_t scan_code) {
    machine.keys.push_back(0);
    machine.keys.push_back(scan_code);
}
void press_mouse() { machine.mouse_pending = true; }
void press_mouse_with_key(uint8_t byte) {
    machine.mouse_pending = true;
    machine.keys_with_click.push_back(byte);
}

uint64_t now_us() { return machine.now_us; }
uint64_t retrace_count() { return machine.retraces; }
uint64_t total_delay_ms() { return machine.delay_total_ms; }
const std::vector<DacLoad>& dac_loads() { return machine.dac_loads; }
const std::vector<Tone>& tones() { return machine.tones; }
const std::vector<DelayRecord>& delays() { return machine.delays; }

void set_memory_limit(uint32_t largest_block) { machine.memory_limit = largest_block; }
uint32_t blocks_in_use() { return machine.blocks_in_use; }

uint8_t video_mode() { return machine.video.mode; }
const uint8_t* dac() { return machine.video.dac; }
uint8_t cursor_start_line() { return machine.video.cursor_start; }
uint8_t cursor_end_line() { return machine.video.cursor_end; }

// The screen in its steady phase: blinking characters and the cursor shown.
std::vector<uint8_t> render_rgb(int& width, int& height) {
    std::vector<uint8_t> rgb;
    if (machine.video.mode == GraphicsMode) {
        width = GraphicsPixelWidth;
        height = GraphicsPixelHeight;
        rgb.resize(size_t{320} * 200 * 3);
        render_graphics_page(machine.video.frame, machine.video.dac, rgb.data());
        return rgb;
    }
    width = TextPixelWidth;
    height = TextPixelHeight;
    rgb.resize(size_t{640} * 400 * 3);
    TextView view{machine.video.text,         machine.video.dac,        machine.video.cursor_column, machine.video.cursor_row,
                  machine.video.cursor_start, machine.video.cursor_end, true, true};
    render_text_page(view, rgb.data());
    return rgb;
}

std::vector<std::string> text_lines() {
    std::vector<std::string> lines;
    for (int row = 0; row < 25; ++row) {
        std::string line;
        for (int column = 0; column < 80; ++column) line += static_cast<char>(machine.video.text[(row * 80 + column) * 2]);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace headless
