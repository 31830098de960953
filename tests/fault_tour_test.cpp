// SPDX-License-Identifier: MIT
// Every file operation of the program made to fail once, in a whole tour of
// the magazine: each failure ends the run in the error screen with its code
// (exit status 0), except where the program goes on by design (the screen
// shot decoder's open, seek and reads, and the archive lookup, which only
// turns the shots off). The sites are told apart by their call addresses;
// the program's sources are searched for every call, two on one line
// counting twice, and a call the tour does not reach fails the test.
#include "tests/skip_outside_ci.h"
#include <dlfcn.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "file_faults.h"
#include "shell/files.h"
#include "shell/shell.h"
#include "resources/resources.h"
#include "shell/state.h"
#include "shell_fixture.h"
#include "tests/built_issue.h"
#include "tests/issue_menus.h"

namespace {

namespace fs = std::filesystem;

// The keys that move a menu's highlight from one item to a later one.
std::string downs_between(uint8_t menu, uint8_t from, uint8_t to) {
    std::string keys;
    for (uint8_t at = from; at < to; ++at)
        if (menu_item(menu, at + 1).kind != MenuKind::Label) keys += "Down ";
    return keys;
}

// The keys that show an item of a fixed submenu and come back to it.
const char* keys_for_a_look(MenuKind kind) {
    switch (kind) {
        case MenuKind::Advert:
        case MenuKind::ScreenShot: return "Enter Space ";  // any key ends the picture
        default: return "Enter Esc ";                      // a page, the rankings, a submenu
    }
}

// A tour of the built issue: start-up and title; the first group's list,
// its first release with Extract and its shots, every other group's list;
// in each fixed submenu the first item of each kind (an article, an advert,
// a shot, each rankings page); the options with the sort toggled; every
// game type's list; Esc to the end.
std::string tour_of_the_issue() {
    settings = Settings{};
    build_menu_tree();
    const uint8_t groups = menu_item(MenuNumber::Main, 1).value;
    std::string tour = "Space Enter Enter Enter E S Space Space Space Esc Esc ";
    for (int group = 2; group <= selectable_items(groups); ++group) tour += "Down Enter Esc ";
    tour += "Esc ";
    int main_items = 0;
    for (uint8_t item = 1; item <= MenuTable[MenuNumber::Main].count; ++item) {
        const MenuItem& entry = menu_item(MenuNumber::Main, item);
        if (entry.kind == MenuKind::Label) continue;
        if (++main_items == 1) continue;  // the releases, toured above and below
        tour += "Down ";
        if (entry.kind == MenuKind::Options) {
            tour += "Enter S Esc ";
            continue;
        }
        if (entry.kind != MenuKind::Submenu) {
            tour += keys_for_a_look(entry.kind);
            continue;
        }
        tour += "Enter ";
        uint8_t at = first_item_where(entry.value, [](const MenuItem& it) { return it.kind != MenuKind::Label; });
        std::set<MenuKind> seen;
        for (uint8_t sub = at; sub && sub <= MenuTable[entry.value].count; ++sub) {
            const MenuKind kind = menu_item(entry.value, sub).kind;
            if (kind == MenuKind::Label || !seen.insert(kind).second) continue;
            tour += downs_between(entry.value, at, sub) + keys_for_a_look(kind);
            at = sub;
        }
        tour += "Esc ";
    }
    // Back to the releases, now by game type.
    for (int i = 1; i < main_items; ++i) tour += "Up ";
    settings.sort_type = SortType::ByGameType;
    build_menu_tree();
    const uint8_t types = menu_item(MenuNumber::Main, 1).value;
    tour += "Enter Enter Esc ";
    for (int type = 2; type <= selectable_items(types); ++type) tour += "Down Enter Esc ";
    release_menu_items();
    settings = Settings{};
    return tour + "Esc Esc";
}

constexpr int KindCount = 9;
const char* const KindNames[KindCount] = {"create", "write",  "close",  "open",    "seek",
                                          "read",   "delete", "lookup", "end test"};
// The code each kind fails with: a code of the error table that such an
// operation gives on DOS.
const int16_t KindCodes[KindCount] = {5, 101, 160, 4, 156, 161, 5, 2, 161};
// The engine's call for each kind, as it stands in the sources.
const char* const KindCalls[KindCount] = {"file_create", "file_write",  "file_close",  "file_open_read", "file_seek",
                                          "file_read",   "file_delete", "file_exists", "file_at_end"};

struct Site {
    FileOperation kind;
    const void* address;  // the return address of the call
    uint32_t first_nth;   // its first operation of the kind in the tour
    std::string place;    // file:line
};

std::vector<std::pair<FileOperation, const void*>> seen;
void observe(FileOperation kind, const void* address) { seen.push_back({kind, address}); }

// The source line of a call, from the debugging information.
std::string place_of(const void* return_address) {
    Dl_info info{};
    if (!dladdr(return_address, &info) || !info.dli_fname) return "?";
    const uintptr_t offset =
        reinterpret_cast<uintptr_t>(return_address) - 1 - reinterpret_cast<uintptr_t>(info.dli_fbase);
    char command[1024];
    std::snprintf(command, sizeof command, "addr2line -e '%s' 0x%zx 2>/dev/null", info.dli_fname,
                  static_cast<size_t>(offset));
    std::string place;
    if (FILE* pipe = popen(command, "r")) {
        char line[1024];
        if (std::fgets(line, sizeof line, pipe)) place = line;
        pclose(pipe);
    }
    while (!place.empty() && (place.back() == '\n' || place.back() == ' ')) place.pop_back();
    const size_t discriminator = place.find(" (discriminator");
    if (discriminator != std::string::npos) place.erase(discriminator);
    // folder/file.cpp:line, however the build wrote its folders into the
    // debug information (the build maps them away, so that two builds in
    // two folders are the same).
    const size_t last = place.rfind('/');
    if (last != std::string::npos && last > 0) {
        const size_t before = place.rfind('/', last - 1);
        if (before != std::string::npos) place.erase(0, before + 1);
    }
    return place.empty() ? "?" : place;
}

// Every call of the file layer in the program's own sources: for each
// file:line, the kind of each call on it (two calls on a line are two sites).
std::map<std::string, std::vector<FileOperation>> calls_in_sources() {
    std::map<std::string, std::vector<FileOperation>> calls;
    const char* const folders[] = {"shell",    "display", "resources", "menus",  "pages",
                                   "releases", "stats",   "shots",     "options"};
    for (const char* folder : folders) {
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(ZIRUVAZI_SOURCE_DIR) / folder)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".cpp" || name == "files.cpp" || name == "file_calls.cpp" ||
                name == "bootstrap_stubs.cpp")
                continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const size_t comment = line.find("//");
                if (comment != std::string::npos) line.erase(comment);
                for (int kind = 0; kind < KindCount; ++kind) {
                    const std::string suffix =
                        static_cast<FileOperation>(kind) == FileOperation::Read ? "(_bytes)?" : "";
                    const std::regex call(std::string("(^|[^A-Za-z_])") + KindCalls[kind] + suffix + "\\s*\\(");
                    for (auto found = std::sregex_iterator(line.begin(), line.end(), call);
                         found != std::sregex_iterator(); ++found)
                        calls[std::string(folder) + "/" + name + ":" + std::to_string(number)].push_back(
                            static_cast<FileOperation>(kind));
                }
            }
        }
    }
    return calls;
}

