// SPDX-License-Identifier: MIT
// The screen-shot viewer: a release's shots one by one from the pager, a
// menu's shot over the menu screen, keys and clicks moving on, and the
// issue's archive holding every shot as its source picture.
#include "tests/built_issue.h"
#include "tests/issue_menus.h"
#include "tests/skip_outside_ci.h"
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "display/display.h"
#include "menus/menus.h"
#include "pages/pages.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "shell/state.h"
#include "shots/shots.h"
#include "tests/gif_test_support.h"
#include "tests/pages_fixture.h"
#include "shell/keyboard.h"
#include "codecs/gif_decode_core.h"
#include "tools/lib/png.h"

namespace {

// The archive the build put beside the programs, under the built issue's name.
const std::string BuiltArchive = std::string(ZIRUVAZI_BINARY_DIR "/run/") + ShotArchiveFileName;

// One moment of the display: 320 * 200 = 64000 colour numbers and 256 * 3 = 768 palette bytes.
// Captures taken by a script token leave bits_per_pixel at 0; only shot_in_archive fills it.
struct Capture {
    std::vector<uint8_t> screen;
    std::vector<uint8_t> dac;
    uint8_t bits_per_pixel = 0;  // of a shot's colour table
};
std::map<std::string, Capture> captures;

// Runs at each "shot:" token and copies screen and palette at once, because both change as the
// script goes on. A name used again replaces the earlier capture.
void capture(std::string_view, std::string_view name) {
    captures[std::string(name)] = {{frame_buffer(), frame_buffer() + 64000}, {headless::dac(), headless::dac() + 768}};
}

// A shot of the built archive as the decoder shows it on a cleared screen.
Capture shot_in_archive(uint32_t shot) {
    const std::vector<uint8_t> archive = gif_test::read_file(BuiltArchive);
    Capture out{std::vector<uint8_t>(64000, 0), std::vector<uint8_t>(768, 0)};
    EXPECT_LT(ShotOffsetTable[shot], archive.size());
    GifHeader header;
    // The decoder is given everything from the shot's offset to the end of the archive, not the
    // shot's own length, so it has to find the end of the picture itself.
    EXPECT_TRUE(gif_decode_memory(archive.data() + ShotOffsetTable[shot],
                                  static_cast<uint32_t>(archive.size() - ShotOffsetTable[shot]), out.screen.data(),
                                  out.dac.data(), &header));
    out.bits_per_pixel = header.bits_per_pixel;
    return out;
}

class ShotViewer : public pages_test::ScratchDirectory {
protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        if (!std::filesystem::exists(BuiltArchive)) SKIP_OUTSIDE_CI() << BuiltArchive << " has not been built";
        std::filesystem::copy_file(BuiltArchive, here() / ShotArchiveFileName);
        initialise_display();
        set_video_mode(GraphicsMode);
        headless::set_end_of_script(headless::EndOfScript::Throw);
        captures.clear();
        headless::set_token_handler(capture);
        screen_shots_available = 1;
    }
    void TearDown() override {
        headless::set_token_handler(nullptr);
        ScratchDirectory::TearDown();
    }
    static std::vector<uint8_t> screen() { return {frame_buffer(), frame_buffer() + 64000}; }
};

TEST_F(ShotViewer, ReleaseShotsShowOneByOneAndTheSamePageComesBack) {
    ASSERT_GE(ShotTableSize, 4) << "the archive holds three shots or more";
    write_release_files({{"Long Haul", 60, 1, 3}});
    // A key, another key and a click each move on; Esc too would only move on.
    ASSERT_TRUE(headless::add_script("PgDn shot:page S shot:first Esc shot:second click shot:third Space shot:back"));
    EXPECT_THROW(show_page(0), headless::ScriptEnded);
    ASSERT_EQ(captures.size(), 5u);
    const char* names[3] = {"first", "second", "third"};
    for (uint32_t i = 0; i < 3; ++i) {
        const Capture wanted = shot_in_archive(1 + i);
        EXPECT_TRUE(captures[names[i]].screen == wanted.screen) << "shot " << 1 + i;
        // The entries past a shot's colour table keep what the one before set.
        const size_t table = 3u << wanted.bits_per_pixel;
        EXPECT_TRUE(std::equal(wanted.dac.begin(), wanted.dac.begin() + table, captures[names[i]].dac.begin()))
            << "shot " << 1 + i;
    }
    EXPECT_TRUE(captures["back"].screen == captures["page"].screen) << "the page at the same line";
    EXPECT_TRUE(std::equal(MainPalette.rgb, MainPalette.rgb + 768, captures["back"].dac.begin()));
}

