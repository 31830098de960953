// SPDX-License-Identifier: MIT
// The archive export: `ziruvazi-tool export DIR` run once into a scratch
// folder, its files checked against the magazine's own pages, Extract files
// and screens, and its index page against the files it wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/display.h"
#include "menus/menus.h"
#include "pages/pages.h"
#include "platform/headless/headless.h"
#include "platform/common/screen_render.h"
#include "platform/platform.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "shell/files.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "shots/shots.h"
#include "codecs/cp437.h"
#include "tools/lib/indexed_from_rgb.h"
#include "tools/lib/png.h"
#include "tests/built_issue.h"

namespace {

namespace fs = std::filesystem;

// Runs the export tool through the shell and compares what it wrote with what the same program
// code, run in-process on the headless platform, extracts and draws. The Export suite shares one
// ToolRun, either made in a scratch folder or read back from the folder that
// ExportRun.ForTheExportChecks fills, so with a shared run that test has to come first. SetUp then
// gives every test its own working folder and program state, and the checks that need the
// reachable pages and menus gather them with walk. The shared output under root_/out is read and
// not changed; the refusal test starts the tool again in a scratch folder of its own.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A separator at the end closes the last part and adds no empty one: "a\n\nb\n" split at "\n"
// gives "a", "" and "b", and an empty text gives no parts. The separator must not be empty,
// because the search would then find it at `start` again and the loop would not move on.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return parts;
}

// One pass over the input, so the ampersands it puts out are not escaped a second time. Bytes
// above 127 are copied as they are, which keeps UTF-8 sequences whole.
std::string html_escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else if (c == '\'') out += "&#39;";
        else out += c;
    }
    return out;
}

struct ToolRun {
    // -1 lies outside the range of exit codes, so it can stand for a tool that did not exit
    // normally and for a shared run that could not be read.
    int status = -1;
    std::string out, err;
};

