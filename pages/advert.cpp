// SPDX-License-Identifier: MIT
// The picture adverts. Adverts 2 and 4 are still pictures; advert 1 turns its
// palette, pulses one colour and runs a line of text along the bottom.
#include <cstring>
#include <string>

#include "display/display.h"
#include "pages/pages.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "shell/keyboard.h"
#include "shell/reader_place.h"

namespace {

constexpr int BandTop = 181;  // rows 181..196 carry the ticker
constexpr int GlyphRows = 16;
constexpr uint16_t ClearedBandStart = 181 * ScreenWidth;
constexpr uint16_t ClearedBandBytes = 17 * ScreenWidth;  // rows 181..197

// Entries 4..255 move up by one place; entry 255 comes round to 4.
void rotate_advert_palette() {
    uint8_t* rgb = AdvertPalette1.rgb;
    uint8_t last[3];
    std::memcpy(last, rgb + dac_offset(255), 3);
    std::memmove(rgb + dac_offset(5), rgb + dac_offset(4), static_cast<size_t>(dac_offset(255 - 4)));
    std::memcpy(rgb + dac_offset(4), last, 3);
}

struct Pulse {
    uint8_t brightness = 0;
    bool rising = true;
};

// Entry 1 goes from black to white and back.
void pulse_entry_one(Pulse& pulse) {
    if (pulse.brightness == 63) pulse.rising = false;
    else if (pulse.brightness == 0) pulse.rising = true;
    pulse.brightness = static_cast<uint8_t>(pulse.brightness + (pulse.rising ? 1 : -1));
    std::memset(AdvertPalette1.rgb + 3, pulse.brightness, 3);
}

// Moves the band one pixel left and brings in the next pixel column of the
// text at the right edge; after the last column the text starts again.
void ticker_step(uint16_t& position) {
    wait_for_retrace();
    const uint16_t length = AdvertTicker[0];
    const uint16_t column = position;
    const uint16_t columns = 8 * length;
    position = column + 1 >= columns ? 0 : column + 1;
    const uint8_t character = length ? AdvertTicker[1 + column / 8] : ' ';
    const uint8_t bit = 0x80 >> (column % 8);

    uint8_t* screen = frame_buffer();
    for (int r = 1; r <= GlyphRows; ++r) {
        uint8_t* row = screen + pixel_offset(0, BandTop - 1 + r);
        std::memmove(row, row + 1, ScreenWidth - 1);
        const bool ink = length && (BitmapFont[character * GlyphRows + r - 1] & bit);
        row[ScreenWidth - 1] = ink ? static_cast<uint8_t>(r + 3) : 0;
    }
}

void show_animated_advert() {
    uint16_t ticker_position = 0;
    uint8_t* screen = frame_buffer();
    unpack(AdvertPicture1, screen);
    fill_block(screen + ClearedBandStart, ClearedBandBytes, 0);
    fade_in(AdvertPalette1);
    std::string ticker(reinterpret_cast<const char*>(AdvertTicker + 1), AdvertTicker[0]);
    ticker.erase(ticker.find_last_not_of(' ') + 1);
    tell_screen(ReaderScreen::Advert, {ticker});

    Pulse pulse;
    while (true) {
        rotate_advert_palette();
        pulse_entry_one(pulse);
        set_palette(AdvertPalette1);
        ticker_step(ticker_position);
        if (key_waiting()) break;
        if (mouse_pressed()) break;
    }
    // Whichever ended the advert, a waiting key is not passed on, both bytes
    // of it: a key that came in with the click goes too.
    if (key_waiting() && read_key_byte() == 0) read_key_byte();
}

void show_still_advert(const PackedResource& picture, const Palette& palette) {
    unpack(picture, frame_buffer());
    fade_in(palette);
    tell_screen(ReaderScreen::Advert, {});
    wait_for_key_or_click();
}

}  // namespace

void show_advert(uint8_t number) {
    fade_out();
    screen_transition(TransitionCode::ClearFrame);
    switch (number) {
        case 1: show_animated_advert(); break;
        case 2: show_still_advert(AdvertPicture2, AdvertPalette2); break;
        case 4: show_still_advert(AdvertPicture4, AdvertPalette4); break;
        default: break;
    }
    fade_out();
    fill_block(frame_buffer(), FrameBytes, 0);
    screen_transition(TransitionCode::MenuScreen);
}
