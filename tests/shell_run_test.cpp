// SPDX-License-Identifier: MIT
// Whole runs of the program in-process: the start-up report, the closing
// screen, the error screen at the places a run can fail, and the break key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

#include "display/colour_codes.h"
#include "menus/menus.h"
#include "resources/resources.h"
#include "file_faults.h"
#include "shell/files.h"
#include "shell/keyboard.h"
#include "shell/run_error.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "shell/text_mode.h"
#include "shell_fixture.h"
#include "tests/built_issue.h"

namespace {

using shell_test::provide_working_files;
using shell_test::run_magazine;
using shell_test::RunResult;
using shell_test::TempFolder;

// Plays whole runs of the magazine from scripted input and compares what they leave behind: the
// start-up report, the last screen, the cursor and the working files. The run tests create a
// TempFolder before supplying the working files, so that the files belong to that case, and then
// read the RunResult: its left_ members hold the report screen, the others the final one.
// Settings, colours and the hot region count are globals that outlive a run, so some tests set
// them first on purpose. The last tests skip the run and feed the keyboard functions directly
// through the headless platform.
std::string processor_text() {
    switch (detect_processor()) {
        case 1: return "8088 CPU Detected";
        case 2: return "80286 CPU Detected";
        case 3: return "80386 CPU Detected (32 Bit Code Enabled)";
        default: return "80486 CPU Detected (32 Bit Code Enabled)";
    }
}

TEST(Processor, ThisMachineIsOfTheLatestClass) {
    // Any machine that runs these tests is at least a 486: the alignment
    // flag can be toggled.
    EXPECT_EQ(detect_processor(), 4);
    EXPECT_EQ(detect_processor(), 4) << "the flags are restored after the tests";
}

TEST(Processor, EachClassHasItsReportLineInLightBlue) {
    struct Case {
        uint8_t processor_class;
        const char* line;
    };
    // The colour macro gives a string literal, so it joins with the text after it into one string:
    // the code for colour 9, then the line. Classes 3 and 4 also carry the 32 bit suffix.
    const Case cases[] = {
        {1, FOREGROUND_CODE("9") "8088 CPU Detected"},
        {2, FOREGROUND_CODE("9") "80286 CPU Detected"},
        {3, FOREGROUND_CODE("9") "80386 CPU Detected (32 Bit Code Enabled)"},
        {4, FOREGROUND_CODE("9") "80486 CPU Detected (32 Bit Code Enabled)"},
    };
    // The class is a uint8_t, which a stream would print as a character; the int makes the failure
    // message show the number.
    for (const Case& c : cases) EXPECT_EQ(processor_line(c.processor_class), c.line) << int(c.processor_class);
}

TEST(MagazineRun, NormalEndShowsTheClosingScreen) {
    TempFolder folder;
    provide_working_files();
    // Enter dismisses the title and Esc then leaves the menu, which is the normal way to the
    // closing screen.
    RunResult run = run_magazine("Enter Esc");
    EXPECT_EQ(run.status, 0);
    // An assertion and not an expectation, because index 16 is read below and a shorter vector
    // would be read past its end. Index 13 is row 14 of the screen.
    ASSERT_GE(run.left_text_screen.size(), 17u);
    EXPECT_EQ(run.left_text_screen[13], processor_text());
    EXPECT_EQ(run.left_text_screen[14], "Screen Shots Are Off");
    EXPECT_EQ(run.left_text_screen[15], "");
    EXPECT_EQ(run.left_text_screen[16], "Initializing . . .");
    const std::vector<std::string> closing = closing_screen_lines();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run.screen[i], closing[i]);
    for (int i = 3; i < 25; ++i) EXPECT_EQ(run.screen[i], "") << "row " << i + 1;
    // The three closing lines fill rows 1 to 3 and row 4 stays empty, so the cursor waits in row
    // 5.
    EXPECT_EQ(run.cursor_row, 5) << "an empty line follows the closing lines";
    EXPECT_EQ(run.cursor_column, 1);
    EXPECT_EQ(run.cursor_start, 6);
    EXPECT_EQ(run.cursor_end, 7);
    // A normal shutdown deletes both working files; the error tests below check which of them stay
    // when that is interrupted.
    EXPECT_FALSE(folder.has("ZIRUVAZI.IDX"));
    EXPECT_FALSE(folder.has("ZIRUVAZI.TXT"));
    EXPECT_FALSE(error_screen_installed());
    EXPECT_EQ(headless::blocks_in_use(), 0u);
}

