// SPDX-License-Identifier: MIT
// The issue builder on fixture folders: the forms it writes and the faults
// it refuses, each named by its source file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "display/colour_codes.h"
#include "menus/menus.h"
#include "tools/lib/issue_builder.h"
#include "tools/lib/png.h"

namespace {

namespace fs = std::filesystem;

// The tests read this folder only to copy it; faults are put into the copies, so the issue's own
// sources stay as they are.
const fs::path IssueDir = ZIRUVAZI_SOURCE_DIR "/issue";

// A folder of a test's own, removed when the object goes out of scope, also when an ASSERT leaves
// the test early. It takes its name from the process and the running test, so it can be made only
// inside a test. A second one in the same test needs a suffix, as the constructor would otherwise
// clear the first.
struct TempFolder {
    fs::path root;
    explicit TempFolder(const std::string& suffix = "") {
        root = fs::temp_directory_path() / ("ziruvazi-builder-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + suffix);
        // What a crashed run left here would mix with the new sources.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~TempFolder() { fs::remove_all(root); }
    // Writes name under root, making its folders, and returns the full path, the form in which the
    // builder's messages begin.
    std::string write(const std::string& name, const std::string& text) const {
        fs::path path = root / name;
        fs::create_directories(path.parent_path());
        // Binary keeps CR LF and zero bytes as they are given; the unnamed stream is closed at the
        // end of the statement.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

// A copy of the issue's sources without the screen shots (notes kept).
fs::path copy_issue(const TempFolder& folder) {
    const fs::path copy = folder.root / "issue";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(IssueDir)) {
        // Copies go to the same relative path, since the builder finds each source by its place
        // and name.
        const fs::path relative = fs::relative(entry.path(), IssueDir);
        if (entry.is_directory()) {
            fs::create_directories(copy / relative);
        } else if (!(relative.begin()->string() == "shots" && entry.path().extension() == ".png")) {
            fs::create_directories((copy / relative).parent_path());
            fs::copy_file(entry.path(), copy / relative);
        }
    }
    return copy;
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Sets one pixel of a picture, and changes its size first if width or height differ. x and y must
// lie within the new size. It returns nothing because ASSERT needs a void function, and a failed
// one leaves this helper only, not the test.
void change_picture(const fs::path& path, int width, int height, int x, int y, uint8_t colour) {
    IndexedImage image;
    std::string error;
    ASSERT_TRUE(read_indexed_png(path.string(), image, error)) << error;
    if (width != image.width || height != image.height) {
        IndexedImage resized;
        resized.width = width;
        resized.height = height;
        resized.palette = image.palette;
        // A resized picture keeps the old palette and is one plain colour, that of the old top
        // left pixel, so its size is what the builder has to object to.
        resized.pixels.assign(static_cast<size_t>(width) * height, image.pixels[0]);
        image = resized;
    }
    image.pixels[static_cast<size_t>(y) * width + x] = colour;
    ASSERT_TRUE(write_indexed_png(path.string(), image, error)) << error;
}

std::vector<uint8_t> bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A block is a count in two bytes, low byte first, then the text with CR LF line ends. For A and B
// on two lines the text shown is A, CR, LF, B, four bytes, so the count is 6; the closing CR LF
// follows uncounted and the block has 8 bytes. An empty source still gives a count of 2.
TEST(BuilderArticles, CountIsTheShownLengthPlusTwo) {
    const struct {
        const char* source;
        // The length is passed because the count's zero byte would end a plain C string, and the
        // literals are split because \x00A would be read as one hex escape.
        std::string block;
    } cases[] = {
        {"A\nB\n", std::string("\x06\x00"
                               "A\r\nB\r\n",
                               8)},  // the closing CR LF is not counted
        {"A\nB", std::string("\x06\x00"
                             "A\r\nB",
                             6)},  // no final newline: the block ends at B
        {"A\r\nB\r\n", std::string("\x06\x00"
                                   "A\r\nB\r\n",
                                   8)},
        {"A\n\nB\n", std::string("\x08\x00"
                                 "A\r\n\r\nB\r\n",
                                 10)},
        {"{3}Hi{{\n", std::string("\x07\x00" COLOUR_CODE("3") "Hi{\r\n", 9)},
        {"", std::string("\x02\x00", 2)},
    };
    TempFolder folder;
    IssueReleases releases;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const std::string path = folder.write("articles/200.txt", c.source);
        std::vector<uint8_t> block;
        std::string error;
        ASSERT_TRUE(read_article_block(path, releases, block, error)) << error;
        EXPECT_EQ(block, bytes(c.block));
    }
}

// A release with just the fields a list line shows; the rest are zero. group_text matters for
// group 0, whose line shows it in place of the group's tag, as INDIE below.
ReleaseRecord release(const char* name, uint8_t group, const char* group_text = "") {
    ReleaseRecord record{};
    record.name.assign(name);
    record.group = group;
    record.group_text.assign(group_text);
    return record;
}

TEST(BuilderArticles, ReleaseListsComeFromTheIndex) {
    IssueReleases releases;
    releases.groups[0] = {"OTHER", "Other"};
    releases.groups[3] = {"NVS", "Novastar Software Cracking"};
    // The second name fills the 35 columns a name has, and Zed lies outside the range 1..3 the
    // article asks for, so it must not appear.
    releases.records = {release("Abbey of Salt", 3), release(std::string(35, 'W').c_str(), 3),
                        release("Lone Wolf Demo", 0, "INDIE"), release("Zed", 3)};
    TempFolder folder;
    const std::string path = folder.write("articles/201.txt", "{3}LIST{4}\n@@RELEASES 1 3\nend\n");
    std::vector<uint8_t> block;
    std::string error;
    ASSERT_TRUE(read_article_block(path, releases, block, error)) << error;
    // Leaves off the two bytes of the count and the closing CR LF.
    const std::string shown(block.begin() + 2, block.end() - 2);
    EXPECT_EQ(shown, COLOUR_CODE("3") "LIST" COLOUR_CODE(
                         "4") "\r\n"
                              " 1. Abbey of Salt                       NVS\r\n"
                              " 2. " +
                         std::string(35, 'W') +
                         " NVS\r\n"
                         " 3. Lone Wolf Demo                      INDIE\r\n"
                         "end");
    // A line is 2 digits, a point and a space, 35 columns of name, a space and the tag: 4 + 35 + 1
    // + 3 = 43.
    EXPECT_EQ(release_list_line(79, release(std::string(35, 'N').c_str(), 3), releases.groups).size(), 43u);

    // The index has four releases, counted from 1, and both ends of a range belong to it. So 0 and
    // 5 are out, and so are a range that runs backwards and one without exactly two numbers.
    const struct {
        const char* line;
        const char* message;
    } faults[] = {
        {"@@RELEASES 0 2", "not within the index's releases 1..4"},
        {"@@RELEASES 3 5", "not within the index's releases 1..4"},
        {"@@RELEASES 3 2", "not within"},
        {"@@RELEASES 1", "expected \"@@RELEASES FIRST LAST\""},
        {"@@RELEASES 1 2 3", "expected \"@@RELEASES FIRST LAST\""},
        {"@@RELEASES one two", "expected \"@@RELEASES FIRST LAST\""},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.line);
        const std::string bad = folder.write("articles/208.txt", std::string("x\n") + fault.line + "\n");
        EXPECT_FALSE(read_article_block(bad, releases, block, error));
        // rfind from position 0 tests whether the message starts with the text.
        EXPECT_EQ(error.rfind(bad + ":2: ", 0), 0u) << error;
        EXPECT_NE(error.find(fault.message), std::string::npos) << error;
    }
}

TEST(BuilderArticles, RefusesLinesThatDoNotFitAPageLine) {
    // Two limits apply: 50 characters on screen and 60 bytes. A code takes two bytes and no place,
    // so {1} and 50 letters are 52 bytes and fit, while six codes and 49 letters are 12 + 49 = 61
    // and do not.
    const struct {
        std::string line;
        bool fits;
    } cases[] = {
        {std::string(50, 'a'), true},
        {std::string(51, 'a'), false},
        {"{1}" + std::string(50, 'a'), true},                  // codes take no place on screen
        {"{1}{2}{3}{4}{5}{6}" + std::string(49, 'a'), false},  // but 61 bytes do not fit 60
        {"caf\xC3\xA9 {x}", false},
        {"snow \xE2\x98\x83", false},  // no such character in the PC set
    };
    TempFolder folder;
    IssueReleases releases;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string path = folder.write("articles/204.txt", "first\n" + c.line + "\n");
        std::vector<uint8_t> block;
        std::string error;
        EXPECT_EQ(read_article_block(path, releases, block, error), c.fits) << error;
        if (!c.fits) {
            EXPECT_EQ(error.rfind(path + ":2: ", 0), 0u) << error;
        }
    }
}

// A small tree: the releases, two articles, an advert, a shot and the
// rankings, with a menu two deep.
const std::string MenuLines =
    "1 | Submenu | reviews | Reviews\n"
    "1 | Submenu | 2 | Notes\n"
    "1 | Options | 1 | Options\n"
    "2 | Label | 0 | {3}Read these\n"
    "2 | Page | 200 | First  |  Caf\xC3\xA9 note\n"
    "2 | Submenu | 3 | More\n"
    "3 | Page | 201 | Second\n"
    "3 | Advert | 4 | Board\n"
    "3 | ScreenShot | 9 | A shot\n"
    "3 | RankingsByScore | 0 | Scores\n";

TEST(BuilderMenus, ItemsKeepTheirOrderKindValueAndTitle) {
    TempFolder folder;
    IssueMenus menus;
    std::string error;
    ASSERT_TRUE(read_menus_file(folder.write("menus.txt", "# menus\n" + MenuLines), menus, error)) << error;
    ASSERT_EQ(menus.items.size(), 10u);
    EXPECT_TRUE(menus.items[0].reviews);
    // The word reviews in place of a number is stored as value 7, with the flag beside it.
    EXPECT_EQ(menus.items[0].value, 7);
    EXPECT_EQ(menus.items[3].title, COLOUR_CODE("3") "Read these");
    EXPECT_EQ(menus.items[3].kind, MenuKind::Label);
    // A bar after the third belongs to the title, as do the double spaces around it; the accented
    // e becomes its byte in the PC set, 0x82.
    EXPECT_EQ(menus.items[4].title, "First  |  Caf\x82 note");
    EXPECT_EQ(menus.items[8].kind, MenuKind::ScreenShot);
    EXPECT_EQ(menus.items[8].value, 9);
    EXPECT_EQ(menus.items[8].line, 10u);
    // Articles 200 and 201 are there and the rest, left out of the braces, are not.
    const bool articles[ArticleCount] = {true, true};
    EXPECT_TRUE(check_menu_tree(menus, articles, "articles", error)) << error;
}

// Each fault is a line of menus.txt put in place of the good one that starts
// the same way (or added, where none does), named by its line.
TEST(BuilderMenus, RefusesAFaultNamingItsLine) {
    const struct {
        std::string replaced, line, message;
    } faults[] = {
        {"2 | Page | 200", "2 | Page | 209 | Ninth", ":5: a Page is an article, 200..208, not 209"},
        {"2 | Page | 200", "2 | Page | 202 | Gone", ":5: page 202 is not there: no articles/202.txt"},
        {"2 | Page | 200", "2 | Label | 0 | Only a line", "articles/200.txt: no menu item of"},
        {"3 | Advert", "3 | Advert | 3 | Board", ":8: a picture advert is number 1, 2 or 4, not 3"},
        {"3 | ScreenShot", "3 | ScreenShot | 0 | Shot", ":9: a ScreenShot is a shot number 1..255, not 0"},
        {"3 | ScreenShot", "3 | ScreenShot | 256 | Shot", ":9: the value \"256\" is not a number 0..255"},
        {"1 | Options", "1 | Options | 2 | Options", ":3: the Options item's value is 1, not 2"},
        {"3 | Rankings", "3 | RankingsByScore | 1 | Scores", ":10: this kind's value is 0, not 1"},
        {"3 | Rankings", "3 | Rankings | 0 | Scores", ":10: unknown kind \"Rankings\""},
        {"3 | Rankings", "3 | Notice | 0 | Scores", ":10: unknown kind \"Notice\""},
        {"3 | Rankings", "5 | Page | 201 | Scores",
         ":10: the menu \"5\" is not one of the fixed menus 1, 2, 3, 4 or 6"},
        {"3 | Rankings", "7 | Page | 201 | Scores", "is not one of the fixed menus"},
        {"3 | Rankings", "3 | Page | 201", ":10: expected \"menu | kind | value | title\", found 3 fields"},
        {"1 | Submenu | 2", "1 | Submenu | 8 | Notes",
         ":2: a Submenu leads to menu 1, 2, 3, 4 or 6 (or \"reviews\"), not 8"},
        {"1 | Submenu | 2", "1 | Submenu | 4 | Notes", ":2: menu 4 has no items"},
        {"2 | Submenu | 3", "2 | Submenu | 2 | Again", ":6: menu 2 leads back to itself"},
        {"2 | Submenu | 3", "2 | Page | 201 | Twice", ":7: no menu leads to menu 3"},
        {"1 | Submenu | reviews", "1 | Submenu | 2 | Notes", ":1: the main menu's first item is \"Submenu | reviews\""},
        {"1 | Options", "1 | Submenu | reviews | Again",
         ":3: \"reviews\" is the main menu's first item, and only that"},
        {"2 | Label", "2 | Label | 0 | " + std::string(41, 'x'),
         ":4: the title takes 41 bytes (codes included); a menu "
         "title holds at most 40: cut 1"},
        {"2 | Label", "2 | Label | 0 | {z}", ":4: unknown code {z}"},
        {"1 | Options", "1 | Options | 1 | {3}", ":3: a selectable item needs a title the reader can see"},
        {"", "6 | Label | 0 | Alone", ":11: no menu leads to menu 6"},
    };
    TempFolder folder;
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.line);
        std::string text;
        std::istringstream good(MenuLines);
        for (std::string line; std::getline(good, line);)
            text += (!fault.replaced.empty() && line.rfind(fault.replaced, 0) == 0 ? fault.line : line) + "\n";
        if (fault.replaced.empty()) text += fault.line + "\n";
        const std::string path = folder.write("menus.txt", text);
        IssueMenus menus;
        std::string error;
        const bool articles[ArticleCount] = {true, true};
        // Some faults show while the file is read and others only when the menus are followed, so
        // either step may refuse. The tree is checked only if the reading succeeded.
        EXPECT_FALSE(read_menus_file(path, menus, error) && check_menu_tree(menus, articles, "articles", error));
        EXPECT_NE(error.find(fault.message), std::string::npos) << error;
        // Messages that begin with a line number belong to menus.txt; when no item shows article
        // 200, the article is named instead.
        if (fault.message.rfind(":", 0) == 0) {
            EXPECT_EQ(error.rfind(path + ":", 0), 0u) << error;
        }
    }
}

