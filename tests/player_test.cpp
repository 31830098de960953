// SPDX-License-Identifier: MIT
// The headless player as a program: whole runs in a temporary folder, the
// screens it writes and the exit status it passes on.
#include "tests/skip_outside_ci.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "resources/resources.h"
#include "shell_fixture.h"
#include "tools/lib/png.h"
#include "tests/built_issue.h"
#include "tests/issue_menus.h"

namespace {

using shell_test::provide_working_files;
using shell_test::TempFolder;

// A status of -1 stands for a run that never started or did not exit normally, so it matches no
// exit code a test expects. The output is kept even when the status is bad, because the tests
// print it as the failure message.
struct Played {
    int status = -1;
    std::string out;
};

// The arguments are pasted unquoted into a shell command. A caller must therefore put its own
// quotes round a script with spaces, and can also pass a redirection such as "< file" to feed
// standard input.
Played play(const std::string& arguments) {
    std::string command = std::string(ZIRUVAZI_BINARY_DIR "/bin/ziruvazi-play ") + arguments + " 2>&1";
    Played played;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return played;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) played.out.append(buffer, n);
    // The pipe has been read to its end by now, so the player cannot be stuck on a full pipe while
    // pclose waits for it.
    int status = pclose(pipe);
    // pclose gives a wait status, not an exit code: on Linux an exit with 2 comes back as 512, and
    // WEXITSTATUS turns it into 2 again. The macro means something only after WIFEXITED holds.
    played.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return played;
}