TEST(MagazineRun, ClosingLinesAreShadedAsTheirCodesSay) {
    TempFolder folder;
    provide_working_files();
    RunResult run = run_magazine("Enter Esc");
    for (int line = 0; line < 3; ++line) {
        const std::vector<ShownCharacter> shown = closing_line_shown(line);
        for (size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "line " << line + 1 << ", column " << i + 1);
            // The screen accessors take column and row counted from 1, while the loops count from
            // 0, hence the added ones.
            EXPECT_EQ(run.character(static_cast<int>(i) + 1, line + 1), static_cast<uint8_t>(shown[i].character));
            // A negative foreground means that no colour is expected for this character, so its
            // code alone is compared. The mask 0x0F drops the background: an attribute of 0x1F
            // would count as 15.
            if (shown[i].foreground >= 0) {
                EXPECT_EQ(run.attribute(static_cast<int>(i) + 1, line + 1) & 0x0F, shown[i].foreground);
            }
        }
    }
}

// The closing lines of 1993, shaded word by word from dark grey to white.
TEST(MagazineRun, TheIssuesClosingLinesAreShadedWordByWord) {
    // The texts and shades below are literals of one particular issue, so this has to stand before
    // the comparisons.
    SKIP_UNLESS_OWN_ISSUE();
    const std::string lines[3] = {"Digital Release Review '93 - Issue #6", "August 5th, 1993",
                                  "Coded By The Kro Programming Team"};
    // The foreground colour of each character of the three lines.
    const std::string shades[3] = {
        "8877FFFF"
        "8877FFFF"
        "87FFFFF"
        "87FF"
        "8887FFFF7F",  // Digital Release Review '93 - Issue #6
        "877FFFF"
        "87F"
        "888"
        "7"
        "FF",  // August 5th, 1993
        "877FFF"
        "7FF"
        "5DFF"
        "5DFF"
        "555DDDDFFFFF"
        "5DFF",  // Coded By The Kro Programming Team
    };
    EXPECT_EQ(closing_screen_lines(), std::vector<std::string>(lines, lines + 3));
    for (int line = 0; line < 3; ++line) {
        const std::vector<ShownCharacter> shown = closing_line_shown(line);
        // One hexadecimal digit stands for each character, so the lengths must agree before both
        // are indexed together. "August 5th, 1993" has 16 characters and its shades add up to 16
        // digits; the first digit, 8, is the colour of the "A", and an F is read as 15.
        ASSERT_EQ(shown.size(), shades[line].size()) << "line " << line + 1;
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i].foreground, std::stoi(std::string(1, shades[line][i]), nullptr, 16))
                << "line " << line + 1 << ", column " << i + 1;
    }
}