TEST(BuilderMenus, AMenuDeeperThanTheStackIsRefused) {
    TempFolder folder;
    // 1 -> 2 -> 3 -> 4 -> 6 is four deep: within the five the stack holds.
    const std::string chain =
        "1 | Submenu | reviews | Reviews\n1 | Submenu | 2 | A\n2 | Submenu | 3 | B\n"
        "3 | Submenu | 4 | C\n4 | Submenu | 6 | D\n6 | Label | 0 | E\n";
    IssueMenus menus;
    std::string error;
    // No Page item stands in the chain, so it needs no article.
    const bool articles[ArticleCount] = {};
    ASSERT_TRUE(read_menus_file(folder.write("menus.txt", chain), menus, error)) << error;
    EXPECT_TRUE(check_menu_tree(menus, articles, "articles", error)) << error;
    std::string too_many;
    for (int i = 0; i < 24; ++i) too_many += "6 | Label | 0 | E\n";
    // Reading fills the same menus afresh: the message counts 25 items, not the earlier one as
    // well.
    ASSERT_TRUE(read_menus_file(folder.write("menus.txt", chain + too_many), menus, error)) << error;
    EXPECT_FALSE(check_menu_tree(menus, articles, "articles", error));
    EXPECT_NE(error.find(":29: menu 6 has 25 items; its panel shows at most 23"), std::string::npos) << error;
}