struct TourEnd {
    int status = -1;
    std::vector<std::string> screen;
    uint32_t blocks_left = 0;
};

struct Fault {
    int kind;
    uint32_t nth;
};

// One whole tour in a fresh folder holding the shot archive, with the nth
// operation of each kind given failing.
const std::string& tour() {
    static const std::string keys = tour_of_the_issue();
    return keys;
}

TourEnd run_tour(const fs::path& archive, const std::vector<Fault>& faults) {
    shell_test::TempFolder folder;
    fs::copy_file(archive, folder.path / ShotArchiveFileName);
    headless::reset();
    clear_file_faults();
    for (const Fault& fault : faults)
        inject_file_fault(static_cast<FileOperation>(fault.kind), fault.nth, KindCodes[fault.kind]);
    EXPECT_TRUE(headless::add_script(tour()));
    headless::set_token_handler(nullptr);
    headless::set_mode_change_handler(nullptr);
    TourEnd end;
    try {
        end.status = magazine_main();
    } catch (const headless::ProcessEnded& ended) {
        end.status = ended.status;
    }
    clear_file_faults();
    close_all_files();  // the files a run that failed midway still held
    end.screen = headless::text_lines();
    end.blocks_left = headless::blocks_in_use();
    return end;
}

bool is_closing_screen(const std::vector<std::string>& screen) {
    return !screen.empty() && screen[0] == closing_screen_lines()[0];
}

