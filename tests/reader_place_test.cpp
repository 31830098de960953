// SPDX-License-Identifier: MIT
// The reader's place as the magazine tells it to the machine: the menu path
// with the menu's and the item's titles, the page with its screen and its
// lines, and the way to a release by its name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/menus.h"
#include "pages/pages.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell_fixture.h"
#include "tests/built_issue.h"
#include "tests/issue_menus.h"

namespace {

using shell_test::run_magazine;
using shell_test::TempFolder;

// What the machine was told at a shot:NAME token, beside what the reader
// sees there.
struct Stop {
    headless::Place place;
    std::string highlighted_title;  // the highlighted item's title, codes removed
    std::string parent_title;       // the title of the item that opened the menu, codes removed
    std::vector<std::string> page_lines;
    uint8_t page_screens = 0;
};
std::vector<Stop> stops;

std::string plain_title(uint8_t menu, uint8_t item) { return strip_colour_codes(menu_item(menu, item).title.view()); }

void keep_stop(std::string_view, std::string_view) {
    Stop stop;
    stop.place = headless::reader_place();
    const std::vector<uint8_t>& path = stop.place.path;
    if (!path.empty()) {
        // Walk the told path through the live menus: each item but the last opens the next menu.
        uint8_t menu = MenuNumber::Main, parent = 0, parent_item = 0;
        for (size_t level = 0; level + 1 < path.size(); ++level) {
            parent = menu;
            parent_item = path[level];
            menu = menu_item(menu, path[level]).value;
        }
        stop.highlighted_title = plain_title(menu, path.back());
        if (parent) stop.parent_title = plain_title(parent, parent_item);
    }
    if (stop.place.page_code) {
        for (uint8_t line = 1; line <= PageBuffer.line_count; ++line)
            stop.page_lines.push_back(strip_colour_codes(PageBuffer.lines[line].view()));
        stop.page_screens =
            static_cast<uint8_t>((PageBuffer.line_count + PageBuffer.lines_per_page - 1) / PageBuffer.lines_per_page);
    }
    stops.push_back(stop);
}

std::vector<Stop> run_with_stops(const std::string& script) {
    stops.clear();
    TempFolder folder;
    run_magazine(script, keep_stop);
    return stops;
}

// An article of the issue that fills more than one screen.
MenuWay long_article() {
    return first_way_to(MenuKind::Page, [](uint8_t code) {
        build_page(code);
        return PageBuffer.line_count > PageBuffer.lines_per_page;
    });
}

TEST(ReaderPlace, MenusTellThePathAndTheTitlesOfWhereTheReaderIs) {
    build_menu_tree();
    const auto items = static_cast<uint8_t>(selectable_items(MenuNumber::Main));
    const MenuWay article = first_way_to(MenuKind::Page);
    ASSERT_NE(article.item, 0) << "a submenu of the main menu opens an article";
    const std::string to_submenu = "Space " + downs_to(MenuNumber::Main, article.item);
    struct Case {
        std::string script;
        std::vector<uint8_t> path;
        bool main_menu;  // at the main menu, whose title is the magazine's own
    };
    const Case cases[] = {
        {"Space shot:x", {1}, true},
        {"Space Down shot:x", {2}, true},
        {"Space Up shot:x", {items}, true},  // Up from the first item wraps to the last
        {to_submenu + "shot:x", {article.item}, true},
        {to_submenu + "Enter shot:x", {article.item, 1}, false},
        {to_submenu + "Enter Down shot:x", {article.item, 2}, false},
        {to_submenu + "Enter Esc shot:x", {article.item}, true},  // back with the parent's highlight kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::vector<Stop> seen = run_with_stops(c.script);
        ASSERT_EQ(seen.size(), 1u);
        const headless::Place& place = seen[0].place;
        EXPECT_EQ(place.path, c.path);
        EXPECT_EQ(place.page_code, 0);
        EXPECT_TRUE(place.lines.empty());
        EXPECT_EQ(place.item_title, seen[0].highlighted_title);
        EXPECT_FALSE(place.item_title.empty());
        EXPECT_EQ(place.menu_title, c.main_menu ? std::string("Main Menu") : seen[0].parent_title);
    }
}

TEST(ReaderPlace, APageTellsItsScreenAndItsLinesAndTheItemThatOpenedIt) {
    build_menu_tree();
    const MenuWay article = long_article();
    if (!article.item) {
        SKIP_UNLESS_OWN_ISSUE();
        FAIL() << "no article of the issue fills more than one screen";
    }
    // The article: its first screen, the next, back, and the menu again.
    const std::vector<Stop> seen =
        run_with_stops("Space " + article.keys() + "shot:a PgDn shot:b PgUp shot:c Esc shot:d");
    ASSERT_EQ(seen.size(), 4u);
    const Stop& first = seen[0];
    ASSERT_GT(first.page_screens, 1);
    const uint8_t per_screen = article.value > LastShortPage ? 29 : 26;
    const uint8_t screens[] = {1, 2, 1};
    const std::vector<uint8_t> path = {article.item, article.sub_item};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const headless::Place& place = seen[i].place;
        EXPECT_EQ(place.path, path);
        EXPECT_EQ(place.page_code, article.value);
        EXPECT_EQ(place.page_screen, screens[i]);
        const size_t top = size_t(screens[i] - 1) * per_screen;
        const std::vector<std::string> expected(
            first.page_lines.begin() + top,
            first.page_lines.begin() + std::min(top + per_screen, first.page_lines.size()));
        EXPECT_EQ(place.lines, expected) << "the lines shown, as Extract writes them";
    }
    EXPECT_EQ(seen[3].place.page_code, 0);
    EXPECT_EQ(seen[3].place.path, path);
    EXPECT_GT(seen[3].place.times_told, seen[2].place.times_told);
}

