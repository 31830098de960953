// SPDX-License-Identifier: MIT
// Six whole screens pinned by reference pictures in tests/reference/: the
// start-up report, the main menu, a release list with its group footer, a
// release page, an article and the options screen, each as the headless
// player shows it. A graphics screen is compared on its palette indices and
// its whole DAC, the text-mode report on its pixels in the text colours.
//
// After a deliberate change to a screen, rewrite the pictures with
//     make update-reference
// (or ZIRUVAZI_UPDATE_REFERENCE=1 ctest -R ReferenceScreens in the build
// folder), look at each one that changed and commit them with the change.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "case_names.h"
#include "display/display.h"
#include "options/options.h"
#include "platform/common/screen_render.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell_fixture.h"
#include "resources/resources.h"
#include "shell/state.h"
#include "tools/lib/indexed_from_rgb.h"
#include "tools/lib/png.h"
#include "tests/built_issue.h"

namespace {

namespace fs = std::filesystem;
using shell_test::TempFolder;

const fs::path ReferenceFolder = fs::path(ZIRUVAZI_SOURCE_DIR) / "tests" / "reference";
// Where a screen that differs is written, to look at beside its reference.
const fs::path DifferingFolder = fs::path(ZIRUVAZI_BINARY_DIR) / "reference-differs";
const char* const UpdateHint =
    "If the change is deliberate, run `make update-reference` (or ZIRUVAZI_UPDATE_REFERENCE=1 ctest -R "
    "ReferenceScreens in the build folder), look at the new pictures and commit them.";

// The screen a script ends on is taken at its shot:screen token; the
// start-up report when the program leaves the text mode for the title.
struct ReferenceScreen {
    const char* what;  // the picture's name
    const char* script;
};
constexpr ReferenceScreen PinnedScreens[] = {
    {"startup-report", "Space"},
    {"main-menu", "Space shot:screen"},
    {"release-list", "Space Enter Enter shot:screen"},
    {"release-page", "Space Enter Enter Enter shot:screen"},
    {"article", "Space Down Down Enter Down Down Down Down Down Enter shot:screen"},
    {"options", "Space Up Enter shot:screen"},
};

IndexedImage taken;
bool report_taken = false;

// The graphics page as it stands: its indices and the DAC's 256 colours.
void take_graphics_screen() {
    taken.width = ScreenWidth;
    taken.height = ScreenHeight;
    taken.pixels.assign(frame_buffer(), frame_buffer() + FrameBytes);
    taken.palette.resize(768);
    for (int i = 0; i < 768; ++i) taken.palette[i] = dac_to_8bit(headless::dac()[i]);
}

void on_shot(std::string_view kind, std::string_view name) {
    if (kind == "shot" && name == "screen") take_graphics_screen();
}

// By the time the mode changes the report has faded to black, so it is drawn
// in the text colours it was shown in, as the archive export draws it.
void on_mode_change(uint8_t from_mode, uint8_t to_mode) {
    if (report_taken || from_mode != TextMode || to_mode == TextMode) return;
    report_taken = true;
    std::vector<uint8_t> rgb(size_t{TextPixelWidth} * TextPixelHeight * 3);
    headless::render_text_in_text_colours(rgb.data());
    if (!indexed_from_rgb(TextPixelWidth, TextPixelHeight, rgb, taken)) taken = {};
}

// The whole program with the script, from a fresh machine and with the
// strip along the top where a fresh process has it, whatever ran before.
void run_to_the_end(const char* script) {
    headless::reset();
    scroller_position = 0;
    scroller_direction = 1;
    ASSERT_TRUE(headless::add_script(script)) << script;
    headless::set_token_handler(on_shot);
    headless::set_mode_change_handler(on_mode_change);
    try {
        magazine_main();
    } catch (const headless::ProcessEnded&) {}
}

// Where the two pictures first differ, in words.
std::string first_difference(const IndexedImage& expected, const IndexedImage& actual) {
    if (expected.width != actual.width || expected.height != actual.height)
        return "it is " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + ", the reference " +
               std::to_string(expected.width) + "x" + std::to_string(expected.height);
    if (expected.palette != actual.palette) {
        size_t component = 0;
        while (component < expected.palette.size() && component < actual.palette.size() &&
               expected.palette[component] == actual.palette[component])
            ++component;
        const size_t entry = component / 3;
        return "palette entry " + std::to_string(entry) + " differs (of " + std::to_string(actual.palette.size() / 3) +
               " now, " + std::to_string(expected.palette.size() / 3) + " in the reference)";
    }
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < actual.pixels.size(); ++i)
        if (actual.pixels[i] != expected.pixels[i] && differing++ == 0) first = i;
    const size_t width = static_cast<size_t>(actual.width);
    return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first % width) + ", " +
           std::to_string(first / width) + "): index " + std::to_string(actual.pixels[first]) + ", the reference " +
           std::to_string(expected.pixels[first]);
}

bool updating() {
    const char* update = std::getenv("ZIRUVAZI_UPDATE_REFERENCE");
    return update && std::string_view(update) == "1";
}

void PrintTo(const ReferenceScreen& screen, std::ostream* out) { *out << screen.what; }

class ReferenceScreens : public ::testing::TestWithParam<ReferenceScreen> {};

TEST_P(ReferenceScreens, LookAsTheirPictures) {
    SKIP_UNLESS_OWN_ISSUE();
    const ReferenceScreen& screen = GetParam();
    const fs::path archive = fs::path(ZIRUVAZI_BINARY_DIR) / "bin" / ShotArchiveFileName;
    ASSERT_TRUE(fs::exists(archive)) << archive << " is built with the issue";
    TempFolder folder;
    fs::create_symlink(archive, folder.path / ShotArchiveFileName);
    taken = {};
    report_taken = false;
    run_to_the_end(screen.script);
    ASSERT_FALSE(taken.pixels.empty()) << "the script did not reach the screen: " << screen.script;

    const fs::path reference = ReferenceFolder / (std::string(screen.what) + ".png");
    std::string error;
    if (updating()) {
        ASSERT_TRUE(write_indexed_png(reference.string(), taken, error)) << error;
        std::printf("rewrote %s\n", reference.c_str());
        return;
    }
    IndexedImage expected;
    const bool have_reference = read_indexed_png(reference.string(), expected, error);
    if (have_reference && expected.width == taken.width && expected.height == taken.height &&
        expected.pixels == taken.pixels && expected.palette == taken.palette)
        return;
    fs::create_directories(DifferingFolder);
    const fs::path now = DifferingFolder / (std::string(screen.what) + ".png");
    std::string ignored;
    write_indexed_png(now.string(), taken, ignored);
    ADD_FAILURE() << (have_reference
                          ? "the screen differs from " + reference.string() + ": " + first_difference(expected, taken)
                          : error)
                  << ".\nThe screen as it is now: " << now.string() << ".\n"
                  << UpdateHint;
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferenceScreens, ::testing::ValuesIn(PinnedScreens), CaseNameFromWhat());

}  // namespace