// mkdtemp writes the chosen name over the six X's in place, which is why the pattern is a writable
// string. The folder exists on return and the caller removes it; an empty path means it could not
// be made.
fs::path make_scratch(const char* what) {
    std::string pattern = std::string("/tmp/ziruvazi-") + what + "-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The tool run in `folder` with TMPDIR set to `temporary`.
ToolRun run_export(const fs::path& folder, const fs::path& temporary, const std::string& target) {
    // The log folder sits beside the temporary folder, not in it, because the checks expect that
    // folder to be empty after the run.
    const fs::path log = temporary.parent_path() / "log";
    // The shell changes to `folder` first, so a relative target counts from there: "../out" run in
    // root/cwd ends up as root/out. The quotes allow spaces in the paths, but none of the paths
    // may hold a single quote.
    const std::string command = "cd '" + folder.string() + "' && TMPDIR='" + temporary.string() + "' '" +
                                ZIRUVAZI_BINARY_DIR "/bin/ziruvazi-tool' export '" + target + "' >'" +
                                (log / "out").string() + "' 2>'" + (log / "err").string() + "'";
    // The shell opens both log files before it starts the tool, so without this folder the command
    // would fail and the tool would not run.
    fs::create_directories(log);
    ToolRun run;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, which holds an exit code only after a normal exit;
    // anything else becomes -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = read_file(log / "out");
    run.err = read_file(log / "err");
    return run;
}

// What the reader can reach: the page codes and the menus, for both sort types.
struct Reach {
    std::set<int> pages;
    std::set<std::string> menu_files;
};

// Goes depth first through the live menu tables, so the menus must already have been rebuilt for
// `sort_type`, which here only picks the file name. Menus below 9 have one name for both sort
// types; from 9 on each sort type has its own, such as menu-09-by-group.png. Since both results
// are sets, meeting a menu or page twice does no harm.
void walk(uint8_t menu, SortType sort_type, int depth, Reach& reach) {
    char name[48];
    std::snprintf(name, sizeof name, "menu-%02u%s.png", menu,
                  menu < 9                            ? ""
                  : sort_type == SortType::ByGameType ? "-by-type"
                                                      : "-by-group");
    reach.menu_files.insert(name);
    // Menu items are numbered from 1 up to and including the count.
    for (uint8_t i = 1; i <= MenuTable[menu].count; ++i) {
        const MenuItem& item = menu_item(menu, i);
        // A walk begun at depth 0 still records a menu at depth 5 but goes no deeper, so it ends
        // even if submenus lead back to each other.
        if (item.kind == MenuKind::Submenu && depth < 5) walk(item.value, sort_type, depth + 1, reach);
        if (item.kind == MenuKind::Page) reach.pages.insert(item.value);
        // For the two rankings kinds the item's value is not used; the pages are taken as 160 and
        // 161, which become page-160 and page-161.
        if (item.kind == MenuKind::RankingsBySize) reach.pages.insert(160);
        if (item.kind == MenuKind::RankingsByScore) reach.pages.insert(161);
    }
}

// The common stem of a page's text, its screens and its link in the index. Codes are padded to
// three digits, so 7 gives page-007.
std::string page_name(int code) {
    char name[32];
    std::snprintf(name, sizeof name, "page-%03d", code);
    return name;
}

// ADD_FAILURE records the failure without returning, which a function with a return value needs,
// as the fatal assertions work only in void ones. The caller goes on with whatever pixels were
// read.
std::vector<uint8_t> read_png(const fs::path& path, int& width, int& height) {
    std::vector<uint8_t> rgb;
    std::string error;
    if (!read_rgb_png(path.string(), width, height, rgb, error)) ADD_FAILURE() << path << ": " << error;
    return rgb;
}

// The export run that the checks below look at, in ROOT: its working folder
// cwd/, its TMPDIR tmp/, its output out/, and its status, stdout and stderr
// in log/.
ToolRun run_export_into(const fs::path& root) {
    // Files left from an earlier run would otherwise be taken for output of this one.
    fs::remove_all(root);
    fs::create_directories(root / "cwd");
    fs::create_directories(root / "tmp");
    ToolRun run = run_export(root / "cwd", root / "tmp", "../out");
    // Written last, once the tool has ended. As the whole folder was removed at the start, a
    // status file found later belongs to a run that got to its end.
    std::ofstream(root / "log" / "status") << run.status;
    return run;
}

// Under ctest the export runs once, in the test ExportRun.ForTheExportChecks,
// and every check reads that run (ZIRUVAZI_SHARED_EXPORT is set for them);
// a test binary run by hand makes its own.
const fs::path SharedExportRun = ZIRUVAZI_BINARY_DIR "/export-run";

bool shared_run_wanted() { return std::getenv("ZIRUVAZI_SHARED_EXPORT") != nullptr; }

ToolRun read_shared_run(const fs::path& root) {
    ToolRun run;
    std::ifstream status(root / "log" / "status");
    // Extracting from text that is not a number stores 0, which would pass for success, so -1 is
    // put back.
    if (!(status >> run.status)) run.status = -1;
    run.out = read_file(root / "log" / "out");
    run.err = read_file(root / "log" / "err");
    if (run.status == -1) run.err = "no export run in " + root.string() + " (the test ExportRun makes it)";
    return run;
}

// Leaves its folder in place, since the Export checks read it from other processes. The status is
// stored even when the export fails, so those checks then stop in SetUp with the same status.
TEST(ExportRun, ForTheExportChecks) {
    const ToolRun run = run_export_into(SharedExportRun);
    EXPECT_EQ(run.status, 0) << run.err;
}

class Export : public ::testing::Test {
protected:
    // Happens once for the suite in a process, so a binary run by hand exports once and not once
    // per test. archive_ is set whether or not the file exists; the code that uses it asks.
    static void SetUpTestSuite() {
        shared_ = shared_run_wanted();
        root_ = shared_ ? SharedExportRun : make_scratch("export");
        run_ = shared_ ? read_shared_run(root_) : run_export_into(root_);
        archive_ = fs::path(ZIRUVAZI_BINARY_DIR "/bin") / ShotArchiveFileName;
    }
    static void TearDownTestSuite() {
        // The shared folder stays, because other test processes may still have to read it.
        if (!shared_) fs::remove_all(root_);
    }

    // The magazine in-process, in a scratch folder of its own with the
    // working files written and the archive the export used.
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no check looks at the
        // output of a failed export.
        ASSERT_EQ(run_.status, 0) << run_.err;
        previous_ = fs::current_path();
        scratch_ = make_scratch("export-check");
        fs::current_path(scratch_);
        // A link and not a copy: the program finds the archive by its plain name in the current
        // folder, and remove_all in TearDown deletes the link without following it to the archive.
        if (fs::exists(archive_)) fs::create_symlink(archive_, scratch_ / ShotArchiveFileName);
        headless::reset();
        initialise_program();
        write_issue_files();
        screen_shots_available = fs::exists(archive_) ? 1 : 0;
    }
    void TearDown() override {
        release_menu_items();
        reset_program_state();
        // The scratch folder is left before it is removed; otherwise the process would stand in a
        // deleted folder and relative paths would fail.
        fs::current_path(previous_);
        fs::remove_all(scratch_);
    }

    // Rebuilds the menus before each walk, since walk reads the tables as they stand, and starts
    // at menu 1. The result is the union for both sort types: a page found twice counts once,
    // while a menu from 9 on adds two file names.
    Reach reach_both_sort_types() {
        Reach reach;
        for (SortType sort_type : {SortType::ByGroup, SortType::ByGameType}) {
            settings.sort_type = sort_type;
            rebuild_release_menus(sort_type);
            walk(1, sort_type, 0, reach);
        }
        // The tests go on to build and draw pages after this, so the menus and the setting are
        // left agreeing with each other, by group.
        settings.sort_type = SortType::ByGroup;
        rebuild_release_menus(SortType::ByGroup);
        return reach;
    }

    static fs::path out() { return root_ / "out"; }

    // gtest makes a new fixture object for every test, so what the suite shares has to be static;
    // the two paths below are a single test's own.
    static inline bool shared_ = false;
    static inline fs::path root_;
    static inline ToolRun run_;
    static inline fs::path archive_;
    fs::path previous_, scratch_;
};