TEST(MagazineRun, TheReportShowsTheArchiveWithAnyAttributes) {
    const std::string archive = ShotArchiveFileName;
    // The lower-case name is a different file on a case-sensitive file system, so finding it shows
    // that the search ignores case.
    std::string lower_case = archive;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : lower_case) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The name without its last character must not count as a match, which rules out a search by
    // prefix.
    const std::string shorter = archive.substr(0, archive.size() - 1);
    struct Case {
        const char* what;
        const char* name;
        mode_t mode;
        const char* expected;
    };
    // A mode of S_IFDIR or S_IFIFO makes a directory or a FIFO of that name.
    const Case cases[] = {
        {"absent", nullptr, 0, "Screen Shots Are Off"},
        {"present", archive.c_str(), 0644, "Screen Shots Are On"},
        {"read-only", archive.c_str(), 0444, "Screen Shots Are On"},
        {"no permissions at all", archive.c_str(), 0000, "Screen Shots Are On"},
        {"named in lower case", lower_case.c_str(), 0644, "Screen Shots Are On"},
        {"only a similar name", shorter.c_str(), 0644, "Screen Shots Are Off"},
        {"a directory, found by a search for every attribute", archive.c_str(), S_IFDIR, "Screen Shots Are On"},
        {"a FIFO, which nothing could be read from", archive.c_str(), S_IFIFO, "Screen Shots Are Off"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each round keeps the file of an earlier case from being found in a
        // later one.
        TempFolder folder;
        provide_working_files();
        // The mode is compared as a whole here and not tested for bits: the two type values select
        // what is created, and other values are permissions of a plain file.
        if (c.name && c.mode == S_IFDIR) {
            ASSERT_TRUE(std::filesystem::create_directory(c.name));
        } else if (c.name && c.mode == S_IFIFO) {
            ASSERT_EQ(mkfifo(c.name, 0644), 0);
        } else if (c.name) {
            std::FILE* file = std::fopen(c.name, "wb");
            ASSERT_NE(file, nullptr);
            std::fclose(file);
            // The mode is set after the file is closed, since creation is subject to the umask and
            // could not give the exact permissions wanted.
            chmod(c.name, c.mode);
        }
        RunResult run = run_magazine("Enter Esc");
        ASSERT_GE(run.left_text_screen.size(), 15u) << c.what;
        EXPECT_EQ(run.left_text_screen[14], c.expected) << c.what;
        // "Screen Shots Are " has 17 characters, so index 17 holds the "O" and index 18 tells "On"
        // from "Off". The flag must agree with the line shown.
        EXPECT_EQ(screen_shots_available, c.expected[17] == 'O' && c.expected[18] == 'n' ? 1 : 0) << c.what;
    }
}

TEST(MagazineRun, TheReportStandsOverTheLogoScreen) {
    TempFolder folder;
    provide_working_files();
    RunResult run = run_magazine("Enter Esc");
    // 80 columns by 25 rows at two bytes a cell, character and attribute, make 4000.
    ASSERT_EQ(run.left_cells.size(), 4000u);
    // The cells of the stored screen begin 6 bytes into the data, so offsets from here match those
    // of the captured cells.
    const uint8_t* logo = StartupScreen + 6;
    // A row takes 160 bytes. The report starts in row 14, so the 13 rows above it must equal the
    // stored picture in characters and colours.
    EXPECT_EQ(std::memcmp(run.left_cells.data(), logo, 13 * 160), 0) << "rows 1 to 13 as stored";
    // This compares one byte, the character of the first cell in row 18, at offset 2720.
    EXPECT_EQ(run.left_cells[17 * 160], logo[17 * 160]) << "row 18 below the report as stored";
}

TEST(MagazineRun, ReportLinesShowInLightBlueWithABlueTail) {
    TempFolder folder;
    provide_working_files();
    RunResult run = run_magazine("Enter Esc");
    ASSERT_FALSE(run.left_cells.empty());
    EXPECT_EQ(run.left_attribute(1, 14) & 0x0F, 9);
    EXPECT_EQ(run.left_attribute(1, 15) & 0x0F, 9);
    EXPECT_EQ(run.left_attribute(1, 17) & 0x0F, 9) << "the capital I";
    EXPECT_EQ(run.left_attribute(2, 17) & 0x0F, 1) << "the rest of the word in blue";
    // "Initializing . . ." is 18 characters long, so column 18 holds its last dot.
    EXPECT_EQ(run.left_attribute(18, 17) & 0x0F, 1);
}