// A good issue.txt that keeps the rules the faults below break: with the codes taken out, closing1
// ends in the number, "#7", and closing2 reads exactly as the date.
const std::string IdentityLines =
    "number: 7\n"
    "date: May 1st, 1994\n"
    "title: A \"Quoted\" Title\n"
    "archive: ISS94-07.DAT\n"
    "closing1: {8}Ma{7}ga{F}zine {b1}Issue {7}#{F}7\n"
    "closing2: {8}M{7}ay {F}1st, 1994\n"
    "closing3: {5}T\xE2\x88\x99{D}{{x}\n";

TEST(BuilderIdentity, ClosingLinesTakeTheTextPagesCodes) {
    TempFolder folder;
    IssueIdentity identity;
    std::string error;
    ASSERT_TRUE(read_identity_file(folder.write("issue.txt", "# the issue\n" + IdentityLines), identity, error))
        << error;
    EXPECT_EQ(identity.number, 7);
    EXPECT_EQ(identity.date, "May 1st, 1994");
    EXPECT_EQ(identity.title, "A \"Quoted\" Title");
    EXPECT_EQ(identity.archive, "ISS94-07.DAT");
    // {8} and {F} set the foreground and {b1} the background; the letters between them pass
    // through.
    EXPECT_EQ(identity.closing_lines[0],
              FOREGROUND_CODE("8") "Ma" FOREGROUND_CODE("7") "ga" FOREGROUND_CODE("F") "zine " BACKGROUND_CODE(
                  "1") "Issue " FOREGROUND_CODE("7") "#" FOREGROUND_CODE("F") "7");
    // The code byte's own character (∙ is 0xF9) is written doubled.
    EXPECT_EQ(identity.closing_lines[2], FOREGROUND_CODE("5") "T\xF9\xF9" FOREGROUND_CODE("D") "{x}");
    // closing_line_text gives what the reader sees: the codes go and the doubled byte becomes one
    // again.
    EXPECT_EQ(closing_line_text(identity.closing_lines[2]), "T\xF9{x}");
}