TEST_F(Export, LeavesNothingBehindOutsideItsFolder) {
    EXPECT_TRUE(fs::is_empty(root_ / "cwd")) << "the working files or an Extract file were left in the current folder";
    EXPECT_TRUE(fs::is_empty(root_ / "tmp")) << "the working folder was not removed";
    // rfind with position 0 can match only at the very start, so this is a prefix test: an entry
    // whose name begins with .export- fails.
    for (const auto& file : fs::directory_iterator(out()))
        EXPECT_NE(file.path().filename().string().rfind(".export-", 0), 0u) << file.path();
}

TEST_F(Export, ProgressNumbersEveryItemUpToTheTotal) {
    // Spaces before the number are allowed for padding: "[ 7/42] page-001.txt" yields 7, 42 and
    // page-001.txt.
    const std::regex progress(R"(\[ *(\d+)/(\d+)\] (.+))");
    int expected = 1, total = 0;
    std::string last;
    for (const std::string& line : split(run_.out, "\n")) {
        std::smatch match;
        if (!std::regex_match(line, match, progress)) continue;
        EXPECT_EQ(std::stoi(match[1]), expected) << line;
        total = std::stoi(match[2]);
        last = match[3];
        ++expected;
    }
    // `expected` is one past the last number seen: after items 1, 2 and 3 it is 4, and the total
    // must be 3. Output without any progress lines would pass here as 0 and 0, but `last` is then
    // empty and fails the next line.
    EXPECT_EQ(expected - 1, total);
    EXPECT_EQ(last, "index.html");
}

// Every page the menu tree reaches, as Extract writes it, in UTF-8 with LF.
TEST_F(Export, OneTextPerReachablePageAsExtractWritesIt) {
    const Reach reach = reach_both_sort_types();
    // Without a lower bound, a menu tree that reaches nothing would agree with an export that
    // wrote nothing.
    ASSERT_GT(reach.pages.size(), 9u);

    std::set<std::string> texts;
    for (const auto& file : fs::directory_iterator(out()))
        if (file.path().extension() == ".txt" && file.path().filename().string().rfind("page-", 0) == 0)
            texts.insert(file.path().filename().string());
    std::set<std::string> expected;
    for (int code : reach.pages) expected.insert(page_name(code) + ".txt");
    // Comparing whole sets catches both a reachable page without a text and a text for a page that
    // cannot be reached.
    EXPECT_EQ(texts, expected);

    for (int code : reach.pages) {
        SCOPED_TRACE(page_name(code));
        build_page(static_cast<uint8_t>(code));
        std::vector<std::string> lines;
        // build_page has set CurrentRelease for this page. Without a release name extract_review
        // writes no file, so the other branch makes the expected lines from PageBuffer.
        if (!CurrentRelease.name.empty()) {
            extract_review();
            const std::string name = host_file_name(review_file_name(CurrentRelease.name.view()));
            for (const std::string& line : split(read_file(name), "\r\n")) lines.push_back(cp437_to_utf8(line));
            // Removed at once, so a file found for a later page was written for that page, even
            // when two releases share their first eight characters.
            fs::remove(name);
        } else {
            for (int n = 1; n <= PageBuffer.line_count; ++n)
                lines.push_back(cp437_to_utf8(strip_colour_codes(PageBuffer.lines[n].view())));
        }
        const std::string exported = read_file(out() / (page_name(code) + ".txt"));
        // split drops the empty part after the last LF on both sides. A CR left in the export
        // would stay at the end of its line and differ, but a missing final LF would go unseen,
        // hence the next check.
        EXPECT_EQ(split(exported, "\n"), lines);
        EXPECT_TRUE(exported.empty() || exported.back() == '\n');
    }
}

