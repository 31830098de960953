// SPDX-License-Identifier: MIT
// The keyboard and the mouse of the window, as the PC's BIOS hands them
// over: characters, or 0 and the scan code for the keys without one.
#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/common/type_ahead.h"
#include "platform/platform.h"
#include "platform/sdl/picture_scale.h"
#include "platform/sdl/sdl_machine.h"

namespace sdl {

namespace {

void put_key(uint8_t character) { ::put_key(machine.input.keys, character); }
void put_extended(uint8_t scan) { ::put_extended(machine.input.keys, scan); }

// The US keyboard's shifted characters.
char shifted(char c) {
    static const char plain[] = "1234567890-=[]\\;',./`";
    static const char shift[] = "!@#$%^&*()_+{}|:\"<>?~";
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    for (int i = 0; plain[i]; ++i)
        if (plain[i] == c) return shift[i];
    return c;
}

struct ExtendedKey {
    SDL_Keycode key;
    uint8_t scan;
};
const ExtendedKey ExtendedKeys[] = {
    {SDLK_UP, ScanCode::Up},         {SDLK_DOWN, ScanCode::Down},     {SDLK_LEFT, ScanCode::Left},
    {SDLK_RIGHT, ScanCode::Right},   {SDLK_PAGEUP, ScanCode::PageUp}, {SDLK_PAGEDOWN, ScanCode::PageDown},
    {SDLK_HOME, ScanCode::Home},     {SDLK_END, ScanCode::End},       {SDLK_DELETE, ScanCode::Delete},
    {SDLK_INSERT, ScanCode::Insert}, {SDLK_F1, ScanCode::F1},         {SDLK_F2, ScanCode::F2},
    {SDLK_F3, ScanCode::F3},         {SDLK_F4, ScanCode::F4},         {SDLK_F5, ScanCode::F5},
    {SDLK_F6, ScanCode::F6},         {SDLK_F7, ScanCode::F7},         {SDLK_F8, ScanCode::F8},
    {SDLK_F9, ScanCode::F9},         {SDLK_F10, ScanCode::F10},
};

// The keypad: digits with Num Lock, else the movement keys.
struct KeypadKey {
    SDL_Keycode key;
    char digit;
    uint8_t scan;  // 0: none
};
const KeypadKey KeypadKeys[] = {
    {SDLK_KP_0, '0', ScanCode::Insert},   {SDLK_KP_1, '1', ScanCode::End},         {SDLK_KP_2, '2', ScanCode::Down},
    {SDLK_KP_3, '3', ScanCode::PageDown}, {SDLK_KP_4, '4', ScanCode::Left},        {SDLK_KP_5, '5', 0},
    {SDLK_KP_6, '6', ScanCode::Right},    {SDLK_KP_7, '7', ScanCode::Home},        {SDLK_KP_8, '8', ScanCode::Up},
    {SDLK_KP_9, '9', ScanCode::PageUp},   {SDLK_KP_PERIOD, '.', ScanCode::Delete},
};

bool modifier_key(SDL_Keycode key) {
    switch (key) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_MODE:
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK: return true;
        default: return false;
    }
}

void key_down(const SDL_KeyboardEvent& event) {
    SDL_Keycode key = event.keysym.sym;
    uint16_t modifiers = event.keysym.mod;
    bool alt = modifiers & KMOD_ALT, ctrl = modifiers & KMOD_CTRL, shift = modifiers & KMOD_SHIFT;

    // The window's own keys, which the PC's BIOS never handed to the
    // magazine (it dropped F11 and F12 and kept Alt+Enter to itself); they
    // work on the last screen too.
    if ((alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) || key == SDLK_F11) {
        if (!event.repeat) set_fullscreen(!machine.fullscreen);
        return;
    }
    if (key == SDLK_F12) {
        if (!event.repeat) save_screenshot();
        return;
    }
    // The last screen goes with any key pressed anew, as "press any key"
    // does: a held key's repeats and a lone Shift or Ctrl do not count.
    if (machine.ending) {
        if (!event.repeat && !modifier_key(key)) machine.dismissed = true;
        return;
    }
    if (ctrl && (key == SDLK_c || key == SDLK_PAUSE || key == SDLK_CANCEL)) on_break_key();
    if (key == SDLK_CANCEL) on_break_key();
    for (const ExtendedKey& extended : ExtendedKeys) {
        if (extended.key == key) {
            put_extended(extended.scan);
            return;
        }
    }
    for (const KeypadKey& pad : KeypadKeys) {
        if (pad.key == key) {
            if (modifiers & KMOD_NUM) put_key(static_cast<uint8_t>(pad.digit));
            else if (pad.scan) put_extended(pad.scan);
            return;
        }
    }
    switch (key) {
        case SDLK_ESCAPE: put_key(27); return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: put_key(13); return;
        case SDLK_BACKSPACE: put_key(8); return;
        case SDLK_TAB:
            if (shift) put_extended(ScanCode::ShiftTab);
            else put_key(9);
            return;
        case SDLK_KP_PLUS: put_key('+'); return;
        case SDLK_KP_MINUS: put_key('-'); return;
        case SDLK_KP_MULTIPLY: put_key('*'); return;
        case SDLK_KP_DIVIDE: put_key('/'); return;
        default: break;
    }
    if (key < 32 || key > 126) return;
    char c = static_cast<char>(key);
    if (alt) return put_alt_key(machine.input.keys, c);
    if (ctrl) return put_ctrl_key(machine.input.keys, c);
    bool caps = (modifiers & KMOD_CAPS) && c >= 'a' && c <= 'z';
    put_key(static_cast<uint8_t>(shift != caps ? shifted(c) : c));
}

// A press, with its place on the graphics page when it fell on the picture.
void left_button_down(int window_x, int window_y) {
    int window_width = 1, window_height = 1, width = 1, height = 1;
    SDL_GetWindowSize(machine.window, &window_width, &window_height);
    SDL_GetRendererOutputSize(machine.renderer, &width, &height);
    int x = 0, y = 0;
    const bool on_picture =
        page_position(machine.options.scale, width, height, window_x * width / std::max(1, window_width),
                      window_y * height / std::max(1, window_height), PressWidth, PressHeight, x, y);
    machine.input.press_x = on_picture ? static_cast<uint16_t>(x) : NoPressPosition;
    machine.input.press_y = on_picture ? static_cast<uint16_t>(y) : NoPressPosition;
    machine.input.mouse_pending = true;
}

// With the mouse option the wheel stands for Up and Down: a page turned in
// the pager, the highlight moved in a menu, a notch a key.
void wheel_turned(const SDL_MouseWheelEvent& wheel) {
    int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    for (; notches > 0; --notches) put_extended(ScanCode::Up);
    for (; notches < 0; ++notches) put_extended(ScanCode::Down);
}

constexpr auto PumpInterval = std::chrono::milliseconds(10);
Clock::time_point last_pump;

void window_closed() {
    if (machine.ending) machine.dismissed = true;
    if (machine.closed || machine.ending) return;
    machine.closed = true;
    machine.input.closed = true;  // a wait for a key gets Esc
    close_window();
    on_window_closed();
}

}  // namespace