TEST_F(ShotViewer, MenuShotShowsOverTheMenuAndTheMenuScreenComesBack) {
    build_menu_tree();
    const MenuWay way = first_way_to(MenuKind::ScreenShot);
    if (!way.item) {
        SKIP_UNLESS_OWN_ISSUE();
        FAIL() << "the issue's menus show no screen shot";
    }
    current_menu = way.submenu();
    screen_transition(TransitionCode::MenuScreen);
    ASSERT_TRUE(headless::add_script("shot:shown Enter"));
    perform_item(way.sub_item);
    const Capture wanted = shot_in_archive(way.value);
    EXPECT_TRUE(captures["shown"].screen == wanted.screen);
    EXPECT_TRUE(captures["shown"].dac == wanted.dac);
    EXPECT_TRUE(std::equal(MenuBackdrop, MenuBackdrop + 64000, frame_buffer())) << "the menu screen again";
    EXPECT_TRUE(std::equal(MainPalette.rgb, MainPalette.rgb + 768, headless::dac()));
    EXPECT_EQ(current_menu, way.submenu());
    release_menu_items();
}

// What stands under the archive's name while a shot is opened.
enum class Standing { Archive, Nothing, Directory, Fifo };

// Whatever stands there is removed first, be it file, empty directory or FIFO; removing a name
// that does not exist is no error.
void put_in_place_of_archive(const std::filesystem::path& archive, Standing standing) {
    std::filesystem::remove(archive);
    switch (standing) {
        case Standing::Archive: std::filesystem::copy_file(BuiltArchive, archive); break;
        case Standing::Nothing: break;
        case Standing::Directory: std::filesystem::create_directory(archive); break;
        // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the
        // test.
        case Standing::Fifo: mkfifo(archive.c_str(), 0644); break;
    }
}

// A shot that cannot be shown still waits for its key; a shot number
// outside the table shows nothing; without the archive nothing happens.
TEST_F(ShotViewer, ShotsThatCannotBeShownStillWait) {
    const uint32_t last = ShotTableSize - 1;  // the last shot the table holds
    const struct {
        const char* what;
        uint32_t shot;
        Standing standing;
        bool flag;
        bool waits;
    } cases[] = {
        {"number past the table", ShotTableSize, Standing::Archive, true, true},
        {"shot 0, the table's unused entry", 0, Standing::Archive, true, true},
        {"only the low 16 bits count, 0 again", 0x10000u, Standing::Archive, true, true},
        {"only the low 16 bits count", 0x10000u + last, Standing::Archive, true, true},
        {"archive gone since start-up", last, Standing::Nothing, true, true},
        {"a directory named like the archive", last, Standing::Directory, true, true},
        {"a FIFO named like the archive, never waited on", last, Standing::Fifo, true, true},
        {"no archive at start-up", last, Standing::Archive, false, false},
    };
    const std::filesystem::path archive = here() / ShotArchiveFileName;
    for (const auto& c : cases) {
        captures.clear();
        put_in_place_of_archive(archive, c.standing);
        screen_shots_available = c.flag ? 1 : 0;
        screen_transition(TransitionCode::MenuScreen);
        for (int i = 0; i < 64000; i += 7) frame_buffer()[i] = 9;
        const std::vector<uint8_t> before = screen();
        ASSERT_TRUE(headless::add_script("shot:shown Space"));
        if (c.waits) {
            show_shot(c.shot);
            ASSERT_EQ(captures.count("shown"), 1u) << c.what;
            const bool shows_last = c.shot == 0x10000u + last;
            if (shows_last) EXPECT_TRUE(captures["shown"].screen == shot_in_archive(last).screen) << c.what;
            else EXPECT_TRUE(captures["shown"].screen == before) << c.what;
            EXPECT_TRUE(std::equal(MenuBackdrop, MenuBackdrop + 64000, frame_buffer())) << c.what;
        } else {
            show_shot(c.shot);
            EXPECT_EQ(captures.count("shown"), 0u) << c.what << ": no wait";
            EXPECT_TRUE(screen() == before) << c.what;
            EXPECT_FALSE(headless::script_finished()) << c.what << ": the key is still waiting";
            wait_for_key_or_click();
        }
        put_in_place_of_archive(archive, Standing::Archive);
    }
}