// One PNG per pager page, each the pager's own screen for that page.
TEST_F(Export, OneScreenPerPagerPageAsThePagerDrawsIt) {
    const Reach reach = reach_both_sort_types();
    set_video_mode(GraphicsMode);
    load_dac(0, MainPalette.rgb, 256);
    for (int code : reach.pages) {
        SCOPED_TRACE(page_name(code));
        build_page(static_cast<uint8_t>(code));
        const int per_page = PageBuffer.lines_per_page;
        // Rounded up: 45 lines at 20 a page give (45 + 19) / 20 = 3 screens, 40 lines give 2, and
        // an empty page gives 0.
        const int screens = (PageBuffer.line_count + per_page - 1) / per_page;
        // Goes one past the last screen, to see that no picture with that number exists.
        for (int screen = 1; screen <= screens + 1; ++screen) {
            const fs::path png = out() / (page_name(code) + "-" + std::to_string(screen) + ".png");
            if (screen > screens) {
                EXPECT_FALSE(fs::exists(png)) << "a screen past the last page";
                break;
            }
            ASSERT_TRUE(fs::exists(png)) << png;
            draw_page(static_cast<int16_t>(1 + (screen - 1) * per_page));
            int width = 0, height = 0;
            const std::vector<uint8_t> shown = headless::render_rgb(width, height);
            int png_width = 0, png_height = 0;
            const std::vector<uint8_t> exported = read_png(png, png_width, png_height);
            EXPECT_EQ(png_width, 320);
            EXPECT_EQ(png_height, 200);
            // Compared inside EXPECT_TRUE, since EXPECT_EQ would describe both vectors, 192,000
            // bytes for a 320 by 200 picture, when they differ.
            EXPECT_TRUE(exported == shown) << "screen " << screen << " differs from the pager's";
        }
    }
}

TEST_F(Export, EveryReachableMenuAndEveryArchivedShotIsAPicture) {
    const Reach reach = reach_both_sort_types();
    for (const std::string& menu : reach.menu_files) EXPECT_TRUE(fs::exists(out() / menu)) << menu;

    // Shot numbers start at 1; entry 0 of the table is passed over.
    for (uint32_t shot = 1; shot < ShotTableSize; ++shot) {
        char name[32], missing[64];
        std::snprintf(name, sizeof name, "shot-%02u", shot);
        std::snprintf(missing, sizeof missing, "] shot %02u is not in the archive", shot);
        const bool reported_missing = run_.out.find(missing) != std::string::npos;
        const fs::path png = out() / (std::string(name) + ".png");
        if (!fs::exists(archive_)) {
            EXPECT_FALSE(fs::exists(png));
            continue;
        }
        // Exactly one of the two must hold. A shot with neither a picture nor a message fails, and
        // so does one with both.
        EXPECT_NE(fs::exists(png), reported_missing) << name;
        if (!fs::exists(png)) continue;
        set_video_mode(GraphicsMode);
        // Clears the frame, so that pixels this shot does not paint cannot come from the one
        // before.
        fill_block(frame_buffer(), FrameBytes, 0);
        show_gif(ShotArchiveFileName, ShotOffsetTable[shot]);
        int width = 0, height = 0;
        const std::vector<uint8_t> shown = headless::render_rgb(width, height);
        const std::vector<uint8_t> exported = read_png(png, width, height);
        EXPECT_TRUE(exported == shown) << name << " differs from the viewer's picture";
    }
}