// Each fault replaces one line of the good file and is named by its line.
TEST(BuilderIdentity, RefusesAFaultNamingItsLine) {
    const struct {
        const char* key;
        std::string line;
        std::string message;
    } faults[] = {
        {"number", "number: 0", ":2: \"number\" is \"0\"; it takes 1 to 99"},
        {"number", "number: 100", "it takes 1 to 99"},
        {"number", "number: six", "it takes 1 to 99"},
        {"date", "date: " + std::string(81, 'x'), ":3: \"date\" has 81 characters; it takes 1 to 80"},
        {"title", "title:", ":4: \"title\" has 0 bytes"},
        {"archive", "archive: kro94-07.dat", ":5: \"archive\" is \"kro94-07.dat\"; it takes a DOS file name"},
        {"archive", "archive: ISSUE-007.DAT", "takes a DOS file name"},
        {"archive", "archive: ../ISSUE.DAT", "takes a DOS file name"},
        {"closing3", "closing3: {G}x", ":8: unknown code {G}"},
        {"closing3", "closing3: {b8}x", "unknown code {b8}"},
        {"closing3", "closing3: {F}" + std::string(83, 'x'),
         ":8: \"closing3\" shows 83 characters; a row of the "
         "text screen holds 80: cut 3"},
        {"closing3",
         "closing3: x" +
             [] {
                 std::string codes;
                 // Each code is two bytes: 1 + 128 * 2 = 257, over the 255 allowed, though one
                 // character shows.
                 for (int i = 0; i < 128; ++i) codes += "{F}";
                 return codes;
             }(),
         ":8: \"closing3\" takes 257 bytes with its colour codes; at most 255"},
        {"closing2", "closing2: {8}M{7}ay 1st, 1993",
         ":7: the second closing line reads \"May 1st, 1993\", not the "
         "issue's date \"May 1st, 1994\""},
        {"closing1", "closing1: Magazine Issue #6",
         ":6: the first closing line ends in \"ine Issue #6\", not in the "
         "issue's number \"#7\""},
        {"closing1", "closing1: Magazine Issue #17", "not in the issue's number \"#7\""},
        {"title", "title: A\tB", ":4: control character 9"},
        {"title", "colour: 7", ":4: unknown key \"colour\""},
        {"title", "archive: ISS94-07.DAT", ":5: \"archive\" is given twice (first on line 4)"},
        {"title", "no colon here", ":4: expected \"key: value\""},
        {"title", "# no title", ": \"title\" is missing"},
    };
    TempFolder folder;
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.line);
        std::string text = "# the issue\n";
        std::istringstream good(IdentityLines);
        for (std::string line; std::getline(good, line);)
            text += (line.rfind(std::string(fault.key) + ":", 0) == 0 ? fault.line : line) + "\n";
        const std::string path = folder.write("issue.txt", text);
        IssueIdentity identity;
        std::string error;
        EXPECT_FALSE(read_identity_file(path, identity, error));
        EXPECT_EQ(error.rfind(path + ":", 0), 0u) << error;
        EXPECT_NE(error.find(fault.message), std::string::npos) << error;
    }
}

// The form is letters, two digits of the year, a dash and two digits of the number. The letters
// come from the earlier archive's name and the year from the date; an empty result means no name
// could be formed.
TEST(BuilderIdentity, ArchiveNameFollowsTheNumberAndTheYear) {
    EXPECT_EQ(archive_name_for("ABC93-06.DAT", 7, "September 2nd, 1993"), "ABC93-07.DAT");
    EXPECT_EQ(archive_name_for("ABC93-12.DAT", 13, "January 6th, 1994"), "ABC94-13.DAT");
    EXPECT_EQ(archive_name_for("ABC93-06.DAT", 7, "next month"), "ABC93-07.DAT");  // no year: the earlier one
    EXPECT_EQ(archive_name_for("SHOTS.DAT", 7, "May 1994"), "");                   // another form: the editor's
    // 100 does not fit the two digits.
    EXPECT_EQ(archive_name_for("ABC93-99.DAT", 100, "May 1994"), "");
}