// Every shot of the archive looks as its source picture: each pixel shows
// the same 6-bit colour. Its colour table holds only the colours the
// picture uses, in the fewest bits per pixel that hold them.
TEST(ShotArchive, HoldsEveryShotAsItsSourcePicture) {
    if (!std::filesystem::exists(BuiltArchive)) SKIP_OUTSIDE_CI() << BuiltArchive << " has not been built";
    if (built_for_own_issue()) {
        ASSERT_EQ(ShotTableSize, 55);
    }
    for (uint32_t shot = 1; shot < ShotTableSize; ++shot) {
        char file[16];
        std::snprintf(file, sizeof file, "%02u.png", shot);
        const std::string name = BuiltIssueDir + "/shots/" + file;
        if (!std::filesystem::exists(name)) continue;  // shown as nothing, as the builder warned
        IndexedImage source;
        std::string error;
        ASSERT_TRUE(read_indexed_png(name, source, error)) << error;
        ASSERT_EQ(source.width, 320);
        ASSERT_EQ(source.height, 200);
        const Capture shown = shot_in_archive(shot);
        bool colours_match = true;
        std::set<uint32_t> used;
        for (size_t i = 0; i < 64000; ++i) {
            const uint8_t* from = &source.palette[3 * size_t(source.pixels[i])];
            const uint8_t* seen = &shown.dac[3 * size_t(shown.screen[i])];
            for (int c = 0; c < 3; ++c) colours_match &= seen[c] == (from[c] >> 2);
            used.insert(uint32_t(from[0]) << 16 | from[1] << 8 | from[2]);
        }
        EXPECT_TRUE(colours_match) << "shot " << shot;
        EXPECT_GE(1u << shown.bits_per_pixel, used.size()) << "shot " << shot;
        EXPECT_TRUE(shown.bits_per_pixel == 1 || (1u << (shown.bits_per_pixel - 1)) < used.size()) << "shot " << shot;
    }
}

// Another reader sees the same: Pillow reads each shot of the archive, at
// its offset, in the 8-bit colours of its source picture.
TEST(ShotArchive, PillowReadsEveryShotAsItsSourcePicture) {
    if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0)
        SKIP_OUTSIDE_CI() << "Pillow for /usr/bin/python3 is not installed (Debian: python3-pil)";
    if (!std::filesystem::exists(BuiltArchive)) SKIP_OUTSIDE_CI() << BuiltArchive << " has not been built";
    std::string shots;
    for (uint32_t shot = 1; shot < ShotTableSize; ++shot) {
        char file[16];
        std::snprintf(file, sizeof file, "%02u.png", shot);
        if (std::filesystem::exists(BuiltIssueDir + "/shots/" + file))
            shots += " " + std::string(file) + ":" + std::to_string(ShotOffsetTable[shot]);
    }
    if (shots.empty()) GTEST_SKIP() << "the built issue has no shots";
    const std::string script =
        "import io, sys\n"
        "from PIL import Image\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "for shot in sys.argv[3:]:\n"
        "    name, offset = shot.split(':')\n"
        "    seen = Image.open(io.BytesIO(data[int(offset):])).convert('RGB').tobytes()\n"
        "    if seen != Image.open(sys.argv[2] + '/' + name).convert('RGB').tobytes(): print(name)\n";
    const std::string command =
        "/usr/bin/python3 -c \"" + script + "\" '" + BuiltArchive + "' '" + BuiltIssueDir + "/shots'" + shots;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string differing;
    char line[64];
    while (std::fgets(line, sizeof line, pipe)) differing += line;
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(differing, "") << "shots Pillow reads otherwise than their source pictures";
}

}  // namespace
