// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/run_error.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "shell/text_mode.h"
#include "shell/working_block.h"

namespace {

// The code is signed because the table also lists a negative one, -2, which falls to the same text
// as the numbers between the groups.
struct MessageCase {
    int16_t code;
    const char* message;
};

// Every group of the numbering, its edges, and codes between the groups.
const MessageCase MessageCases[] = {
    {1, "Invalid DOS function code"},
    {2, "File not found"},
    {6, "Invalid file handle"},
    {7, "Unknown Error code"},
    {8, "Not enough memory"},
    {12, "Invalid file access code"},
    {17, "Cannot rename across drives"},
    {18, "Unknown Error code"},
    {99, "Unknown Error code"},
    {100, "Disk read error"},
    {103, "File not open"},
    {106, "Invalid numeric format"},
    {107, "Unknown Error code"},
    {150, "Disk is write-protected"},
    {155, "Bad Drive request structure length"},
    {159, "Printer out of Paper"},
    {162, "Hardware failure"},
    {163, "Unknown Error code"},
    {200, "Division by zero"},
    {203, "Heap overflow error"},
    {209, "Overlay file read error"},
    {210, "Unknown Error code"},
    {0, "Unknown Error code"},
    {255, "Unknown Error code"},
    {-2, "Unknown Error code"},
};

TEST(ErrorScreen, MessageTable) {
    for (const MessageCase& c : MessageCases) EXPECT_EQ(error_message(c.code), c.message) << "code " << c.code;
}

// The status starts at -1 and changes only when the run is ended, so a check for status 0 also
// proves that the error screen did not simply return.
struct Shown {
    int status = -1;
    std::vector<std::string> lines;
};

// On the headless machine the end of the process arrives as a ProcessEnded exception, which is
// caught here so that the test can go on. The text is read after the catch and so holds all that
// was written before the end. Callers reset the machine first, or older text could be taken for
// the screen's own.
Shown show(int16_t code, uint16_t segment, uint16_t offset) {
    Shown shown;
    try {
        show_error_screen(code, segment, offset);
    } catch (const headless::ProcessEnded& ended) {
        shown.status = ended.status;
    }
    shown.lines = headless::text_lines();
    return shown;
}

TEST(ErrorScreen, ApologisesNamesTheCodeAndEndsWithStatusZero) {
    headless::reset();
    // Starting in graphics mode makes the later check for TextMode prove that the error screen
    // changes the mode itself.
    set_video_mode(GraphicsMode);
    install_error_screen();
    text_attribute = 0x01;
    Shown shown = show(101, 40000, 1234);
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(headless::video_mode(), TextMode);
    EXPECT_FALSE(error_screen_installed()) << "an error while it runs does not call it again";
    const std::vector<std::string> expected = {
        "Our apologies, an error has occured.  Please contact a KRO member with the",
        "following information:",  // the trailing space is trimmed by text_lines
        "",
        "  Runtime Error : 101 [Disk write error] at 40000:1234",
        "",
        "Please also include a brief description of what the magazine was doing when",
        "the error occured.",
        "",
    };
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(shown.lines[i], expected[i]) << "row " << i + 1;
    // A cell is a character byte followed by an attribute byte, 80 cells to a row. The text
    // "following information:" fills columns 0 to 21 of row 1 counted from zero, so the space is
    // in column 22 and its attribute at (80 + 22) * 2 + 1 = 205. The attribute has to be the
    // evidence, since the trimmed line cannot show the space.
    EXPECT_EQ(text_page()[(1 * 80 + 22) * 2 + 1], 0x01) << "the second line ends in a written space";
    EXPECT_EQ(text_page()[1], 0x01) << "written in the colours that were current";
    EXPECT_EQ(cursor_row(), 9);
}

TEST(ErrorScreen, NegativeCodesShowTheirSign) {
    headless::reset();
    // Read as an unsigned 16-bit number, -7 would appear as 65529.
    Shown shown = show(-7, 0, 0);
    EXPECT_EQ(shown.lines[3], "  Runtime Error : -7 [Unknown Error code] at 0:0");
}

TEST(ErrorScreen, StopsTheMusicPlayerOnlyWhenItRuns) {
    // The music kit is never started; the screen must not depend on it.
    headless::reset();
    music_player_active = 1;
    Shown shown = show(0, 0, 0);
    // The flag is global, so it goes back to 0 before later tests run. This line is reached
    // because show() catches the end of the run.
    music_player_active = 0;
    EXPECT_EQ(shown.status, 0);
}

TEST(RunError, RequestedStopsHaveAddressZero) {
    headless::reset();
    install_error_screen();
    try {
        request_stop(255);
    } catch (const headless::ProcessEnded& ended) {
        // With the error screen installed the status is 0 and not the requested 255; the code
        // appears only in the text.
        EXPECT_EQ(ended.status, 0);
    }
    EXPECT_EQ(headless::text_lines()[3], "  Runtime Error : 255 [Unknown Error code] at 0:0");
}

TEST(RunError, AddressesComeFromTheSourcePlace) {
    auto here = std::source_location::current();
    ErrorAddress a = error_address_of(here);
    ErrorAddress b = error_address_of(here);
    // One place must give one segment each time, and a segment other than 0 keeps real errors
    // apart from requested stops, which show 0:0.
    EXPECT_EQ(a.segment, b.segment);
    EXPECT_EQ(a.offset, here.line());
    EXPECT_NE(a.segment, 0);
    headless::reset();
    install_error_screen();
    int line = 0;
    try {
        // This statement and the call must stay on adjacent lines, because the expected offset is
        // worked out from this one's own line number.
        line = __LINE__ + 1;  // the line of the call below
        run_error(203);
    } catch (const headless::ProcessEnded&) {}
    std::string expected =
        "  Runtime Error : 203 [Heap overflow error] at " + std::to_string(a.segment) + ":" + std::to_string(line);
    EXPECT_EQ(headless::text_lines()[3], expected);
}

TEST(RunError, WithoutTheScreenTheRunTimeReportsAndTheCodeIsTheStatus) {
    headless::reset();
    remove_error_screen();
    text_attribute = 0x07;
    int status = -1;
    try {
        // The run-time report prints the address as four-digit hexadecimal, so 0x0056 appears as
        // 0056, while the error screen prints segment and offset in decimal.
        end_run(203, ErrorAddress{0x1234, 0x0056});
    } catch (const headless::ProcessEnded& ended) {
        status = ended.status;
    }
    EXPECT_EQ(status, 203);
    EXPECT_EQ(headless::text_lines()[0], "Runtime error 203 at 1234:0056.");

    // The second half needs an empty page, or the report above could still stand in the first
    // line. The status still holds 203 here, so the check for 0 passes only if the stop really
    // ends the run.
    headless::reset();
    try {
        request_stop(0);
    } catch (const headless::ProcessEnded& ended) {
        status = ended.status;
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(headless::text_lines()[0], "") << "a requested stop says nothing";
}

TEST(RunError, ExhaustedMemoryEndsWith203) {
    headless::reset();
    install_error_screen();
    headless::set_memory_limit(1000);
    // A block of exactly the limit must still be granted: 1000 bytes out of 1000. Only the 64000
    // asked for later goes over it.
    void* small = take_working_block(1000);
    EXPECT_NE(small, nullptr);
    release_block(small);
    bool ended = false;
    try {
        take_working_block(64000);
    } catch (const headless::ProcessEnded&) {
        ended = true;
    }
    EXPECT_TRUE(ended);
    EXPECT_NE(headless::text_lines()[3].find("203 [Heap overflow error]"), std::string::npos);
}

}  // namespace