TEST(BuilderStartup, GridsBecomeCellsAndAttributes) {
    TempFolder folder;
    // LOGO gives the characters, FORE and BACK a hex digit of colour for the cell at the same
    // place. A file may stop short: what it leaves out is a space, foreground 7 or background 0.
    folder.write("startup/LOGO.txt", "\xE2\x96\x88K\n\n  \xE2\x96\x91\n");
    folder.write("startup/FORE.txt", "Fc\n\n..8\n");
    folder.write("startup/BACK.txt", "1\n");
    std::vector<uint8_t> screen;
    std::string error;
    ASSERT_TRUE(read_startup_screen((folder.root / "startup").string(), screen, error)) << error;
    // A header of 6 bytes, then 80 * 25 cells of 2 bytes: 6 + 4000.
    ASSERT_EQ(screen.size(), 4006u);
    // Three numbers, low byte first: 80, 25 and 15 * 256 + 160 = 4000, the bytes of the cells.
    EXPECT_EQ(std::vector<uint8_t>(screen.begin(), screen.begin() + 6), (std::vector<uint8_t>{80, 0, 25, 0, 160, 15}));
    // The character comes first and its attribute after it. The last cell, row 24 column 79, is
    // number 1999 and takes bytes 4004 and 4005.
    auto cell = [&](int row, int column) {
        return std::pair<int, int>(screen[6 + (row * 80 + column) * 2], screen[7 + (row * 80 + column) * 2]);
    };
    // The background is the high four bits and the foreground the low four: back 1 and fore F make
    // 0x1F.
    EXPECT_EQ(cell(0, 0), std::make_pair(0xDB, 0x1F));
    EXPECT_EQ(cell(0, 1), std::make_pair(int('K'), 0x0C));
    // The two dots in FORE only hold the places before the 8.
    EXPECT_EQ(cell(2, 2), std::make_pair(0xB0, 0x08));
    EXPECT_EQ(cell(1, 5), std::make_pair(int(' '), 0x07));
    EXPECT_EQ(cell(24, 79), std::make_pair(int(' '), 0x07));

    // A background takes 0..7, so 8 is refused there although it is a foreground above.
    const struct {
        const char* file;
        std::string text;
        const char* message;
    } faults[] = {
        {"LOGO.txt", std::string(14, '\n'), "14 rows"},
        {"LOGO.txt", std::string(81, 'x') + "\n", "81 cells"},
        {"FORE.txt", "G\n", "is no colour"},
        {"BACK.txt", "8\n", "is no colour"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.file);
        // A folder per fault, with a suffix since folder is still in use. The fault is written
        // last because it replaces the good file of the same name.
        TempFolder bad("-fault");
        bad.write("startup/LOGO.txt", "K\n");
        bad.write("startup/FORE.txt", "F\n");
        const std::string path = bad.write(std::string("startup/") + fault.file, fault.text);
        EXPECT_FALSE(read_startup_screen((bad.root / "startup").string(), screen, error));
        EXPECT_EQ(error.rfind(path + ":", 0), 0u) << error;
        EXPECT_NE(error.find(fault.message), std::string::npos) << error;
    }
}

void write_shot(const fs::path& path, int width, int height) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    // Three colours whose values are multiples of 4, since the screen shows six bits of each.
    image.palette = {0, 0, 0, 252, 252, 252, 252, 0, 0};
    image.pixels.resize(static_cast<size_t>(width) * height);
    // Runs of seven pixels in colours 0, 1 and 2, so the shot is not one plain area: pixel 6 is
    // colour 0, pixel 7 colour 1 and pixel 21 colour 0 again.
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i / 7 % 3);
    std::string error;
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(write_indexed_png(path.string(), image, error)) << error;
}