// The pointer goes after two seconds without movement, as in players of
// films and games. In full screen it shows only where a click does more
// than dismiss a picture: with the mouse option.
constexpr auto PointerIdleTime = std::chrono::seconds(2);

void update_pointer() {
    bool show =
        (!machine.fullscreen || machine.options.mouse) && Clock::now() - machine.pointer_moved < PointerIdleTime;
    if (show == machine.pointer_shown) return;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    machine.pointer_shown = show;
}

// A still screen is looked at again this often at least: a signal's flag
// wakes no wait for events.
constexpr auto LongestIdleWait = std::chrono::milliseconds(100);

void wait_for_event_or_change() {
    const auto now = Clock::now();
    auto until = now + LongestIdleWait;
    if (machine.video.mode != GraphicsMode) until = std::min(until, next_phase_change(now));
    if (machine.pointer_shown) until = std::min(until, machine.pointer_moved + PointerIdleTime);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max<long long>(1, left)));
}

void pump_events() {
    if (interrupt_pending()) {
        if (machine.ending) machine.dismissed = true;
        else on_break_key();
    }
    if (termination_pending()) window_closed();
    // The display is asked for new events at most every 10 ms: a
    // paced loop polls many times between its steps, and each ask is a
    // call to the X server. What a wait for events brought in is taken
    // at once.
    const auto now = Clock::now();
    if (now - last_pump >= PumpInterval) {
        SDL_PumpEvents();
        last_pump = now;
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (event.type) {
            case SDL_QUIT: window_closed(); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) window_closed();
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) machine.needs_whole_present = true;
                break;
            case SDL_KEYDOWN: key_down(event.key); break;
            case SDL_MOUSEMOTION: machine.pointer_moved = Clock::now(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (machine.ending) machine.dismissed = true;
                else if (event.button.button == SDL_BUTTON_LEFT) left_button_down(event.button.x, event.button.y);
                else if (event.button.button == SDL_BUTTON_RIGHT && machine.options.mouse) put_key(KeyEsc);
                break;
            case SDL_MOUSEWHEEL:
                if (!machine.ending && machine.options.mouse) wheel_turned(event.wheel);
                break;
            default: break;
        }
    }
    update_pointer();
    update_title();
}

}  // namespace sdl

using sdl::machine;

namespace {
constexpr unsigned IdlePollsBeforeDeepSleep = 100;  // about 0.1 s of polling only
}

ReaderInput& reader_input() { return machine.input; }

bool key_waiting() {
    if (!machine.input.keys.empty()) return true;
    if (machine.closed) return false;
    sdl::pump_events();
    sdl::present_if_changed();
    if (!machine.input.keys.empty()) return true;
    // Nothing waiting. A paced loop (the scroller) gives the processor away
    // in its own delays, so its polls must not sleep on top of them. A
    // screen that only polls sleeps a moment, and after a while until an
    // event or until the picture may change by itself, so a still screen
    // costs next to nothing.
    if (pace_running(machine.pace, sdl::clock_us())) return false;
    if (++machine.idle_polls < IdlePollsBeforeDeepSleep) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    }
    sdl::wait_for_event_or_change();
    return false;
}

bool file_arrived(const char*) { return true; }
void reader_moved(const ReaderPlace&) {}

bool mouse_pressed() {
    if (!machine.closed) sdl::pump_events();
    return take_mouse_press(machine.input);
}
