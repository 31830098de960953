// SPDX-License-Identifier: MIT
// Screen transitions, whole and single palette loads, and the fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "display/display.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

// Gives each test a known frame, DAC and pair of backdrops, then lets it run one display call and
// read the result back through the headless platform. That platform also counts retraces and logs
// DAC loads, which is how the tests check timing as well as content. Tests that loop over cases
// call SetUp() again for each one, so no case sees what the one before it left. The backdrop
// pointers refer to vectors inside the fixture, and TearDown() points them back at the stored
// pictures before those vectors go away.
struct ScreenFixture : ::testing::Test {
    std::vector<uint8_t> menu_picture = std::vector<uint8_t>(FrameBytes);
    std::vector<uint8_t> page_picture = std::vector<uint8_t>(FrameBytes);
    std::vector<uint8_t> old_frame = std::vector<uint8_t>(FrameBytes);
    uint8_t old_dac[768];

    void SetUp() override {
        headless::reset();
        initialise_display();
        set_video_mode(GraphicsMode);
        // The three pictures use separate value ranges, 132 to 255, 50 to 100 and 1 to 7. None
        // contains 0, so a cleared page cannot be mistaken for any of them.
        for (size_t i = 0; i < FrameBytes; ++i) {
            menu_picture[i] = static_cast<uint8_t>(132 + i % 124);
            page_picture[i] = static_cast<uint8_t>(50 + i % 51);
            old_frame[i] = static_cast<uint8_t>(i % 7 + 1);
        }
        // This has to come after initialise_display(), which sets both pointers to the stored
        // pictures.
        MenuBackdrop = menu_picture.data();
        PageBackdrop = page_picture.data();
        for (int i = 0; i < 768; ++i) {
            // The two colour sets differ from the first component on, 0 here against 1 in the DAC,
            // so a load that did not happen shows.
            MainPalette.rgb[i] = static_cast<uint8_t>((i * 5) % 64);
            old_dac[i] = static_cast<uint8_t>((i * 3 + 1) % 64);
        }
        std::memcpy(frame_buffer(), old_frame.data(), FrameBytes);
        // This load is logged too, so a test starts with one entry in dac_loads().
        load_dac(0, old_dac, 256);
    }
    void TearDown() override { initialise_display(); }

    std::vector<uint8_t> frame() const { return {frame_buffer(), frame_buffer() + FrameBytes}; }
    std::vector<uint8_t> dac() const { return {headless::dac(), headless::dac() + 768}; }
    static std::vector<uint8_t> bytes(const uint8_t* data, size_t count) { return {data, data + count}; }
};

struct TransitionCase {
    uint8_t code;
    enum { Unchanged, Page, Zero, Menu } frame;
    bool loads_main_palette;
    bool blacks_dac;
};
const TransitionCase TransitionCases[] = {
    {1, TransitionCase::Page, false, false},     {2, TransitionCase::Zero, false, false},
    {3, TransitionCase::Menu, false, false},     {4, TransitionCase::Unchanged, true, false},
    {5, TransitionCase::Menu, true, false},      {6, TransitionCase::Page, true, false},
    {7, TransitionCase::Unchanged, false, true},
};

}  // namespace

TEST_F(ScreenFixture, EachTransitionChangesTheScreenAndDacAsNumbered) {
    for (const TransitionCase& c : TransitionCases) {
        SetUp();
        // Counted after SetUp(), so that the fixture's own load is not taken for the transition's.
        size_t loads_before = headless::dac_loads().size();
        uint64_t retraces_before = headless::retrace_count();
        screen_transition(static_cast<TransitionCode>(c.code));

        std::vector<uint8_t> expected_frame = c.frame == TransitionCase::Page   ? page_picture
                                              : c.frame == TransitionCase::Menu ? menu_picture
                                              : c.frame == TransitionCase::Zero ? std::vector<uint8_t>(FrameBytes, 0)
                                                                                : old_frame;
        EXPECT_TRUE(frame() == expected_frame) << "code " << int(c.code);

        const auto& loads = headless::dac_loads();
        if (c.loads_main_palette) {
            // one whole load, made just after the start of a retrace
            ASSERT_EQ(loads.size(), loads_before + 1) << int(c.code);
            EXPECT_EQ(loads.back().first_entry, 0);
            EXPECT_EQ(loads.back().entry_count, 256);
            EXPECT_EQ(headless::retrace_count(), retraces_before + 1);
            EXPECT_EQ(dac(), bytes(MainPalette.rgb, 768)) << int(c.code);
        } else if (c.blacks_dac) {
            ASSERT_EQ(loads.size(), loads_before + 1);
            EXPECT_EQ(loads.back().entry_count, 256);
            EXPECT_EQ(headless::retrace_count(), retraces_before) << "code 7 does not wait";
            EXPECT_EQ(dac(), std::vector<uint8_t>(768, 0));
        } else {
            EXPECT_EQ(loads.size(), loads_before) << int(c.code);
            EXPECT_EQ(dac(), bytes(old_dac, 768)) << int(c.code);
        }
    }
}

