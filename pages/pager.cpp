// SPDX-License-Identifier: MIT
// The pager: the one screen on which every page is read. It shows
// lines_per_page lines at a time over the page backdrop and moves by whole
// pages only, so pages start at lines 1, 1 + lines_per_page, ...
#include <string>

#include "display/colour_codes.h"
#include "display/display.h"
#include "pages/pages.h"
#include "releases/releases.h"
#include "shell/hot_regions.h"
#include "shell/keyboard.h"
#include "shell/reader_place.h"
#include "shell/state.h"
#include "shots/shots.h"

namespace {

constexpr uint16_t PageTop = 10;
constexpr uint16_t LinePitch = Font1.height + 1;
constexpr uint16_t ButtonRow = 190;

// build_page clears the current release for codes above LastReleasePage, so a name still set means
// a release page.
bool showing_release() { return !CurrentRelease.name.empty(); }
bool release_has_shots() { return CurrentRelease.shot_count > 0 && screen_shots_available; }

// The four scores of a release page, each a caption and a bar.
struct ScoreBar {
    const char* caption;
    uint16_t caption_x, caption_y, bar_x, bar_y;
    uint8_t ReleaseRecord::*score;
};
constexpr ScoreBar ScoreBars[4] = {
    {"Playability", 10, 171, 80, 172, &ReleaseRecord::playability},
    {"Graphics", 10, 181, 80, 181, &ReleaseRecord::graphics},
    {"Originality", 160, 171, 230, 172, &ReleaseRecord::originality},
    {"Sound", 160, 181, 230, 181, &ReleaseRecord::sound_score},
};

void draw_scores() {
    for (const ScoreBar& bar : ScoreBars)
        draw_text(bar.caption_x, bar.caption_y, std::string(COLOUR_CODE("9")) + bar.caption);
    for (const ScoreBar& bar : ScoreBars) draw_score_bar(bar.bar_x, bar.bar_y, CurrentRelease.*bar.score);
}

// The scores as a screen reader says them: "Playability 8 of 10, ...".
std::string score_words() {
    if (!showing_release()) return "";
    std::string words;
    for (const ScoreBar& bar : ScoreBars) {
        if (!words.empty()) words += ", ";
        words += std::string(bar.caption) + " " + std::to_string(CurrentRelease.*bar.score) + " of " +
                 std::to_string(ScoreBarPoints);
    }
    return words;
}

// A click yields the same key code as typing it, so both take one path through the switch in
// show_page. The width comes from the caller and is not measured from the caption.
void add_button(uint16_t x, uint16_t width, std::string_view caption, uint16_t key) {
    draw_button(x, ButtonRow, caption);
    HotRegion region;
    region.x1 = x;
    region.y1 = ButtonRow + 1;
    region.x2 = x + width;
    region.y2 = ButtonRow + 9;
    region.key = key;
    append_hot_region(region);
}

// Quit, Page Up and Page Down always; Extract on a release page; Screen
// Shot when the release has shots and the archive is there.
void draw_buttons() {
    // Each screenful adds its buttons anew, so without this the regions would pile up.
    hot_region_count = 0;
    add_button(10, 30, "Quit", KeyEsc);
    add_button(45, 50, "Page Up", KeyUp);
    add_button(100, 62, "Page Down", KeyDown);
    uint16_t x = 167;
    if (showing_release()) {
        add_button(x, 50, "Extract", KeyAltE);
        // Extract spans 167 to 217; the next button starts five pixels on, the gap used between
        // the others.
        x = 222;
    }
    if (release_has_shots()) add_button(x, 74, "Screen Shot", KeyDelete);
}

int16_t last_shown_line(int16_t top_line) {
    const int16_t line_count = PageBuffer.line_count;
    const int16_t per_page = PageBuffer.lines_per_page;
    int16_t last = line_count;
    if (line_count - top_line + 1 > per_page) last = static_cast<int16_t>(top_line + per_page - 1);
    // line_count is a byte and could exceed 125, where the lines array ends.
    if (last > PageLineCapacity) last = PageLineCapacity;
    return last;
}

// A page that exactly fills the screen has nothing below: 26 - 1 + 1 is not above 26.
bool more_below(int16_t top_line) { return PageBuffer.line_count - top_line + 1 > PageBuffer.lines_per_page; }

// From 53 this gives 27, and from 27 it gives 1; a top line within the first page also gives 1.
int16_t page_above(int16_t top_line) {
    const int16_t per_page = PageBuffer.lines_per_page;
    return per_page < top_line ? static_cast<int16_t>(top_line - per_page) : int16_t{1};
}

// Gives 0 when neither pointer nor keyboard has a key, and show_page then simply asks again.
uint16_t next_key() {
    uint16_t key = 0;
    const uint8_t region = poll_pointer();
    if (region >= 1 && region <= hot_region_count) key = HotRegionList[region].key;
    // A typed key wins over a click found in the same call.
    if (const uint16_t typed = read_key_code()) key = typed;
    return key;
}

}  // namespace

void draw_page(int16_t top_line) {
    screen_transition(TransitionCode::CopyPageBackdrop);
    if (showing_release()) draw_scores();
    draw_buttons();
    // A release page's lines carry their own colours; the button captions
    // leave colour 4 for the first of them.
    if (!showing_release()) current_text_colour = settings.text_colour;
    // Lines count from 1, so a smaller top line leaves the screen without page text.
    if (top_line < 1) return;
    const int16_t last = last_shown_line(top_line);
    for (int16_t line = top_line; line <= last; ++line) {
        const uint16_t y = static_cast<uint16_t>(PageTop + LinePitch * (line - top_line));
        draw_text(PageTextLeft, y, PageBuffer.lines[line].view());
    }
}

void show_page(uint8_t page_code) {
    clear_hot_regions();
    screen_transition(TransitionCode::CopyPageBackdrop);
    int16_t top_line = 1;
    bool quit = false;
    build_page(page_code);
    // Each screenful drawn is told as the reader's place.
    auto show = [page_code](int16_t line) {
        draw_page(line);
        tell_page_place(page_code, line, score_words());
    };
    show(top_line);

    while (!quit) {
        switch (next_key()) {
            case KeyEsc:
            case 'Q':
            case KeyAltQ: quit = true; break;
            case 'E':
            case KeyAltE:
                if (showing_release()) extract_review();
                break;
            case KeyUp:
            case KeyPageUp:
                if (top_line > 1) {
                    top_line = page_above(top_line);
                    show(top_line);
                }
                break;
            case KeyDown:
            case KeyPageDown:
                if (more_below(top_line)) {
                    top_line = static_cast<int16_t>(top_line + PageBuffer.lines_per_page);
                    show(top_line);
                }
                break;
            case 'S':
            case KeyDelete:
                if (release_has_shots()) {
                    show_release_shots();
                    show(top_line);
                }
                break;
            default: break;
        }
    }
    screen_transition(TransitionCode::MenuScreen);
}
