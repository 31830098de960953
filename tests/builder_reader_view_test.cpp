// SPDX-License-Identifier: MIT
// The builder's view of the issue as a reader meets it: releases no list
// lets the reader choose, lines of a release page past the screen's edge,
// and --strict, which makes each of them an error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/colour_codes.h"
#include "display/display.h"
#include "display/text_steps.h"
#include "pages/pages.h"
#include "platform/platform.h"
#include "tools/lib/art_sources.h"
#include "tools/lib/issue_builder.h"

namespace {

namespace fs = std::filesystem;

// Shorthand for a release in the tables below: {1, 1} is group 1, game type 1 and platform 0.
struct Release {
    uint8_t group, game_type;
    uint16_t platform = 0;
};

// An index of releases named R0, R1, ... with their sources NNN.txt.
IssueReleases index_of(const std::vector<Release>& releases) {
    // records and files run in step: record n, counted from 0, is named Rn and its source is n + 1
    // in three digits, so R21 comes from 022.txt. Group g is named "Group g", which the full
    // warnings quote.
    IssueReleases out;
    for (int g = 0; g < 12; ++g) out.groups[g] = {"TAG" + std::to_string(g), "Group " + std::to_string(g), 0, 0};
    for (size_t n = 0; n < releases.size(); ++n) {
        // The braces zero the record, so fields a test leaves alone count as zero or empty.
        ReleaseRecord record{};
        record.name.assign("R" + std::to_string(n));
        record.group = releases[n].group;
        record.game_type = releases[n].game_type;
        record.platform = releases[n].platform;
        out.records.push_back(record);
        char file[32];
        std::snprintf(file, sizeof file, "%03zu.txt", n + 1);
        out.files.push_back(file);
    }
    return out;
}

std::vector<Release> many(size_t count, Release release) { return std::vector<Release>(count, release); }

// Lets a table row join runs of releases; a is a copy, so neither operand changes.
std::vector<Release> operator+(std::vector<Release> a, const std::vector<Release>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The files named at the start of the messages.
std::vector<std::string> files_named(const std::vector<std::string>& messages) {
    std::vector<std::string> files;
    // The sources are bare names such as 022.txt, so the first colon ends the file name.
    for (const std::string& message : messages) files.push_back(message.substr(0, message.find(':')));
    return files;
}

TEST(BuilderReaderView, NamesEachReleaseNoListShows) {
    // A release is warned about only if it is out of reach under both sort orders. For 19 + 1
    // releases of group 1, the two past the 18th are cut from the group's list, but R18 is the
    // 19th of game type 1 and R19 the first of type 2, so nothing is reported. An "Other" list of
    // 24 shows 23 releases and loses only the 24th.
    const struct {
        const char* what;
        std::vector<Release> releases;
        std::vector<std::string> warned, noted;
    } cases[] = {
        {"a full group list: 18 releases under the heading, every one shown", many(18, {1, 1}), {}, {}},
        // Group 1's list shows rows 3..20, releases 0..17; game type 1's list
        // shows 23 rows, releases 0..20: release 21 is shown by neither.
        {"cut from its group's list and its game type's list", many(22, {1, 1}), {"022.txt"}, {}},
        {"cut from its group's list, shown in its game type's", many(19, {1, 1}) + many(1, {1, 2}), {}, {}},
        {"an \"Other\" list of one release under both sorts", many(1, {0, 0}), {"001.txt"}, {}},
        {"\"Other\" lists of two releases under both sorts", many(2, {0, 0}), {"001.txt", "002.txt"}, {}},
        {"an \"Other\" list of three releases is offered", many(3, {0, 0}), {}, {}},
        {"alone in \"Other\" by group, in a named list by game type", many(1, {0, 4}), {}, {}},
        {"a group or type no table has counts as \"Other\"", many(2, {12, 18}), {"001.txt", "002.txt"}, {}},
        {"another platform's releases: in their own menu only, not in \"Other\"",
         many(2, {0, 0, 1}) + many(3, {0, 0}),
         {},
         {"001.txt", "002.txt"}},
        {"an \"Other\" list cut at 23 rows under both sorts", many(24, {0, 0}), {"024.txt"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> warnings, notes;
        check_release_reach(index_of(c.releases), warnings, notes);
        // Both lists are compared whole, so a report too many fails as well as one missing.
        EXPECT_EQ(files_named(warnings), c.warned);
        EXPECT_EQ(files_named(notes), c.noted);
    }
}

TEST(BuilderReaderView, TheWarningSaysWhyUnderEachSortOrder) {
    std::vector<std::string> warnings, notes;
    // Release n, counted from 0, stands at row n + 3, so R21 is at row 24, past both lists' last
    // rows, 20 and 23. R22 is alone in group 0 and game type 0, short of the three an "Other" list
    // needs.
    check_release_reach(index_of(many(22, {1, 1}) + many(1, {0, 0})), warnings, notes);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(
        warnings[0],
        "022.txt: \"R21\" (release 21) is in no list a reader can open: by Group, row 24 of the list "
        "\"Group 1\", which shows 20 rows; by Game Type, row 24 of the list \"Action/Arcade\", which shows 23 rows");
    EXPECT_EQ(warnings[1],
              "023.txt: \"R22\" (release 22) is in no list a reader can open: by Group, the \"Other\" list of 1 "
              "release is not offered (it needs 3); by Game Type, the \"Other\" list of 1 release is not offered "
              "(it needs 3)");
}

// Fonts whose every glyph inks its whole cell: the widest a text can draw.
std::vector<uint8_t> full_ink_fonts() { return std::vector<uint8_t>(8320, 1); }

TEST(BuilderReaderView, NamesEachFieldWhoseLineRunsPastTheEdge) {
    const std::vector<uint8_t> fonts = full_ink_fonts();
    const struct {
        const char* what;
        // A plain function pointer: the lambdas capture nothing and alter the single release of
        // the case.
        void (*fill)(ReleaseRecord& record);
        std::vector<std::string> sources;
    } cases[] = {
        {"nothing long", [](ReleaseRecord&) {}, {}},
        // 18 label cells, the date, "/" and the distributor: 51 cells end at
        // x = 316, 52 at x = 322.
        {"date and distributor in 51 cells",
         [](ReleaseRecord& r) {
             r.date.assign("07/31/93");
             // 18 label cells + 8 of date + 1 slash + 24 letters = 51.
             r.distributor.assign(std::string(24, 'D'));
         },
         {}},
        {"date and distributor in 52 cells",
         [](ReleaseRecord& r) {
             r.date.assign("07/31/93");
             // One letter more makes 52 cells, 3 pixels past x = 319.
             r.distributor.assign(std::string(25, 'D'));
         },
         {"date and distributor"}},
        // The name is in font 2, 7 pixels a cell, after the 10 cells of its label.
        {"a name of 34 characters", [](ReleaseRecord& r) { r.name.assign(std::string(34, 'N')); }, {}},
        {"a name of 35 characters", [](ReleaseRecord& r) { r.name.assign(std::string(35, 'N')); }, {"name"}},
        {"install note 2 after its 20 spaces",
         [](ReleaseRecord& r) { r.install_note_2.assign(std::string(29, 'I')); },
         {}},
        {"the cheats line, 11 label cells and 40 characters",
         [](ReleaseRecord& r) { r.cheats.assign(std::string(40, 'C')); },
         {}},
        {"a review line in font 2", [](ReleaseRecord& r) { r.review_line_count = 1; }, {"review line 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IssueReleases releases = index_of({{1, 1}});
        c.fill(releases.records[0]);
        // Review text is held in slots of ReviewLineSize bytes, zero-padded. The slot holds a line
        // too wide in each case, but it counts only where review_line_count is 1; elsewhere the
        // count stays 0 and no warning may come from it.
        std::string review(ReviewLineSize, '\0');
        const std::string font2_line = FONT_CODE("2") + std::string(45, 'W');
        review.replace(0, font2_line.size(), font2_line);
        releases.review_text.assign(review.begin(), review.end());
        std::vector<std::string> warnings;
        check_release_page_width(releases, fonts.data(), warnings);
        std::vector<std::string> sources;
        for (const std::string& warning : warnings) {
            const size_t start = warning.find(": ") + 2;
            sources.push_back(warning.substr(start, warning.find(':', start) - start));
        }
        EXPECT_EQ(sources, c.sources);
    }
}

// The screen's last column is x = 319: a line that inks it fits, a line
// that inks one column more does not. In fonts blank but for one column of
// the glyphs B and C of font 2, a review line's 45th cell in font 2 starts
// at x = 319: B there inks x = 319, C x = 320.
TEST(BuilderReaderView, ALineThatEndsOnTheLastColumnFits) {
    std::vector<uint8_t> fonts(2 * GlyphFontBytes, 0);
    // Font 2 follows font 1, and a glyph's bytes run pixel by pixel: + 0 is the leftmost pixel of
    // its first row, + 1 the one beside it.
    fonts[GlyphFontBytes + ('B' - FirstGlyphCharacter) * GlyphBytes + 0] = 1;
    fonts[GlyphFontBytes + ('C' - FirstGlyphCharacter) * GlyphBytes + 1] = 1;
    const struct {
        char last;
        int edge;
        bool warned;
    } cases[] = {
        {'B', 319, false},
        {'C', 320, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        IssueReleases releases = index_of({{1, 1}});
        releases.records[0].review_line_count = 1;
        // The 44 blank cells of 7 pixels take 308, so the 45th starts at PageTextLeft + 308 = 319.
        const std::string line = FONT_CODE("2") + std::string(44, 'A') + c.last;
        std::string review(ReviewLineSize, '\0');
        review.replace(0, line.size(), line);
        releases.review_text.assign(review.begin(), review.end());
        // Checked before the builder's own verdict, so that a wrong fixture is not mistaken for a
        // wrong check.
        ASSERT_EQ(text_right_edge(PageTextLeft, line, fonts.data()), c.edge) << "the fixture's own measure";
        std::vector<std::string> warnings;
        check_release_page_width(releases, fonts.data(), warnings);
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(warnings[0],
                      "001.txt: review line 1: its line of the release page draws to x = 320, past the "
                      "screen's right edge (x = 319): cut 1 character");
        }
    }
}

// The measure agrees with the drawing: the rightmost column draw_text inks.
TEST(BuilderReaderView, TheRightEdgeIsWhereDrawTextStops) {
    std::string error;
    // draw_text uses the global GlyphFontSet, so both fonts are loaded there, font 2 at byte 4160,
    // and glyph_fonts_changed follows once both are in.
    ASSERT_TRUE(read_glyph_font(ZIRUVAZI_SOURCE_DIR "/issue/fonts/GLYPH1.txt", 1, GlyphFontSet, error)) << error;
    ASSERT_TRUE(read_glyph_font(ZIRUVAZI_SOURCE_DIR "/issue/fonts/GLYPH2.txt", 2, GlyphFontSet + 4160, error)) << error;
    glyph_fonts_changed();
    set_video_mode(GraphicsMode);
    const char* const texts[] = {
        "",
        " ",
        "A",
        "Hello, World.",
        "a" FONT_CODE("2") "bc",
        COLOUR_CODE("4") FONT_CODE("2") "WIDE LETTERS",
        "ends in spaces   ",
        "{|}~ and \x80\xFF take cells",
        COLOUR_CODE("1") "Date/Dist.       :" COLOUR_CODE("4") "07/31/93/Harrow Point BBS",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::memset(frame_buffer(), 0, 64000);
        // The colour must not be 0, since the scan below takes every non-zero pixel as ink. It is
        // set again for each text so that the codes in one text cannot affect the next.
        current_text_colour = 4;
        draw_text(7, 20, text);
        // One left of the starting column 7: the edge of a text that inks nothing, such as "" or "
        // ".
        int drawn = 6;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (frame_buffer()[y * 320 + x] != 0) drawn = std::max(drawn, x);
        EXPECT_EQ(text_right_edge(7, text, GlyphFontSet), drawn);
    }
}

// The issue itself: no release out of reach, no line past the edge, and
// only its two releases of another platform noted.
TEST(BuilderReaderView, TheIssueHasNothingAReaderCouldNotReachOrSee) {
    IssueReleases releases;
    std::string error;
    ASSERT_TRUE(read_release_sources(ZIRUVAZI_SOURCE_DIR "/issue", releases, error)) << error;
    std::vector<uint8_t> fonts(8320);
    ASSERT_TRUE(read_glyph_font(ZIRUVAZI_SOURCE_DIR "/issue/fonts/GLYPH1.txt", 1, fonts.data(), error)) << error;
    ASSERT_TRUE(read_glyph_font(ZIRUVAZI_SOURCE_DIR "/issue/fonts/GLYPH2.txt", 2, fonts.data() + 4160, error)) << error;
    std::vector<std::string> warnings, notes;
    check_release_reach(releases, warnings, notes);
    // Both checks share the list of warnings, so the single comparison below covers reach and
    // width.
    check_release_page_width(releases, fonts.data(), warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{});
    ASSERT_EQ(notes.size(), 2u);
    for (const std::string& note : notes) EXPECT_NE(note.find("has platform 1"), std::string::npos) << note;
}

// --strict on a copy of the issue's sources with one distributor too long.
TEST(BuilderReaderView, StrictStopsTheToolBeforeItWritesAnything) {
    // The process number keeps test runs at the same time apart; what an earlier run left under
    // the name goes first.
    const fs::path root = fs::temp_directory_path() / ("ziruvazi-strict-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The sources without the screen shots, which only slow the build down.
    const fs::path issue = ZIRUVAZI_SOURCE_DIR "/issue";
    fs::create_directories(root / "issue");
    // The iterator gives a folder before its contents, so the target folder exists when a file is
    // copied.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(issue)) {
        const fs::path copy = root / "issue" / fs::relative(entry.path(), issue);
        if (entry.is_directory()) fs::create_directories(copy);
        else if (entry.path().parent_path().filename() != "shots" || entry.path().extension() != ".png")
            fs::copy_file(entry.path(), copy);
    }
    const fs::path release = root / "issue/releases/045.txt";
    std::ifstream in(release);
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    const size_t at = source.find("distributor: ");
    ASSERT_NE(at, std::string::npos);
    // 13 is the length of "distributor: ". The line then has 18 + 8 + 1 + 30 = 57 cells where 51
    // fit, hence the 6 characters to cut below.
    source.insert(at + 13, "Lighthouse of ");  // 30 characters
    // The unnamed stream closes at the semicolon, so the tool finds the whole text on disk.
    std::ofstream(release, std::ios::trunc) << source;

    const std::string tool = ZIRUVAZI_BINARY_DIR "/bin/ziruvazi-tool";
    // Runs the tool through the shell and returns its exit code and what it wrote to stderr. The
    // flags stand unquoted so that empty flags add no argument.
    auto run = [&](const char* flags, const fs::path& out) {
        const std::string command = "'" + tool + "' build-issue " + flags + " '" + (root / "issue").string() + "' '" +
                                    out.string() + "' 2>'" + (root / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream err(root / "stderr");
        std::stringstream messages;
        messages << err.rdbuf();
        // system returns a wait status; WEXITSTATUS takes the exit code out of it.
        return std::make_pair(WEXITSTATUS(status), messages.str());
    };
    // Without --strict the same sources only bring a warning: the tool exits with 0 and writes its
    // output.
    const auto [plain_status, plain_messages] = run("", root / "plain");
    EXPECT_EQ(plain_status, 0) << plain_messages;
    // The warning names the release's date line and how much to cut.
    EXPECT_NE(plain_messages.find("build-issue: warning: " + release.string() + ":7: date and distributor: "),
              std::string::npos)
        << plain_messages;
    EXPECT_NE(plain_messages.find(" (x = 319): cut 6 characters\n"), std::string::npos) << plain_messages;
    EXPECT_TRUE(fs::exists(root / "plain/issue_data.cpp"));

    // A second, unused output folder: a file found there could only come from the strict run.
    const auto [strict_status, strict_messages] = run("--strict", root / "strict");
    EXPECT_EQ(strict_status, 1) << strict_messages;
    EXPECT_NE(strict_messages.find("build-issue: warning: " + release.string()), std::string::npos);
    EXPECT_NE(strict_messages.find("build-issue: error: " + (root / "issue").string() +
                                   ": 1 warning, and --strict makes each an error"),
              std::string::npos)
        << strict_messages;
    EXPECT_FALSE(fs::exists(root / "strict/issue_data.cpp"));
    fs::remove_all(root);
}

}  // namespace