// Advert 1 is photographed once its ticker has filled the band (ink at both
// ends of rows 181..196), and its animation follows frame by frame, every
// frame moved on from the one before.
TEST_F(Export, AdvertOneShowsAFullTickerAndItsAnimation) {
    int width = 0, height = 0;
    const std::vector<uint8_t> still = read_png(out() / "advert-1.png", width, height);
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 200);
    // Ink is any pixel that is not pure black. The columns run from x0 up to but not including x1,
    // at three bytes a pixel: row 181 starts at byte 3 * 181 * 320 = 173760. The size assertions
    // above keep these offsets inside the still picture.
    auto band_has_ink = [&](const std::vector<uint8_t>& rgb, int x0, int x1) {
        for (int y = 181; y <= 196; ++y)
            for (int x = x0; x < x1; ++x)
                if (rgb[3 * (y * 320 + x)] || rgb[3 * (y * 320 + x) + 1] || rgb[3 * (y * 320 + x) + 2]) return true;
        return false;
    };
    EXPECT_TRUE(band_has_ink(still, 0, 24)) << "the ticker has not reached the left edge";
    EXPECT_TRUE(band_has_ink(still, 296, 320));

    // Begins as the still, so the first frame must differ from advert-1.png too.
    std::vector<uint8_t> before = still;
    int frames = 0;
    // Frames are numbered from 01 without gaps, and the first missing number ends the loop. The
    // minimum checked after it keeps an export without frames from passing.
    for (int frame = 1;; ++frame) {
        char name[40];
        std::snprintf(name, sizeof name, "advert-1-frame-%02d.png", frame);
        if (!fs::exists(out() / name)) break;
        ++frames;
        const std::vector<uint8_t> rgb = read_png(out() / name, width, height);
        EXPECT_NE(rgb, before) << name << " is the frame before it again";
        EXPECT_TRUE(band_has_ink(rgb, 0, 24)) << name;
        before = rgb;
    }
    EXPECT_GE(frames, 4);
}

// Every screen shows at most 256 colours, so every picture is an indexed
// PNG that shows what its colours say.
TEST_F(Export, EveryPictureIsAnIndexedPng) {
    int pictures = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(out())) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        IndexedImage indexed;
        std::string error;
        // Fatal, because without a decoded image there are no indices to compare.
        ASSERT_TRUE(read_indexed_png(entry.path().string(), indexed, error, PngLimits{TextPixelWidth, TextPixelHeight}))
            << error;
        int width = 0, height = 0;
        const std::vector<uint8_t> rgb = read_png(entry.path(), width, height);
        // Gathers the result for the whole picture, so a wrong one gives a single failure and not
        // one per channel. A palette entry takes three bytes: index 5 is bytes 15, 16 and 17.
        bool same = true;
        for (size_t i = 0; i < indexed.pixels.size(); ++i)
            for (int c = 0; c < 3; ++c) same &= indexed.palette[3 * indexed.pixels[i] + c] == rgb[3 * i + c];
        EXPECT_TRUE(same) << entry.path();
    }
    EXPECT_GT(pictures, 0);
}

// Colours in the order they first appear; a 257th refuses the palette.
TEST(IndexedFromRgb, TellsUpTo256ColoursAsIndices) {
    // 256 and 257 stand on either side of the most colours a one-byte index can tell apart.
    const struct {
        unsigned colours;
        bool indexed;
    } cases[] = {{1, true}, {3, true}, {256, true}, {257, false}};
    for (const auto& c : cases) {
        std::vector<uint8_t> rgb;
        for (unsigned i = 0; i < 600; ++i) {
            // 7 shares no factor with 3, 256 or 257, so every colour turns up within the first
            // `colours` pixels, and 600 pixels are enough for all of them. With 256 colours the
            // order begins 0, 7, 14, so a palette sorted by value would not be in order of
            // appearance.
            const unsigned colour = (i * 7) % c.colours;  // every colour, none in index order
            // The high byte goes into green: colour 256 becomes (0, 1, 0x5A) and stays distinct
            // from colour 0, which is (0, 0, 0x5A).
            rgb.insert(rgb.end(), {uint8_t(colour), uint8_t(colour >> 8), 0x5A});
        }
        IndexedImage image;
        ASSERT_EQ(indexed_from_rgb(20, 30, rgb, image), c.indexed) << c.colours;
        if (!c.indexed) continue;
        // Three bytes for each colour met, with no padding up to 256 entries.
        EXPECT_EQ(image.palette.size(), 3 * size_t(c.colours));
        EXPECT_EQ(image.pixels[0], 0);
        bool same = true;
        for (size_t i = 0; i < 600; ++i)
            for (int k = 0; k < 3; ++k) same &= image.palette[3 * image.pixels[i] + k] == rgb[3 * i + k];
        EXPECT_TRUE(same) << c.colours;
    }
}