// "  Runtime Error : CODE [MESSAGE] at SEGMENT:OFFSET" on the error screen.
bool error_screen_code(const std::vector<std::string>& screen, int& code, int& offset) {
    static const std::regex line(R"(^  Runtime Error : (-?\d+) \[[^\]]*\] at \d+:(\d+)$)");
    if (screen.size() < 4 || screen[0].rfind("Our apologies, an error has occured.", 0) != 0) return false;
    std::smatch match;
    if (!std::regex_match(screen[3], match, line)) return false;
    code = std::stoi(match[1]);
    offset = std::stoi(match[2]);
    return true;
}

// The sites where a failure is silent by design.
bool fails_silently(FileOperation kind, const std::string& place) {
    if (kind == FileOperation::Lookup) return true;
    const bool decoder = place.rfind("shots/show_gif.cpp:", 0) == 0;
    return decoder && (kind == FileOperation::Open || kind == FileOperation::Seek || kind == FileOperation::Read);
}


size_t open_descriptors() {
    size_t count = 0;
    for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

int line_of(const std::string& place) {
    const size_t colon = place.rfind(':');
    return colon == std::string::npos ? -1 : std::atoi(place.c_str() + colon + 1);
}

// The sites of a tour run with the given faults, in the order first met.
std::vector<Site> sites_of_tour(const fs::path& archive, const std::vector<Fault>& faults, TourEnd& end) {
    seen.clear();
    set_file_operation_observer(observe);
    end = run_tour(archive, faults);
    set_file_operation_observer(nullptr);
    std::vector<Site> sites;
    std::set<std::pair<int, const void*>> known;
    uint32_t nth_of_kind[KindCount] = {};
    for (const auto& [kind, address] : seen) {
        const uint32_t nth = ++nth_of_kind[static_cast<int>(kind)];
        if (known.insert({static_cast<int>(kind), address}).second)
            sites.push_back({kind, address, nth, place_of(address)});
    }
    return sites;
}

// The end of a run whose last fault falls on `site`.
void expect_end_for(const Site& site, const TourEnd& end) {
    const int kind = static_cast<int>(site.kind);
    EXPECT_EQ(end.status, 0);
    if (fails_silently(site.kind, site.place)) {
        EXPECT_TRUE(is_closing_screen(end.screen)) << "the run goes on to its normal end";
        return;
    }
    int code = 0, offset = 0;
    ASSERT_TRUE(error_screen_code(end.screen, code, offset)) << "the run ends in the error screen";
    EXPECT_EQ(code, KindCodes[kind]);
    EXPECT_EQ(offset, line_of(site.place)) << "the address names the failed call's line";
}

}  // namespace