// Removes the release index while the menus are shown.
void delete_index(std::string_view, std::string_view) { std::remove("ZIRUVAZI.IDX"); }

// The address depends on the program, so it may be any two numbers. regex_match needs the whole
// row to fit, so text after the address would fail the test.
const std::regex ErrorLine2(R"(  Runtime Error : 2 \[File not found\] at \d+:\d+)");

TEST(MagazineRun, AWorkingFileDeletedDuringTheRunGivesError2AtShutdown) {
    TempFolder folder;
    provide_working_files();
    // The shot token calls the handler once Enter has dismissed the title and before Esc starts
    // the shutdown, so the index is already gone when its deletion is tried.
    RunResult run = run_magazine("Enter shot:gone Esc", delete_index);
    // A run that ends in the error screen still returns 0; the failure shows in the screen text.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen[0], "Our apologies, an error has occured.  Please contact a KRO member with the");
    EXPECT_TRUE(std::regex_match(run.screen[3], ErrorLine2)) << run.screen[3];
    EXPECT_TRUE(folder.has("ZIRUVAZI.TXT")) << "the second file stays when the first deletion failed";
    EXPECT_EQ(run.attribute(1, 1) & 0x0F, 15) << "white: the colour the closing lines left";
}

TEST(MagazineRun, AFailedSecondDeletionShowsItsCodeAfterTheFirstFileWent) {
    TempFolder folder;
    provide_working_files();
    RunResult run;
    {
        // The fault is set after the run's own reset of the hook, by the
        // token that the menu's first poll reaches.
        auto arm = [](std::string_view, std::string_view) { inject_file_fault(FileOperation::Delete, 2, 5); };
        // The armed fault lets the first deletion through and fails the second with code 5. The
        // index is therefore gone while the text file stays, which also proves the order of the
        // two deletions.
        run = run_magazine("Enter shot:arm Esc", arm);
    }
    EXPECT_EQ(run.status, 0);
    // The first 41 characters end just before the word "at", so the address that follows is left
    // out of the comparison.
    EXPECT_EQ(run.screen[3].substr(0, 41), "  Runtime Error : 5 [File access denied] ");
    EXPECT_FALSE(folder.has("ZIRUVAZI.IDX"));
    EXPECT_TRUE(folder.has("ZIRUVAZI.TXT"));
}

// Makes the release index read-only while the menus are shown.
void protect_index(std::string_view, std::string_view) { chmod("ZIRUVAZI.IDX", 0444); }

// POSIX lets a read-only file be removed if its folder is writable, so code 5 has to come from the
// program's own handling of the file and not from the system's removal.
TEST(MagazineRun, AReadOnlyWorkingFileIsRefusedAtShutdown) {
    TempFolder folder;
    provide_working_files();
    RunResult run = run_magazine("Enter shot:protect Esc", protect_index);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen[0], "Our apologies, an error has occured.  Please contact a KRO member with the");
    EXPECT_EQ(run.screen[3].substr(0, 41), "  Runtime Error : 5 [File access denied] ");
    EXPECT_TRUE(folder.has("ZIRUVAZI.IDX")) << "the read-only file stays";
    EXPECT_TRUE(folder.has("ZIRUVAZI.TXT")) << "the second file stays when the first deletion failed";
}

// The token handler receives just two string views and returns nothing, so its finding has to
// travel through these globals.
uint8_t regions_at_first_poll = 0;
bool polled = false;
void note_regions(std::string_view, std::string_view) {
    // The first call alone is recorded; the flag keeps a later token from overwriting the count.
    if (!polled) regions_at_first_poll = hot_region_count;
    polled = true;
}