// A file that is missing gives an empty vector instead of an error, so callers check the size
// before they index. A newline at the very end adds no empty last line.
std::vector<std::string> lines_of(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The unpacking of the working files is its own part of the program; until
// it writes them, a run in an empty folder cannot end normally.
bool working_files_are_written() {
    TempFolder folder;
    // The unpacking runs inside the test process here, not in the player, so the shared headless
    // state has to be cleared of what an earlier test left.
    headless::reset();
    try {
        write_issue_files();
    } catch (const headless::ProcessEnded&) {
        // The failure is recorded and the function still returns; the caller then skips, but
        // googletest counts a test with a recorded failure as failed, not skipped.
        ADD_FAILURE() << "unpacking the working files ended the run";
        return false;
    }
    return folder.has("ZIRUVAZI.IDX") && folder.has("ZIRUVAZI.TXT");
}

TEST(Player, AFullRunInAnEmptyFolder) {
    if (!working_files_are_written()) SKIP_OUTSIDE_CI() << "the working files are not unpacked yet";
    TempFolder folder;
    std::string dir = folder.path.string();
    Played played = play("--dir " + dir + " --text-screens " + dir + "/screens \"Enter Esc\"");
    EXPECT_EQ(played.status, 0) << played.out;
    EXPECT_EQ(played.out, closing_screen_text());
    std::vector<std::string> report = lines_of(folder.path / "screens" / "01.txt");
    ASSERT_GE(report.size(), 17u);
    EXPECT_EQ(report[13], "80486 CPU Detected (32 Bit Code Enabled)");
    // The folder has no archive, but the player finds the one beside it,
    // as the window does.
    EXPECT_EQ(report[14], "Screen Shots Are On");
    EXPECT_EQ(report[15], "");
    EXPECT_EQ(report[16], "Initializing . . .");
    EXPECT_EQ(lines_of(folder.path / "screens" / "02.txt"), closing_screen_lines());
    EXPECT_FALSE(std::filesystem::exists(folder.path / "screens" / "03.txt"));
    EXPECT_FALSE(folder.has("ZIRUVAZI.IDX"));
    EXPECT_FALSE(folder.has("ZIRUVAZI.TXT"));
}

TEST(Player, AReadOnlyArchiveTurnsScreenShotsOn) {
    TempFolder folder;
    provide_working_files();
    { std::ofstream(ShotArchiveFileName) << "GIF87a"; }
    chmod(ShotArchiveFileName, 0444);
    std::string dir = folder.path.string();
    Played played = play("--dir " + dir + " --text-screens " + dir + " \"Enter Esc\"");
    EXPECT_EQ(played.status, 0) << played.out;
    std::vector<std::string> report = lines_of(folder.path / "01.txt");
    ASSERT_GE(report.size(), 15u);
    EXPECT_EQ(report[14], "Screen Shots Are On");
    EXPECT_TRUE(folder.has(ShotArchiveFileName));
}

TEST(Player, BreakInTheMenuEndsInTheErrorScreen) {
    TempFolder folder;
    provide_working_files();
    Played played = play("--dir " + folder.path.string() + " \"Enter break\"");
    // The error screen is part of what the program shows, so the player still reports success;
    // only the output tells this ending from a normal one.
    EXPECT_EQ(played.status, 0);
    EXPECT_NE(played.out.find("\n  Runtime Error : 255 [Unknown Error code] at 0:0\n"), std::string::npos)
        << played.out;
}

TEST(Player, ShotsAreWrittenAsTheScreenStands) {
    TempFolder folder;
    provide_working_files();
    std::string dir = folder.path.string();
    Played played = play("--dir " + dir + " --shots " + dir + "/shots \"shot:title Enter shot:menu page:page Esc\"");
    EXPECT_EQ(played.status, 0) << played.out;
    for (const char* name : {"title.png", "menu.png"}) {
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        std::string error;
        ASSERT_TRUE(read_rgb_png((folder.path / "shots" / name).string(), width, height, rgb, error)) << error;
        EXPECT_EQ(width, 320) << name << ": one pixel per FrameBuffer pixel";
        EXPECT_EQ(height, 200) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path / "shots" / "page.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "shots" / "title.txt")) << "text only for text screens";
}

TEST(Player, BadArgumentsAreRefused) {
    struct Case {
        const char* arguments;
        int status;
        const char* says;
    };
    // The numbers sit at the edges: 86400001 is one past the limit, 4294967296 is 2^32 and would
    // wrap to 0 in 32 bits, and the twenty nines do not fit 64 bits. Columns run from 0 to 319, so
    // 320 is the first one outside.
    const Case cases[] = {
        {"", 2, "usage"},
        {"\"Enter Bogus\"", 2, "unknown script token: Bogus"},
        {"--dir /nonexistent/folder Esc", 2, "cannot enter"},
        {"--shots", 2, "usage"},
        {"--script-file", 2, "usage"},
        {"--script-file /nonexistent/script.txt", 2, "cannot read /nonexistent/script.txt"},
        {"--script-file - Esc", 2, "usage"},
        // A wait is 0 to one day of virtual time, and a number that fits.
        {"\"Space wait:86400001 Esc\"", 2, "not a wait of 0 to 86400000 ms (one day): wait:86400001"},
        {"wait:4294967296", 2, "one day"},
        {"wait:99999999999999999999", 2, "one day"},
        {"wait:-1", 2, "one day"},
        // A press lies on the 320x200 page.
        {"click:320,0", 2, "unknown script token: click:320,0"},
        {"click:5", 2, "unknown script token: click:5"},
        {"click:,5", 2, "unknown script token: click:,5"},
    };
    for (const Case& c : cases) {
        Played played = play(c.arguments);
        EXPECT_EQ(played.status, c.status) << c.arguments;
        EXPECT_NE(played.out.find(c.says), std::string::npos) << c.arguments << ": " << played.out;
    }
}

// A shot's pixels below the scroller's strip (rows 1 to 8), which moves
// with the time a press takes.
std::vector<uint8_t> below_the_scroller(const std::filesystem::path& path) {
    constexpr int FirstRow = 10;
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    std::string error;
    if (!read_rgb_png(path.string(), width, height, rgb, error) || height <= FirstRow) return {};
    // Three bytes a pixel: at 320x200 the first 10 * 320 * 3 = 9600 bytes are dropped and 182400
    // remain. The height check above keeps this offset inside the data.
    return std::vector<uint8_t>(rgb.begin() + FirstRow * width * 3, rgb.end());
}

// A press in the middle of the item's region on the menu the keys lead to,
// as the program lays that menu out.
HotRegion pressed_region;
std::string click_on(const std::string& keys, uint8_t item) {
    TempFolder folder;
    provide_working_files();
    static uint8_t wanted;
    wanted = item;
    pressed_region = HotRegion{};
    shell_test::run_magazine(keys + "shot:regions", [](std::string_view, std::string_view) {
        for (uint8_t r = 1; r <= hot_region_count; ++r)
            if (HotRegionList[r].item == wanted) pressed_region = HotRegionList[r];
    });
    EXPECT_NE(pressed_region.item, 0) << keys << ": no region for item " << int(item);
    return "click:" + std::to_string((pressed_region.x1 + pressed_region.x2) / 2) + "," +
           std::to_string((pressed_region.y1 + pressed_region.y2) / 2) + " ";
}

// With --mouse a press on a menu item chooses it and a press on a drawn
// button is its key; a press elsewhere, or any press without --mouse, does
// nothing. Each script must leave the screen (and the end) its keys leave.
TEST(Player, WithTheMouseAPressDoesWhatItsKeyDoes) {
    build_menu_tree();
    const MenuWay article = first_way_to(MenuKind::Page);
    ASSERT_NE(article.item, 0) << "a submenu of the main menu opens an article";
    // The keys first: a run releases the menus it was given.
    const std::string to_submenu = downs_to(MenuNumber::Main, article.item) + "Enter ";
    const std::string to_article = "Enter " + article.keys();
    const std::string on_submenu = click_on("Enter ", article.item);
    const std::string on_article = click_on("Enter " + to_submenu, article.sub_item);
    struct Case {
        std::string options, pressed, typed;
    };
    const Case cases[] = {
        {"--mouse", "Enter " + on_submenu + "shot:s", "Enter " + to_submenu + "shot:s"},
        {"--mouse", "Enter " + on_submenu + "wait:50 " + on_article + "shot:s", to_article + "shot:s"},
        {"--mouse", to_article + "click:120,195 shot:s", to_article + "PgDn shot:s"},
        {"--mouse", to_article + "click:20,195 shot:s", to_article + "Esc shot:s"},
        {"--mouse", "Enter click:60,195 shot:s", "Enter B shot:s"},  // the background button
        {"--mouse", "Enter click:20,195", "Enter Esc"},              // Quit ends the run
        {"--mouse", "Enter click:300,10 shot:s", "Enter shot:s"},    // on no region
        {"", "Enter " + on_submenu + "shot:s", "Enter shot:s"},      // the pointer off
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> shots[2];
        std::string ends[2];
        int statuses[2];
        for (int i = 0; i < 2; ++i) {
            TempFolder folder;
            provide_working_files();
            const std::string dir = folder.path.string();
            Played played = play(c.options + " --dir " + dir + " --shots " + dir + "/shots \"" +
                                 (i == 0 ? c.pressed : c.typed) + "\"");
            statuses[i] = played.status;
            ends[i] = played.out;
            shots[i] = below_the_scroller(folder.path / "shots" / "s.png");
        }
        EXPECT_EQ(statuses[0], statuses[1]) << c.pressed;
        EXPECT_EQ(ends[0], ends[1]) << c.pressed;
        EXPECT_TRUE(shots[0] == shots[1]) << c.pressed << ": not the screen of " << c.typed;
        if (std::string_view(c.typed).ends_with("shot:s")) {
            EXPECT_FALSE(shots[1].empty()) << c.typed;
        }
    }
}

TEST(Player, ShotNamesStayInTheShotsFolder) {
    TempFolder folder;
    provide_working_files();
    std::string dir = folder.path.string();
    // The folder must exist beforehand, or a path through shots/.. could fail to open for that
    // reason alone and the test would prove nothing.
    std::filesystem::create_directory(folder.path / "shots");
    Played played = play("--dir " + dir + " --shots " + dir + "/shots \"shot:../escaped Enter Esc\"");
    EXPECT_EQ(played.status, 3) << played.out;
    EXPECT_NE(played.out.find("not a plain file name"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "escaped.png"));
}

// A script longer than a command line can carry (128 KiB) comes from a
// file or from standard input, and plays as the same script would.
TEST(Player, AScriptOfAnyLengthComesFromAFile) {
    if (!working_files_are_written()) SKIP_OUTSIDE_CI() << "the working files are not unpacked yet";
    TempFolder folder;
    provide_working_files();
    std::string script = "Space";
    for (int i = 0; i < 30000; ++i) script += " wait:1";
    script += " B B B shot:menu Esc";
    ASSERT_GT(script.size(), 128u * 1024);
    std::ofstream(folder.path / "script.txt") << script;
    const std::string dir = folder.path.string();
    for (const std::string& from :
         {"--script-file " + dir + "/script.txt", "--script-file - < " + dir + "/script.txt"}) {
        std::filesystem::remove(folder.path / "menu.png");
        Played played = play("--dir " + dir + " --shots " + dir + " " + from);
        EXPECT_EQ(played.status, 0) << from << ": " << played.out;
        EXPECT_EQ(played.out, closing_screen_text()) << from;
        EXPECT_TRUE(std::filesystem::exists(folder.path / "menu.png")) << from;
    }
}

}  // namespace
