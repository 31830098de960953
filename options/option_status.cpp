// SPDX-License-Identifier: MIT
// The status panel of the options screen and its volume bar.
#include <string>
#include <string_view>
#include <vector>

#include "display/colour_codes.h"
#include "display/display.h"
#include "options/options.h"
#include "pages/pages.h"
#include "platform/platform.h"
#include "shell/state.h"

namespace {

// Used only for the spoken volume; the bar has its own scale of 5 volume steps to a row, so
// changing this number does not rescale it.
constexpr int VolumeLoudest = 255;

const char* const OnOffNames[2] = {"Off", "On"};
const char* const SortNames[3] = {"", "Group", "Game Type"};
// Each colour name is drawn in its own font colour.
const char* const BackdropColourNames[5] = {"", COLOUR_CODE("3") "Red", COLOUR_CODE("1") "Green",
                                            COLOUR_CODE("2") "Blue", COLOUR_CODE("0") "Off"};
// The order differs from the backdrop names: 1 is Green here but Red there, so the two tables
// cannot share an index.
const char* const TextColourNames[5] = {"", COLOUR_CODE("1") "Green", COLOUR_CODE("2") "Blue", COLOUR_CODE("3") "Red",
                                        COLOUR_CODE("4") "Grey"};

// A value past the end gives an empty name instead of reading outside the table; size must match
// the array passed.
const char* name_in(const char* const* names, int size, uint8_t value) { return value < size ? names[value] : ""; }

// A plain value is red; a colour's name carries its own colour.
void draw_status_line(uint16_t y, const char* label, bool plain_value, const char* value) {
    std::string text = COLOUR_CODE("4");
    text += label;
    if (plain_value) text += COLOUR_CODE("3");
    text += value;
    draw_text(30, y, text);
}

// Both ends are inclusive, and a range whose last is below its first draws nothing. Nothing is
// clipped to the screen.
void fill_columns(int first_row, int last_row, int first_column, int last_column, uint8_t colour) {
    uint8_t* screen = frame_buffer();
    for (int row = first_row; row <= last_row; ++row)
        for (int column = first_column; column <= last_column; ++column) screen[row * ScreenWidth + column] = colour;
}

struct StatusLine {
    uint16_t y;
    const char* label;
    bool plain_value;
    const char* value;
};

// The status panel's lines for the settings as they are.
std::vector<StatusLine> status_lines() {
    return {
        {30, "Music is       : ", true, name_in(OnOffNames, 2, settings.music_on)},
        {36, "Sorted by      : ", true, name_in(SortNames, 3, static_cast<uint8_t>(settings.sort_type))},
        {42, "Scroller is    : ", true, name_in(OnOffNames, 2, settings.scroller_on)},
        {48, "Background is  : ", false, name_in(BackdropColourNames, 5, settings.page_backdrop_colour)},
        {54, "Text Colour is : ", false, name_in(TextColourNames, 5, settings.text_colour)},
    };
}

// "Music is       : " as "Music is: ".
std::string spoken_label(std::string_view label) {
    std::string spoken(label);
    const size_t colon = spoken.find(':');
    // In "Music is       : " the colon is at 15 and the last letter before it at 7, so the first 8
    // characters are kept.
    const size_t words_end = spoken.find_last_not_of(' ', colon - 1);
    return spoken.substr(0, words_end + 1) + ": ";
}

}  // namespace

void draw_option_status() {
    draw_panel(166, 42, 25, 25);
    for (const StatusLine& line : status_lines()) draw_status_line(line.y, line.label, line.plain_value, line.value);
}

// Built from the same lines as the drawn panel, so both tell the same settings; colour names lose
// the codes they carry.
std::vector<std::string> option_status_words() {
    std::vector<std::string> words;
    for (const StatusLine& line : status_lines())
        words.push_back(spoken_label(line.label) + strip_colour_codes(line.value));
    words.push_back("Volume: " + std::to_string(settings.volume) + " of " + std::to_string(VolumeLoudest));
    return words;
}

void draw_volume_bar(bool with_outline) {
    constexpr uint8_t Outline = 11, Level = 15;
    // Volume 100 gives 20, lighting rows 102 to 122. Volume 0 still lights row 122, and 255 gives
    // 51, which fills the bar from row 71.
    const int filled = settings.volume / 5;  // 0..51 rows above the bottom one
    if (with_outline) {
        fill_columns(70, 70, 79, 99, Outline);
        fill_columns(123, 123, 79, 99, Outline);
        fill_columns(71, 122, 79, 79, Outline);
        fill_columns(71, 122, 99, 99, Outline);
        fill_columns(71, 122, 80, 98, 0);
    }
    fill_columns(122 - filled, 122, 80, 98, Level);
    // Clears what a louder level left behind, since a call without the outline does not empty the
    // inside first. At 51 the range is 71 to 70 and nothing is drawn.
    fill_columns(71, 121 - filled, 80, 98, 0);
}