// The page and the DAC as they stood when a palette came in.
std::vector<uint8_t> frame_at_load, dac_at_load;
// Called for each DAC load while it is installed. It runs before the new values are stored, as the
// test below finds the old DAC in dac_at_load.
void note_load(uint8_t, uint16_t) {
    frame_at_load.assign(frame_buffer(), frame_buffer() + FrameBytes);
    dac_at_load.assign(headless::dac(), headless::dac() + 768);
}

TEST_F(ScreenFixture, ThePaletteComesInBetweenTheClearAndTheBackdrop) {
    const struct {
        uint8_t code;
        bool cleared_first;  // the page is black under the old palette when the new one comes
    } cases[] = {{4, false}, {5, true}, {6, true}, {7, false}};
    for (const auto& c : cases) {
        SetUp();
        // Emptied first, so that its size afterwards tells whether a load took place in this case.
        frame_at_load.clear();
        // Installed only after SetUp(), whose own load would otherwise be recorded.
        headless::set_dac_load_handler(note_load);
        screen_transition(static_cast<TransitionCode>(c.code));
        headless::set_dac_load_handler(nullptr);
        ASSERT_EQ(frame_at_load.size(), FrameBytes) << "code " << int(c.code) << " loads the DAC";
        EXPECT_TRUE(frame_at_load == (c.cleared_first ? std::vector<uint8_t>(FrameBytes, 0) : old_frame))
            << "code " << int(c.code);
        EXPECT_EQ(dac_at_load, bytes(old_dac, 768)) << "code " << int(c.code);
    }
}

TEST_F(ScreenFixture, CodesOutsideOneToSevenDoNothing) {
    for (int code = 0; code < 256; ++code) {
        if (code >= 1 && code <= 7) continue;
        screen_transition(static_cast<TransitionCode>(code));
    }
    EXPECT_EQ(frame(), old_frame);
    EXPECT_EQ(dac(), bytes(old_dac, 768));
    EXPECT_EQ(headless::dac_loads().size(), 1u);  // the fixture's own
    EXPECT_EQ(headless::retrace_count(), 0u);
}

TEST_F(ScreenFixture, SetPaletteLoadsEverythingAtTheStartOfARetrace) {
    Palette palette;
    // The two top bits are set on purpose: 0xC5, for example, must arrive in the DAC as 5.
    for (int i = 0; i < 768; ++i) palette.rgb[i] = static_cast<uint8_t>(0xC0 | (i % 64));
    set_palette(palette);
    EXPECT_EQ(headless::retrace_count(), 1u);
    // Equal times mean that nothing was waited for after the load.
    EXPECT_EQ(headless::dac_loads().back().time_us, headless::now_us());
    for (int i = 0; i < 768; ++i) ASSERT_EQ(headless::dac()[i], i % 64) << "only 6 bits count";
}

TEST_F(ScreenFixture, SetPaletteEntryLoadsOneEntryAtOnce) {
    set_palette_entry(200, 1, 2, 3);
    EXPECT_EQ(headless::retrace_count(), 0u);
    std::vector<uint8_t> expected = bytes(old_dac, 768);
    // Entry 200 starts at component 200 * 3 = 600.
    expected[600] = 1, expected[601] = 2, expected[602] = 3;
    EXPECT_EQ(dac(), expected);
    EXPECT_EQ(headless::dac_loads().back().first_entry, 200);
    EXPECT_EQ(headless::dac_loads().back().entry_count, 1);
}

TEST_F(ScreenFixture, FadesTakeSixtyFourRetracesEach) {
    struct FadeCase {
        const char* name;
        int start;  // DAC start: -1 the fixture's, 0 black, 63 white
        bool in;
    };
    const FadeCase cases[] = {{"in from black", 0, true},
                              {"in from mixed", -1, true},
                              {"out from mixed", -1, false},
                              {"out from black", 0, false},
                              {"out from white", 63, false}};
    for (const FadeCase& c : cases) {
        SetUp();
        // With -1 the mixed colours from SetUp() stay. The extra load is made before the loads are
        // counted.
        if (c.start >= 0) {
            uint8_t start[768];
            std::memset(start, c.start, 768);
            load_dac(0, start, 256);
        }
        std::vector<uint8_t> before = dac();
        size_t loads_before = headless::dac_loads().size();
        if (c.in) fade_in(MainPalette);
        else fade_out();
        // SetUp() has reset the count, so 64 is the fade's own total, even where the DAC is black
        // from the start.
        EXPECT_EQ(headless::retrace_count(), 64u) << c.name;
        EXPECT_EQ(headless::dac_loads().size(), loads_before + 64) << c.name << ": one load per retrace";
        for (int i = 0; i < 768; ++i) {
            // Fading in only ever raises a component. Component 10 goes from 31 up to its target
            // 50, but component 13 starts at 40 with a target of 1 and stays at 40.
            uint8_t expected = c.in ? std::max(before[i], MainPalette.rgb[i]) : 0;
            ASSERT_EQ(headless::dac()[i], expected) << c.name << ", component " << i;
        }
    }
}