// The way to a release by its name, and which paths lead somewhere, looked
// up in the live menus while the magazine runs.
struct Ways {
    std::string release;
    std::vector<uint8_t> release_path;  // as the groups list it
    bool found = false;
    std::vector<uint8_t> found_path;
    bool unknown_found = true;
    std::vector<std::vector<uint8_t>> paths;  // looked up, and then the release's
    std::vector<std::pair<std::vector<uint8_t>, bool>> exists_any, exists_page;
} ways;

void look_up_ways(std::string_view, std::string_view) {
    const uint8_t groups = menu_item(MenuNumber::Main, 1).value;
    for (uint8_t g = 1; g <= MenuTable[groups].count && ways.release.empty(); ++g) {
        const uint8_t list = menu_item(groups, g).value;
        for (uint8_t i = 1; i <= MenuTable[list].count; ++i) {
            if (menu_item(list, i).kind != MenuKind::Page) continue;
            ways.release = std::string(menu_item(list, i).title.view());
            ways.release_path = {1, g, i};
            break;
        }
    }
    uint8_t path[ReaderPathCapacity] = {};
    uint8_t length = 0;
    ways.found = find_release_path(ways.release, path, length);
    ways.found_path.assign(path, path + length);
    ways.unknown_found = find_release_path("No such release anywhere", path, length);
    std::vector<std::vector<uint8_t>> paths = ways.paths;
    paths.push_back(ways.release_path);  // the release
    for (const std::vector<uint8_t>& p : paths) {
        const auto size = static_cast<uint8_t>(p.size());
        ways.exists_any.push_back({p, menu_path_exists(p.data(), size, false)});
        ways.exists_page.push_back({p, menu_path_exists(p.data(), size, true)});
    }
}

TEST(ReaderPlace, AReleaseIsFoundByItsNameAndOnlyRealPathsExist) {
    ways = Ways{};
    build_menu_tree();
    const uint8_t items = MenuTable[MenuNumber::Main].count;
    const MenuWay article = first_way_to(MenuKind::Page);
    const MenuWay rankings = first_way_to(MenuKind::RankingsBySize);
    const uint8_t options = first_item_of(MenuNumber::Main, MenuKind::Options);
    ASSERT_NE(article.item, 0) << "the main menu leads to an article";
    ASSERT_NE(rankings.item, 0) << "the main menu leads to the rankings";
    ASSERT_NE(options, 0) << "the main menu has the options";
    struct Case {
        std::vector<uint8_t> path;
        bool any, page;  // a place at all; a place that shows a page
    };
    const Case cases[] = {
        {{}, false, false},                                 // nowhere
        {{1}, true, false},                                 // a submenu
        {{article.item, article.sub_item}, true, true},     // an article
        {{rankings.item, rankings.sub_item}, true, true},   // the rankings by size
        {{static_cast<uint8_t>(items + 1)}, false, false},  // past the main menu's items
        {{options, 1}, false, false},                       // through the options, which is no submenu
        {{1, 1, 1}, false, false},                          // a list's heading, a label
        {{1, 1, 1, 1, 1, 1, 1}, false, false},              // deeper than any place
    };
    for (const Case& c : cases) ways.paths.push_back(c.path);
    TempFolder folder;
    run_magazine("Space shot:x", look_up_ways);
    ASSERT_FALSE(ways.release.empty()) << "some group lists a release";
    EXPECT_TRUE(ways.found);
    EXPECT_EQ(ways.found_path, ways.release_path);
    EXPECT_FALSE(ways.unknown_found);
    ASSERT_EQ(ways.exists_any.size(), std::size(cases) + 1);
    for (size_t i = 0; i <= std::size(cases); ++i) {
        SCOPED_TRACE(testing::PrintToString(ways.exists_any[i].first));
        const bool release = i == std::size(cases);
        EXPECT_EQ(ways.exists_any[i].second, release || cases[i].any);
        EXPECT_EQ(ways.exists_page[i].second, release || cases[i].page);
    }
}

}  // namespace
