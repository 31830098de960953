// SPDX-License-Identifier: MIT
// The two backdrops, the numbered screen transitions built from them, and
// the start of the display's working state.
#include <cstring>

#include "display/display.h"
#include "platform/platform.h"
#include "resources/resources.h"

const uint8_t* MenuBackdrop = MenuBackdropPixels;
const uint8_t* PageBackdrop = PageBackdropPixels;

void screen_transition(TransitionCode code) {
    uint8_t* frame = frame_buffer();
    switch (code) {
        case TransitionCode::CopyPageBackdrop: copy_block(PageBackdrop, frame, FrameBytes); break;
        case TransitionCode::ClearFrame: fill_block(frame, FrameBytes, 0); break;
        case TransitionCode::CopyMenuBackdrop: copy_block(MenuBackdrop, frame, FrameBytes); break;
        case TransitionCode::LoadMainPalette: set_palette(MainPalette); break;
        case TransitionCode::MenuScreen:  // cleared under the old palette; the backdrop shows in the new one
            fill_block(frame, FrameBytes, 0);
            set_palette(MainPalette);
            copy_block(MenuBackdrop, frame, FrameBytes);
            break;
        case TransitionCode::PageScreen:
            fill_block(frame, FrameBytes, 0);
            set_palette(MainPalette);
            copy_block(PageBackdrop, frame, FrameBytes);
            break;
        case TransitionCode::BlackOut: {  // black at once, the picture kept for a later fade
            static const uint8_t black[DacBytes] = {};
            load_dac(0, black, 256);
            break;
        }
        default: break;
    }
}

void initialise_display() {
    MenuBackdrop = MenuBackdropPixels;
    PageBackdrop = PageBackdropPixels;
    reset_palettes();
    std::memcpy(GlyphFontSet, GlyphFontSetData, sizeof GlyphFontSet);
    glyph_fonts_changed();
    current_text_colour = 1;
}