TEST(MagazineRun, InputGivenDuringTheReportDismissesTheTitle) {
    struct Case {
        const char* what;
        void (*before)();
        bool in_menu;  // where the first poll for script input happens
    };
    const Case cases[] = {
        {"nothing typed: the title waits", nullptr, false},
        {"a key", [] { headless::type_byte('x'); }, true},
        {"an extended key", [] { headless::type_extended(80); }, true},
        {"a click", [] { headless::press_mouse(); }, true},
        {"a click with an Esc in the same moment: the Esc never reaches the menu",
         [] { headless::press_mouse_with_key(27); }, true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        provide_working_files();
        // Both globals must be cleared for each case, or note_regions would keep the count of the
        // case before.
        polled = false;
        regions_at_first_poll = 0;
        hot_region_count = 0;  // the menus fill it when they are first drawn
        // The first token is reached at the first poll for script input. If the title is still
        // waiting, the region count is 0 then, the first Esc dismisses the title and the second
        // leaves the menu. If earlier input has dismissed it, the poll comes from the menu, whose
        // regions are set, and the first Esc is enough.
        RunResult run = run_magazine("shot:first Esc Esc", note_regions, c.before);
        EXPECT_EQ(run.status, 0) << c.what;
        ASSERT_TRUE(polled) << c.what;
        EXPECT_EQ(regions_at_first_poll > 0, c.in_menu) << c.what;
    }
}

TEST(MagazineRun, BreakInTheMenuEndsWith255AtZeroZero) {
    TempFolder folder;
    provide_working_files();
    RunResult run = run_magazine("Enter break");
    EXPECT_EQ(run.status, 0);
    // The address is fixed at 0:0 for a break, so the whole row can be compared, unlike in the
    // tests for file errors.
    EXPECT_EQ(run.screen[3], "  Runtime Error : 255 [Unknown Error code] at 0:0");
    EXPECT_EQ(run.attribute(1, 1) & 0x0F, 1) << "blue: the colour the report left";
    EXPECT_EQ(run.attribute(1, 1) >> 4, 0);
}

TEST(MagazineRun, BreakAtTheTitleEndsTheSameWay) {
    TempFolder folder;
    provide_working_files();
    RunResult run = run_magazine("break");
    EXPECT_EQ(run.screen[3], "  Runtime Error : 255 [Unknown Error code] at 0:0");
    EXPECT_TRUE(folder.has("ZIRUVAZI.IDX")) << "nothing deletes the working files on an error";
}

TEST(MagazineRun, ClosingTheWindowAtTheTitleEndsAsLeavingTheMenuDoes) {
    TempFolder folder;
    provide_working_files();
    // With an empty script no key ever dismisses the title or leaves the menu, yet the run must
    // still reach the closing screen and delete both files.
    RunResult run = run_magazine("");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> closing = closing_screen_lines();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run.screen[i], closing[i]);
    EXPECT_FALSE(folder.has("ZIRUVAZI.IDX"));
    EXPECT_FALSE(folder.has("ZIRUVAZI.TXT"));
}

TEST(MagazineRun, AFailedUnpackingEndsInTheErrorScreen) {
    TempFolder folder;
    // A directory stands where the release index should be written.
    std::filesystem::create_directory("ZIRUVAZI.IDX");
    provide_working_files();
    RunResult run = run_magazine("Enter Esc");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen[0], "Our apologies, an error has occured.  Please contact a KRO member with the");
    // The error code is left open; the test asks only that row 4 reports a run error.
    EXPECT_NE(run.screen[3].find("  Runtime Error : "), std::string::npos);
}

TEST(MagazineRun, ASecondRunStartsFromTheStartValues) {
    TempFolder folder;
    provide_working_files();
    RunResult first = run_magazine("Enter Esc");
    // These values differ from the start values checked below, so a run that failed to set them
    // again would be caught.
    settings.volume = 3;
    settings.sort_type = SortType::ByGameType;
    settings.scroller_on = 0;
    use_32bit_moves = false;
    screen_shots_available = 1;
    text_attribute = 0x4E;
    // The first run deleted the working files at its shutdown, so the second needs new ones.
    provide_working_files();
    RunResult second = run_magazine("Enter Esc");
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(settings.volume, 255);
    EXPECT_EQ(settings.sort_type, SortType::ByGroup);
    EXPECT_EQ(settings.scroller_on, 1);
    EXPECT_EQ(settings.music_on, 0);
    EXPECT_EQ(settings.page_backdrop_colour, 3);
    EXPECT_EQ(settings.text_colour, 1);
    EXPECT_EQ(screen_shots_available, 0);
    EXPECT_TRUE(use_32bit_moves);
    // Equal text and equal cells show that nothing of the first run, nor the 0x4E colour set in
    // between, reaches the second screen.
    EXPECT_EQ(first.screen, second.screen);
    EXPECT_EQ(first.cells, second.cells);
}