TEST(BuilderShots, ArchiveHoldsTheShotsAtTheirOffsets) {
    TempFolder folder;
    const fs::path shots = folder.root / "shots";
    // Shot 2 is missing, which leaves a gap below the highest number.
    write_shot(shots / "01.png", 320, 200);
    write_shot(shots / "03.png", 320, 200);
    folder.write("shots/SHOTS.txt", "notes are left alone\n");
    auto content = std::make_unique<IssueContent>();
    std::string error;
    ASSERT_TRUE(build_shot_archive(shots.string(), *content, error)) << error;
    const std::vector<uint8_t>& archive = content->shot_archive;
    const uint32_t end = static_cast<uint32_t>(archive.size());
    EXPECT_EQ(content->shot_offsets[1], 0u);
    for (int shot : {1, 3}) {
        const uint32_t offset = content->shot_offsets[shot];
        // Keeps the read of six bytes below from running past the archive.
        ASSERT_LT(offset + 6, end);
        EXPECT_EQ(std::string(archive.begin() + offset, archive.begin() + offset + 6), "GIF87a") << shot;
    }
    EXPECT_GT(content->shot_offsets[3], 0u);
    // The table reaches the highest shot there is; a shot without a
    // picture below it points at the archive's end, where nothing is.
    EXPECT_EQ(content->shot_offsets.size(), 4u);
    EXPECT_EQ(content->shot_offsets[2], end);
    // The vector is indexed by shot number, and 0 is no shot.
    EXPECT_EQ(content->shot_present, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(content->messages.notes.empty());

    // A name has two digits, and three only from 100 on, so 7 and 001 are refused even though both
    // could be read as numbers in range.
    const struct {
        const char* name;
        int width, height;
        const char* message;
    } faults[] = {
        {"256.png", 320, 200, "a screen shot is named by its number, 01.png .. 255.png"},
        {"7.png", 320, 200, "a screen shot is named"},
        {"001.png", 320, 200, "a screen shot is named"},
        {"02.png", 320, 199, "it must be 320x200"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        TempFolder bad("-fault");
        write_shot(bad.root / "shots" / fault.name, fault.width, fault.height);
        EXPECT_FALSE(build_shot_archive((bad.root / "shots").string(), *content, error));
        EXPECT_EQ(error.rfind((bad.root / "shots" / fault.name).string() + ":", 0), 0u) << error;
        EXPECT_NE(error.find(fault.message), std::string::npos) << error;
    }
}

// Every shot shown by one release or menu item: a release's range, a menu's
// shot, a shot shown twice, missing or shown by none.
TEST(BuilderShots, EachShotIsShownByOneReleaseOrMenuItem) {
    TempFolder folder;
    auto content = std::make_unique<IssueContent>();
    content->source_dir = folder.root.string();
    // The messages give the line of first_shot, 2 in this file and 3 in the next, which has a
    // blank line. The records below are filled by hand with the same numbers.
    const std::string a = folder.write("releases/001.txt", "name: A\nfirst_shot: 1\nshot_count: 2\n");
    const std::string b = folder.write("releases/002.txt", "name: B\n\nfirst_shot: 4\nshot_count: 1\n");
    auto release_with = [](int first, int count) {
        ReleaseRecord record{};
        record.first_shot = static_cast<uint8_t>(first);
        record.shot_count = static_cast<uint8_t>(count);
        return record;
    };
    // Release A shows shots 1 and 2, the menu item shot 3 and release B shot 4: each of the four
    // in the archive is used once, so nothing is reported. files holds the source of the record at
    // the same place.
    content->releases.records = {release_with(1, 2), release_with(4, 1)};
    content->releases.files = {a, b};
    content->menus.path = (folder.root / "menus.txt").string();
    FixedMenuEntry shot_item;
    shot_item.kind = MenuKind::ScreenShot;
    shot_item.value = 3;
    shot_item.line = 9;
    content->menus.items = {shot_item};
    content->shot_present = {false, true, true, true, true};
    std::vector<std::string> warnings;
    std::string error;
    ASSERT_TRUE(check_shot_use(*content, warnings, error)) << error;
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    const std::string shots = folder.root.string() + "/shots/";
    // A shot shown twice is an error and fails the check; a shot that is not in the archive, or
    // that nothing shows, is only a warning. In the third case release B asks for shots 4 and 5
    // while the archive ends at 4.
    const struct {
        int first_b, count_b, menu_shot;
        std::vector<bool> present;
        std::string error, warning;
    } cases[] = {
        {2,
         1,
         3,
         {false, true, true, true, true},
         b + ":3: shot 2 is shown by " + a + ":2 already; each shot belongs to one release or menu item",
         ""},
        {4,
         1,
         1,
         {false, true, true, true, true},
         content->menus.path + ":9: shot 1 is shown by " + a + ":2 already",
         ""},
        {4, 2, 3, {false, true, true, true, true}, "", b + ":3: shot 5 is not in the archive (no " + shots + "05.png)"},
        {4, 1, 3, {false, true, true, false, true}, "", content->menus.path + ":9: shot 3 is not in the archive"},
        {4,
         1,
         3,
         {false, true, true, true, true, true},
         "",
         shots + "05.png: no release and no menu item shows this shot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error + c.warning);
        // Release A stays as it was; B, the menu item and the archive are set anew for each case.
        content->releases.records[1] = release_with(c.first_b, c.count_b);
        content->menus.items[0].value = static_cast<uint8_t>(c.menu_shot);
        content->shot_present = c.present;
        warnings.clear();
        error.clear();
        // A case with warnings alone must still succeed.
        EXPECT_EQ(check_shot_use(*content, warnings, error), c.error.empty());
        if (!c.error.empty()) {
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
        if (!c.warning.empty()) {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
        }
    }
}

// The whole builder on a copy of the issue: it writes its two outputs to
// OUT only, and a broken source stops it with a message naming the file.
TEST(BuilderIssue, BuildsTheIssueIntoTheOutputFolderOnly) {
    TempFolder folder;
    const fs::path source = copy_issue(folder);
    // The title holds what needs care in a C++ string literal: quotes, a backslash and a character
    // outside ASCII.
    std::ofstream(source / "menus.txt", std::ios::app) << "3 | Advert | 1 | Dr. \"Q\" \\ Caf\xC3\xA9\n";
    std::vector<fs::path> before;
    for (const auto& entry : fs::recursive_directory_iterator(source)) before.push_back(entry.path());
    const fs::path out = folder.root / "out";
    std::string error;
    BuildMessages messages;
    ASSERT_TRUE(build_issue(source.string(), out.string(), messages, error)) << error;
    EXPECT_EQ(messages.reader_warnings, std::vector<std::string>{});
    std::vector<fs::path> after;
    for (const auto& entry : fs::recursive_directory_iterator(source)) after.push_back(entry.path());
    // Compares the names in the source folder before and after, so a file added or removed there
    // shows.
    EXPECT_EQ(before, after);
    EXPECT_TRUE(fs::exists(out / "KRO93-06.DAT"));
    const std::string cpp = read_text(out / "issue_data.cpp");
    // Special characters are written in octal, which ends after three digits; a hex escape would
    // run on into a following character that is a hex digit.
    EXPECT_NE(cpp.find("{3, 3, 1, \"Dr. \\042Q\\042 \\134 Caf\\202\"}"), std::string::npos);
    // The copy has no screen shots, so the table of offsets holds the single entry 0 and its size
    // is 1.
    for (const char* symbol :
         {"const PackedResource ReleaseIndexData{", "const PackedResource AdvertPicture4{",
          "const uint8_t MenuBackdropPixels[64000]", "const uint8_t StartupScreen[4006]",
          "const uint8_t* find_article_block(uint8_t page_code)", "const uint32_t ShotOffsetTable[1] = {0};",
          "const uint16_t ShotTableSize = 1;", "const double IssueEarlierScore[12]",
          "const char* const ClosingLines[3] = {",
          "const int IssueNumber = ", "const char* const IssueTitle = ", "const char* const ShotArchiveFileName = "})
        EXPECT_NE(cpp.find(symbol), std::string::npos) << symbol;
    const std::string cmake = read_text(out / "issue.cmake");
    EXPECT_NE(cmake.find("set(ZIRUVAZI_ISSUE_ARCHIVE \"KRO93-06.DAT\")"), std::string::npos) << cmake;
}

// The file without its line that starts with `key`.
void drop_line(const fs::path& path, const std::string& key) {
    std::ifstream in(path);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) != 0) kept += line + "\n";
    // Opening the same file for writing empties it, so the reading must be over and the stream
    // closed.
    in.close();
    std::ofstream(path) << kept;
}

// Every text the builder reads refuses a control character, naming the file,
// the line and the column: a NUL in an article as in a release, an escape
// in a name, a tab in a font, a carriage return that ends no line.
TEST(BuilderIssue, RefusesAControlCharacterInEveryTextItReads) {
    const struct {
        const char* file;
        size_t line;  // from 1; the character goes at its start
        const char* character;
    } cases[] = {
        {"articles/200.txt", 3, "\0"},    {"releases/001.txt", 2, "\0"}, {"groups.txt", 2, "\x1B"},
        {"menus.txt", 2, "\x1B"},         {"ticker.txt", 1, "\x7F"},     {"issue.txt", 2, "\t"},
        {"startup/LOGO.txt", 2, "\x07"},  {"fonts/GLYPH1.txt", 2, "\t"}, {"fonts/BITMAP.txt", 2, "\r"},
        {"palettes/MAIN.pal", 2, "\x0C"},
    };
    for (const auto& c : cases) {
        // The first byte is taken by itself because "\0" has length 0 as a C string and would
        // insert nothing.
        const unsigned char byte = static_cast<unsigned char>(c.character[0]);
        SCOPED_TRACE(std::string(c.file) + " byte " + std::to_string(byte));
        TempFolder folder;
        const fs::path file = copy_issue(folder) / c.file;
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        size_t at = 0;
        for (size_t line = 1; line < c.line; ++line) at = text.find('\n', at) + 1;
        // At the start of the line, hence column 1 in the message, which is compared whole.
        text.insert(at, 1, static_cast<char>(byte));
        std::ofstream(file, std::ios::binary) << text;
        std::string error;
        BuildMessages messages;
        EXPECT_FALSE(build_issue((folder.root / "issue").string(), (folder.root / "out").string(), messages, error));
        EXPECT_EQ(error, file.string() + ":" + std::to_string(c.line) + ": control character " + std::to_string(byte) +
                             " at column 1");
    }
}

TEST(BuilderIssue, RefusesABrokenSourceNamingIt) {
    // breaks gets the path of file within a fresh copy of the issue and does the damage. The
    // message must begin with that path, even where another file was changed: losing its menu line
    // is reported under articles/205.txt, and removing article 206 under menus.txt.
    struct Fault {
        const char* file;
        void (*breaks)(const fs::path& file);
        const char* message;
    };
    const Fault faults[] = {
        {"pictures/MENUBACK.png", [](const fs::path& p) { change_picture(p, 320, 200, 5, 7, 131); },
         "pixel (5, 7) uses colour 131; this picture may use only colours 0 and 132..255"},
        {"pictures/PAGEBACK.png", [](const fs::path& p) { change_picture(p, 320, 200, 0, 0, 101); },
         "may use only colours 50..100"},
        {"pictures/SCROLLER.png", [](const fs::path& p) { change_picture(p, 219, 8, 218, 7, 113); },
         "may use only colours 0 and 101..112"},
        {"pictures/SCROLLER.png", [](const fs::path& p) { change_picture(p, 220, 8, 0, 0, 0); },
         "the picture is 220x8, it must be 219x8"},
        {"pictures/ADVERT2.png", [](const fs::path& p) { change_picture(p, 320, 200, 0, 0, 0); },
         "the picture is 320x200, it must be 320x199"},
        {"pictures/TITLE.png", [](const fs::path& p) { change_picture(p, 320, 199, 0, 0, 0); }, "it must be 320x200"},
        {"pictures/ADVERT1.png", [](const fs::path& p) { fs::remove(p); }, "cannot open"},
        {"pictures/ADVERT4.png",
         [](const fs::path& p) {
             IndexedImage image;
             std::string error;
             ASSERT_TRUE(read_indexed_png(p.string(), image, error)) << error;
             // The palette is cut to 16 entries and the pixels are brought into 0..15 first, so
             // that the one pixel set to 16, at x = 2, y = 3, is the only fault.
             image.palette.resize(16 * 3);
             for (uint8_t& pixel : image.pixels) pixel &= 15;
             image.pixels[320 * 3 + 2] = 16;
             ASSERT_TRUE(write_indexed_png(p.string(), image, error)) << error;
         },
         "pixel (2, 3) uses colour 16, but the palette has only 16 entries"},
        {"ticker.txt", [](const fs::path& p) { fs::remove(p); }, "missing"},
        // Mistakes that once went through: a name given twice, a palette
        // value whose low bits the screen drops, a tag wider than its column.
        {"releases/002.txt",
         [](const fs::path& p) {
             std::string text = read_text(p);
             // The first line is the name; release 002 now has that of another release.
             text.replace(0, text.find('\n'), "name: Abbey of Salt");
             std::ofstream(p, std::ios::binary) << text;
         },
         ":1: the name 'Abbey of Salt' is the name of "},
        {"pictures/TITLE.png",
         [](const fs::path& p) {
             IndexedImage image;
             std::string error;
             ASSERT_TRUE(read_indexed_png(p.string(), image, error)) << error;
             // Entry 5, green. Of 129 the six bits shown are those of 128, so the builder asks for
             // 128 or 132.
             image.palette[5 * 3 + 1] = 129;
             ASSERT_TRUE(write_indexed_png(p.string(), image, error)) << error;
         },
         ": palette entry 5 has green 129, not a multiple of 4: the screen shows 6 bits of it (store 128 or 132"},
        {"groups.txt",
         [](const fs::path& p) {
             std::string text = read_text(p);
             // 9 is the length of the text found; the new tag has 11 letters, one over the limit
             // of 10.
             text.replace(text.find("1 | LTH |"), 9, "1 | LANTHANUMCR |");
             std::ofstream(p, std::ios::binary) << text;
         },
         "the tag 'LANTHANUMCR' has 11 characters; the release lists show at most 10: cut 1"},
        {"issue.txt", [](const fs::path& p) { fs::remove(p); }, "missing"},
        {"issue.txt", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "number: 7\n"; }, "given twice"},
        {"ticker.txt", [](const fs::path& p) { std::ofstream(p) << std::string(256, 'x') << "\n"; },
         "it takes 1 to 255"},
        {"menus.txt", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "2 | Page | 209 | X\n"; },
         "a Page is an article, 200..208, not 209"},
        {"articles/209.txt", [](const fs::path& p) { std::ofstream(p) << "A tenth article\n"; },
         "an article is named by its page code, 200.txt .. 208.txt"},
        {"articles/205.txt",
         [](const fs::path& p) { drop_line(p.parent_path().parent_path() / "menus.txt", "4 | Page | 205"); },
         "no menu item of"},
        {"startup/LOGO.txt", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "x\nx\n"; }, "rows"},
        {"articles/203.txt", [](const fs::path& p) { std::ofstream(p, std::ios::app) << std::string(51, 'x') << "\n"; },
         "at most 50"},
        {"menus.txt", [](const fs::path& p) { fs::remove(p.parent_path() / "articles/206.txt"); },
         "page 206 is not there: no "},
        {"releases/001.txt", [](const fs::path& p) { std::ofstream(p, std::ios::app) << std::string(51, 'x') << "\n"; },
         ""},
        // Whatever stands under a source's name: a loop of links, a folder.
        {"articles/204.txt",
         [](const fs::path& p) {
             fs::remove(p);
             // The link names itself, so opening it goes round until the system gives up; the name
             // still stands in the folder.
             fs::create_symlink(p.filename(), p);
         },
         "a loop of symbolic links"},
        {"startup/LOGO.txt",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_symlink(p.filename(), p);
         },
         "a loop of symbolic links"},
        {"releases/002.txt",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_symlink(p.filename(), p);
         },
         "a loop of symbolic links"},
        {"articles/205.txt",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         "a folder, not a text file"},
        {"releases/003.txt",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         "a folder, not a text file"},
        // Text that is not UTF-8: a lead byte without its continuation, an
        // overlong form, a byte that starts nothing.
        {"articles/203.txt", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "Caf\xC3)\n"; },
         "not UTF-8 (byte 0xC3 at column 4)"},
        {"menus.txt", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "# \xC0\xAF\n"; },
         "not UTF-8 (byte 0xC0"},
        {"ticker.txt", [](const fs::path& p) { std::ofstream(p) << "\xFF\n"; }, ":1: not UTF-8 (byte 0xFF"},
        {"articles/203.txt", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "smile \xF0\x9F\x98\x80\n"; },
         "character U+1F600"},
        // A release must say where it is listed and how it scores.
        {"releases/001.txt", [](const fs::path& p) { drop_line(p, "group:"); }, ": no 'group:' line"},
        {"releases/001.txt", [](const fs::path& p) { drop_line(p, "sound_score:"); }, ": no 'sound_score:' line"},
        {"releases/001.txt", [](const fs::path& p) { drop_line(p, "playability:"); }, ": no 'playability:' line"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(std::string(fault.file) + ": " + fault.message);
        // A new copy for each fault, so that a message can come from that fault alone.
        TempFolder folder;
        const fs::path source = copy_issue(folder);
        const fs::path file = source / fault.file;
        fault.breaks(file);
        std::string error;
        BuildMessages messages;
        EXPECT_FALSE(build_issue(source.string(), (folder.root / "out").string(), messages, error));
        EXPECT_EQ(error.rfind(file.string() + ":", 0), 0u) << error;
        EXPECT_NE(error.find(fault.message), std::string::npos) << error;
    }
}

}  // namespace