TEST(EveryFaultInjected, EachFileCallSiteEndsInTheErrorScreenOrGoesOnByDesign) {
    const fs::path archive = fs::path(ZIRUVAZI_BINARY_DIR) / "run" / ShotArchiveFileName;
    if (!fs::exists(archive)) SKIP_OUTSIDE_CI() << "no shot archive at " << archive;

    close_all_files();  // what earlier runs in this process left open
    const size_t descriptors_before = open_descriptors();
    // The tour without faults, recording every operation and its call site.
    TourEnd clean;
    const std::vector<Site> sites = sites_of_tour(archive, {}, clean);
    ASSERT_EQ(clean.status, 0);
    ASSERT_TRUE(is_closing_screen(clean.screen)) << "the tour without faults ends at the closing screen";
    ASSERT_TRUE(headless::script_finished()) << "the tour used its whole script";

    // Each call site, told apart by its address (two calls on one line are
    // two sites): where it stands and how its failure ended.
    using SiteKey = std::pair<int, const void*>;
    auto key_of = [](const Site& site) { return SiteKey{static_cast<int>(site.kind), site.address}; };
    std::map<SiteKey, std::pair<std::string, std::string>> exercised;
    for (const Site& site : sites) {
        SCOPED_TRACE(std::string(KindNames[static_cast<int>(site.kind)]) + " at " + site.place);
        const Fault fault{static_cast<int>(site.kind), site.first_nth};
        expect_end_for(site, run_tour(archive, {fault}));
        exercised[key_of(site)] = {site.place, fails_silently(site.kind, site.place) ? "goes on" : "error screen"};
        if (!fails_silently(site.kind, site.place)) continue;
        // Sites that only a silent failure leads to fail behind it.
        TourEnd behind_end;
        for (const Site& behind : sites_of_tour(archive, {fault}, behind_end)) {
            if (exercised.count(key_of(behind))) continue;
            bool known = false;
            for (const Site& other : sites) known = known || key_of(other) == key_of(behind);
            if (known) continue;
            SCOPED_TRACE(std::string(KindNames[static_cast<int>(behind.kind)]) + " at " + behind.place +
                         " behind the failure");
            expect_end_for(behind, run_tour(archive, {fault, {static_cast<int>(behind.kind), behind.first_nth}}));
            exercised[key_of(behind)] = {
                behind.place, std::string(fails_silently(behind.kind, behind.place) ? "goes on" : "error screen") +
                                  " (behind " + site.place + ")"};
        }
    }

    // The same tour over an archive whose images all lost their signature:
    // the sites the decoder reaches only for a file it cannot read.
    const fs::path damaged = fs::temp_directory_path() / ("ziruvazi-damaged-" + std::to_string(getpid()) + ".DAT");
    {
        std::ifstream in(archive, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t at = bytes.find("GIF87a"); at != std::string::npos; at = bytes.find("GIF87a", at + 1))
            bytes[at] = 'X';
        std::ofstream(damaged, std::ios::binary) << bytes;
    }
    TourEnd damaged_end;
    for (const Site& site : sites_of_tour(damaged, {}, damaged_end)) {
        if (exercised.count(key_of(site))) continue;
        SCOPED_TRACE(std::string(KindNames[static_cast<int>(site.kind)]) + " at " + site.place + " with damaged shots");
        expect_end_for(site, run_tour(damaged, {{static_cast<int>(site.kind), site.first_nth}}));
        exercised[key_of(site)] = {
            site.place,
            std::string(fails_silently(site.kind, site.place) ? "goes on" : "error screen") + " (shots damaged)"};
    }
    fs::remove(damaged);

    EXPECT_EQ(open_descriptors(), descriptors_before) << "every file of every run was closed";

    // Every call in the sources must have been made to fail: per line and
    // kind, as many sites exercised as there are calls.
    const std::map<std::string, std::vector<FileOperation>> calls = calls_in_sources();
    size_t call_count = 0;
    std::map<std::pair<std::string, int>, size_t> reached;  // (place, kind): sites exercised
    for (const auto& [place, kinds] : calls) call_count += kinds.size();
    for (const auto& [key, where] : exercised) ++reached[{where.first, key.first}];
    std::printf("file-operation sites: %zu in the sources, %zu exercised\n", call_count, exercised.size());
    for (const auto& [key, where] : exercised)
        std::printf("  %-34s %-8s %s\n", where.first.c_str(), KindNames[key.first], where.second.c_str());
    for (const auto& [place, kinds] : calls) {
        std::map<int, size_t> wanted;
        for (FileOperation kind : kinds) ++wanted[static_cast<int>(kind)];
        for (const auto& [kind, count] : wanted)
            EXPECT_GE((reached[{place, kind}]), count) << "not reached by the tour: " << KindNames[kind] << " at "
                                                       << place << " (" << count << (count == 1 ? " call)" : " calls)");
    }
    for (const auto& [key, where] : exercised) {
        const auto found = calls.find(where.first);
        bool listed = false;
        if (found != calls.end())
            for (FileOperation kind : found->second) listed = listed || static_cast<int>(kind) == key.first;
        EXPECT_TRUE(listed) << KindNames[key.first] << " at " << where.first << " was not found in the sources";
    }
}