TEST_F(Export, IndexLinksEveryWrittenFileAndOnlyThose) {
    const std::string html = read_file(out() / "index.html");
    ASSERT_FALSE(html.empty());
    EXPECT_EQ(html.find("<script"), std::string::npos);

    std::set<std::string> linked;
    // The raw string needs its own delimiter, because the pattern itself contains a closing
    // parenthesis followed by a quote, which would end a plain one.
    const std::regex reference(R"re((?:href|src)="([^"]*)")re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), reference); it != std::sregex_iterator(); ++it) {
        const std::string target = (*it)[1];
        // A link within the page needs an element with that id in the same page, and does not
        // count as a file.
        if (!target.empty() && target[0] == '#') {
            EXPECT_NE(html.find("id=\"" + target.substr(1) + "\""), std::string::npos) << target;
            continue;
        }
        // An empty target fails here, as it names the output folder itself, and so does an address
        // outside the folder.
        EXPECT_TRUE(fs::is_regular_file(out() / target)) << target;
        linked.insert(target);
    }
    // index.html is left out of the files, so a link from the index to itself would make the two
    // sets differ.
    std::set<std::string> files;
    for (const auto& file : fs::directory_iterator(out()))
        if (file.path().filename() != "index.html") files.insert(file.path().filename().string());
    EXPECT_EQ(linked, files);

    // Every ampersand starts one of the escapes.
    const std::regex bare_ampersand(R"(&(?!amp;|lt;|gt;|quot;|#39;))");
    EXPECT_FALSE(std::regex_search(html, bare_ampersand));
}

TEST_F(Export, IndexListsEveryReleaseWithGroupTypeAndScore) {
    const Reach reach = reach_both_sort_types();
    const std::string html = read_file(out() / "index.html");
    for (int code : reach.pages) {
        // Release rows are checked up to code 150; the rankings pages 160 and 161 are among those
        // passed over.
        if (code > 150) continue;
        build_page(static_cast<uint8_t>(code));
        const ReleaseRecord& r = CurrentRelease;
        // Searched for as one string, so name, group, type and score must stand together in the
        // same row. A group above 11 or a type above 17 is expected under entry 0 of its table.
        // Names are converted to UTF-8 before escaping, as in the page itself.
        const std::string row = "<tr><td><a href=\"" + page_name(code) + ".txt\">" +
                                html_escaped(cp437_to_utf8(r.name.view())) + "</a></td><td>" +
                                html_escaped(GroupTable[r.group <= 11 ? r.group : 0].name) + "</td><td>" +
                                html_escaped(GameTypeTable[r.game_type <= 17 ? r.game_type : 0]) +
                                "</td><td class=\"score\">" + format_score(release_score(r)) + "</td>";
        EXPECT_NE(html.find(row), std::string::npos) << row;
    }
}

// A path that cannot be the export folder is refused before anything runs.
TEST_F(Export, RefusesAFolderThatIsNotOne) {
    const fs::path scratch = make_scratch("export-refused");
    fs::create_directories(scratch / "cwd");
    fs::create_directories(scratch / "tmp");
    // Its text is read back after every refusal, to show that the tool neither replaced nor
    // emptied the file.
    std::ofstream(scratch / "a-file") << "kept";
    struct Case {
        const char* target;
        const char* message;
    };
    // Seen from cwd, the first target is the file itself and the second a folder inside it, which
    // no file system call can make.
    const Case cases[] = {
        {"../a-file", "exists and is not a folder"},
        {"../a-file/inside", "cannot make the folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const ToolRun run = run_export(scratch / "cwd", scratch / "tmp", c.target);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(read_file(scratch / "a-file"), "kept");
        EXPECT_TRUE(fs::is_empty(scratch / "tmp"));
        EXPECT_TRUE(fs::is_empty(scratch / "cwd"));
    }
    fs::remove_all(scratch);
}

}  // namespace
