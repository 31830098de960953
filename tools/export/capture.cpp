// SPDX-License-Identifier: MIT
// The screens of the magazine, each run by the magazine's own code and
// photographed where it waits for the reader. A screen gets one hook in the
// script; when the hook is reached the screen is complete, is written as
// PNG, and the keys that move on (Page Down, Esc, ...) are added behind it.
// A hook that belongs to an earlier screen (one that never waited) is
// passed over, so its keys never reach a later screen.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "menus/menus.h"
#include "options/options.h"
#include "pages/pages.h"
#include "platform/common/screen_render.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "releases/releases.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "shots/shots.h"
#include "tools/export/export.h"
#include "codecs/cp437.h"

Written written;
KeptScreen startup_screen, title_screen;

namespace {

enum class Job : uint8_t { None, KeepTitle, Still, Animated, Menu, Pager, Shot, SortSwitch };

// Advert 1 runs one frame per two retraces (the palette load and the ticker
// step each wait for one). It is photographed once its ticker has filled the
// band, at a frame where the pulsing entry 1 ("CALL NOW!") is at its
// brightest: frame 441 = 63 + 3 x 126 (a pulse is 126 frames) > 320 (the
// band's width). Then AnimationFrames more, AnimationStep frames apart.
constexpr int Advert1StillFrame = 441;
constexpr int AnimationFrames = 8;
constexpr int AnimationStep = 6;
std::string frames_ms(int frames) { return std::to_string(frames * 2 * 1000 / 70 + 1); }

struct Capture {
    Job job = Job::None;
    std::string token;  // the hook of the screen being run
    bool fired = false;
    bool written_ok = true;
    std::string file;       // Still, Menu, Shot
    uint8_t page_code = 0;  // Pager
    std::vector<std::string> screens;
    bool blank = false;  // Shot: the viewer drew nothing
};
Capture capture;
int token_serial = 0;
bool startup_kept = false;

// `before` are script tokens handed over ahead of the hook (a wait).
void expect(Job job, const std::string& file = "", const std::string& before = "") {
    capture = Capture{};
    capture.job = job;
    capture.file = file;
    capture.token = "export-" + std::to_string(++token_serial);
    headless::add_script(before + " shot:" + capture.token);
}

// The next hook of the same screen (the pager's next page).
void expect_again(const std::string& keys) {
    capture.token = "export-" + std::to_string(++token_serial);
    headless::add_script(keys + " shot:" + capture.token);
}

std::vector<std::string> utf8_text_lines() {
    std::vector<std::string> lines;
    for (const std::string& line : headless::text_lines()) lines.push_back(export_text(line));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

KeptScreen screen_now() {
    KeptScreen screen;
    screen.rgb = headless::render_rgb(screen.width, screen.height);
    if (headless::video_mode() == TextMode) screen.text = utf8_text_lines();
    return screen;
}

bool write_screen(const std::string& name) {
    const KeptScreen screen = screen_now();
    return write_output_png(name, screen.width, screen.height, screen.rgb);
}

bool frame_is_blank() {
    const uint8_t* frame = frame_buffer();
    for (int i = 0; i < FrameBytes; ++i)
        if (frame[i] != 0) return false;
    return true;
}

void on_pager_hook() {
    const int screen = static_cast<int>(capture.screens.size()) + 1;
    const std::string name = page_screen_file(capture.page_code, screen);
    if (!write_screen(name)) capture.written_ok = false;
    capture.screens.push_back(name);
    // The pager moves by whole pages: the next page starts lines_per_page on.
    const int top_line = 1 + (screen - 1) * PageBuffer.lines_per_page;
    if (PageBuffer.line_count - top_line + 1 > PageBuffer.lines_per_page) expect_again("PgDn");
    else headless::add_script("Esc");
}

void on_token(std::string_view kind, std::string_view name) {
    if (kind != "shot" || name != capture.token) return;
    capture.fired = true;
    switch (capture.job) {
        case Job::KeepTitle:
            title_screen = screen_now();
            headless::add_script("Enter");
            break;
        case Job::Still:
            capture.written_ok = write_screen(capture.file);
            headless::add_script("Esc");
            break;
        case Job::Animated: {
            // The still first, then the frames of the sequence.
            const size_t frame = capture.screens.size();
            const std::string file = frame == 0 ? capture.file : advert1_frame_file(static_cast<int>(frame));
            if (!write_screen(file)) capture.written_ok = false;
            capture.screens.push_back(file);
            if (frame < AnimationFrames) expect_again("wait:" + frames_ms(AnimationStep));
            else headless::add_script("Esc");
            break;
        }
        case Job::Menu:
            // Nothing follows: the end of the script leaves the menu loop.
            capture.written_ok = write_screen(capture.file);
            break;
        case Job::Pager: on_pager_hook(); break;
        case Job::Shot:
            capture.blank = frame_is_blank();
            if (!capture.blank) capture.written_ok = write_screen(capture.file);
            headless::add_script("Esc");
            break;
        case Job::SortSwitch: headless::add_script("S Esc"); break;
        case Job::None: break;
    }
}

// The start-up report was shown in the text mode's own colours; by the time
// the mode changes, the fade has turned them black, so the report is drawn
// through the colours it was shown in.
void on_mode_change(uint8_t from_mode, uint8_t to_mode) {
    if (startup_kept || from_mode != TextMode || to_mode == TextMode) return;
    startup_kept = true;
    startup_screen.width = TextPixelWidth;
    startup_screen.height = TextPixelHeight;
    startup_screen.rgb.assign(size_t{TextPixelWidth} * TextPixelHeight * 3, 0);
    headless::render_text_in_text_colours(startup_screen.rgb.data());
    startup_screen.text = utf8_text_lines();
}

// Runs one screen. The menu loop is left by the end of the script; every
// other screen returns by the keys its hook added.
template <typename Screen> bool run_screen(const std::string& what, Screen screen) {
    try {
        screen();
    } catch (const headless::ScriptEnded&) {
        if (capture.job == Job::Menu && capture.fired) return capture.written_ok;
        report_failure(what + ": the screen did not return to the menu");
        return false;
    }
    if (!capture.fired) {
        report_failure(what + ": the screen was not shown");
        return false;
    }
    return capture.written_ok;
}

std::string two_digits(uint32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u", number);
    return text;
}

}  // namespace

std::string menu_file(uint8_t menu, SortType sort_type) {
    std::string name = "menu-" + two_digits(menu);
    if (menu >= MenuNumber::FirstReleaseList) name += sort_type == SortType::ByGameType ? "-by-type" : "-by-group";
    return name + ".png";
}

std::string page_file(uint8_t page_code) {
    char name[32];
    std::snprintf(name, sizeof name, "page-%03u.txt", page_code);
    return name;
}

std::string page_screen_file(uint8_t page_code, int screen) {
    char name[32];
    std::snprintf(name, sizeof name, "page-%03u-%d.png", page_code, screen);
    return name;
}

std::string shot_file(uint32_t number) { return "shot-" + two_digits(number) + ".png"; }
std::string advert_file(uint8_t number) { return "advert-" + std::to_string(number) + ".png"; }
std::string advert1_frame_file(int frame) { return "advert-1-frame-" + two_digits(frame) + ".png"; }

void install_capture_hooks() {
    headless::set_end_of_script(headless::EndOfScript::Throw);
    headless::set_token_handler(on_token);
    headless::set_mode_change_handler(on_mode_change);
}

void run_start_up() {
    initialise_program();
    expect(Job::KeepTitle);
    start_up();
    if (!capture.fired) report_failure("the title picture was not shown");
}

bool export_menu(const Entry& menu) {
    current_menu = menu.value;
    menu_depth = static_cast<uint8_t>(menu.parents.size());
    for (size_t d = 0; d < menu.parents.size(); ++d) MenuStack[d + 1] = menu.parents[d];
    highlighted_region[menu.value] = 255;  // as the reader first sees it
    const std::string name = menu_file(menu.value, menu.sort_type);
    expect(Job::Menu, name);
    const bool ok = run_screen("menu " + std::to_string(menu.value), menu_loop);
    if (ok) written.menus_by_sort[sort_of_file(menu)][menu.value] = name;
    return ok;
}

bool export_page(uint8_t page_code, const std::string& title) {
    expect(Job::Pager);
    capture.page_code = page_code;
    bool ok = run_screen("page " + std::to_string(page_code), [&] { show_page(page_code); });
    // The pager has left the page in the document.
    if (!write_output_file(page_file(page_code), page_text())) ok = false;
    PageRecord record;
    record.title = title;
    record.screens = capture.screens;
    record.is_release = !CurrentRelease.name.empty();
    if (record.is_release) record.release = CurrentRelease;
    written.pages[page_code] = record;
    return ok;
}

bool export_advert(uint8_t number) {
    const std::string name = advert_file(number);
    if (number == 1) expect(Job::Animated, name, "wait:" + frames_ms(Advert1StillFrame));
    else expect(Job::Still, name);
    const bool ok = run_screen("advert " + std::to_string(number), [&] { show_advert(number); });
    if (ok) written.adverts[number] = name;
    if (ok && number == 1) written.advert1_frames.assign(capture.screens.begin() + 1, capture.screens.end());
    return ok;
}

bool export_options() {
    expect(Job::Still, "options.png");
    const bool ok = run_screen("the options screen", run_options_screen);
    if (ok) written.options = "options.png";
    return ok;
}

ShotResult export_shot(uint32_t number) {
    // Over a cleared screen, as a release's shots are shown.
    fill_block(frame_buffer(), FrameBytes, 0);
    const std::string name = shot_file(number);
    expect(Job::Shot, name);
    const bool ok = run_screen("shot " + std::to_string(number), [&] { show_shot(number); });
    if (ok && capture.blank) return ShotResult::NotShown;
    if (!ok) return ShotResult::Failed;
    written.shots[number] = name;
    return ShotResult::Written;
}

bool switch_sort_type(SortType sort_type) {
    if (settings.sort_type == sort_type) return true;
    expect(Job::SortSwitch);
    run_screen("the options screen", run_options_screen);
    if (settings.sort_type == sort_type) return true;
    report_failure("the options screen did not change the sort type");
    return false;
}

bool export_closing() {
    current_menu = MenuNumber::Main;
    menu_depth = 0;
    shut_down();
    const KeptScreen screen = screen_now();
    bool ok = write_output_png("closing.png", screen.width, screen.height, screen.rgb);
    ok = write_output_file("closing.txt", text_file(screen.text)) && ok;
    if (ok) {
        written.closing = "closing.png";
        written.closing_text = "closing.txt";
    }
    return ok;
}