struct WaitCase {
    const char* what;
    void (*input)();
    // A value of 0 means that no key is left.
    uint16_t key_after;  // what read_key_code gives after the wait
};

// Where a second key is typed, it proves that exactly one was consumed: after 'x' and 'y' the next
// read must give 'Y', in upper case as read_key_code returns letters. If part of an extended key
// were left behind, it would be read before the 'q'.
const WaitCase WaitCases[] = {
    {"an ordinary key is consumed",
     [] {
         headless::type_byte('x');
         headless::type_byte('y');
     },
     'Y'},
    {"an extended key is consumed whole",
     [] {
         headless::type_extended(72);
         headless::type_byte('q');
     },
     'Q'},
    {"a click leaves the keys waiting", [] { headless::press_mouse(); }, 0},
    {"a key before a click: the key goes, the click stays",
     [] {
         headless::type_byte('a');
         headless::press_mouse();
     },
     0},
    {"a key that comes in with the click goes too", [] { headless::press_mouse_with_key(27); }, 0},
};

TEST(WaitForKeyOrClick, ConsumesWhatDismissedThePicture) {
    for (const WaitCase& c : WaitCases) {
        headless::reset();
        // With no key left, read_key_code then raises ScriptEnded, which the handler below turns
        // into the 0 of the table.
        headless::set_end_of_script(headless::EndOfScript::Throw);
        // A pause in the script lets the wait see the click.
        ASSERT_TRUE(headless::add_script("wait:5"));
        c.input();
        wait_for_key_or_click();
        uint16_t after = 0;
        try {
            after = read_key_code();
        } catch (const headless::ScriptEnded&) {
            after = 0;
        }
        EXPECT_EQ(after, c.key_after) << c.what;
    }
    // Here no pause is scripted and both a click and a key are pending, so the order of the two
    // tests inside the wait decides which is consumed.
    headless::reset();
    headless::press_mouse();
    headless::type_byte('k');
    wait_for_key_or_click();
    EXPECT_TRUE(mouse_pressed()) << "the keyboard is tested first; the click stays pending";
}

TEST(KeyCodes, ExtendedKeysAre255PlusTheScanCode) {
    struct Case {
        const char* script;
        uint16_t code;
    };
    // Letters come back in upper case, so "a" gives 'A'; digits and signs come back as they are,
    // and keys without a character have named codes.
    const Case cases[] = {{"Up", KeyUp},
                          {"Down", KeyDown},
                          {"PgUp", KeyPageUp},
                          {"PgDn", KeyPageDown},
                          {"S-Tab", KeyShiftTab},
                          {"Del", KeyDelete},
                          {"Alt-Q", KeyAltQ},
                          {"Alt-E", KeyAltE},
                          {"a", 'A'},
                          {"Enter", KeyEnter},
                          {"Esc", KeyEsc},
                          {"Tab", KeyTab},
                          {"Plus", '+'},
                          {"Minus", '-'},
                          {"Space", ' '},
                          {"7", '7'}};
    for (const Case& c : cases) {
        headless::reset();
        headless::set_end_of_script(headless::EndOfScript::Throw);
        ASSERT_TRUE(headless::add_script(c.script));
        EXPECT_EQ(read_key_code(), c.code) << c.script;
    }
}

}  // namespace
