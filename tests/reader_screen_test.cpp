// SPDX-License-Identifier: MIT
// The words a screen that is neither a menu nor a page tells as it shows
// them, for a screen reader: the start-up report, the title, an advert (by
// the item that opened it) with its ticker, each screen shot of a release
// with its number, the options screen at each change, the closing lines and
// the error screen.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/menus.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "shell_fixture.h"
#include "tests/built_issue.h"
#include "tests/issue_menus.h"

namespace {

using shell_test::run_magazine;
using shell_test::TempFolder;
using Lines = std::vector<std::string>;

// Plays a script in a temporary folder of its own and returns a copy of what
// headless::told_screens() holds afterwards, in the order told. Passing false leaves the shot
// archive out, which the start-up report then shows as "Screen Shots Are Off".
std::vector<headless::ToldScreen> told_in(const std::string& script, bool with_archive = true) {
    TempFolder folder;
    // The archive has to be in the folder before the magazine starts, because the report, the
    // first screen told, already says whether shots are on.
    if (with_archive)
        std::filesystem::copy_file(std::filesystem::path(ZIRUVAZI_BINARY_DIR) / "run" / ShotArchiveFileName,
                                   folder.path / ShotArchiveFileName);
    run_magazine(script);
    return headless::told_screens();
}

// Filtering keeps the telling order, so index i of the result is the i-th telling of that kind of
// screen. The shot and options tests count on this.
std::vector<headless::ToldScreen> of_kind(const std::vector<headless::ToldScreen>& told, ReaderScreen screen) {
    std::vector<headless::ToldScreen> kept;
    for (const headless::ToldScreen& one : told)
        if (one.screen == screen) kept.push_back(one);
    return kept;
}

TEST(ReaderScreens, TheStartTheTitleAndTheEndTellTheirLines) {
    const auto told = told_in("Space Esc");
    // This must stop the test on failure, since front(), told[1] and back() below need those
    // elements to exist.
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told.front().screen, ReaderScreen::Report);
    ASSERT_EQ(told.front().lines.size(), 3u) << "the processor, the shots and the start, the blank line left out";
    EXPECT_EQ(told.front().lines[1], "Screen Shots Are On");
    EXPECT_EQ(told.front().lines[2], "Initializing . . .");
    EXPECT_EQ(told[1].screen, ReaderScreen::Title);
    EXPECT_TRUE(told[1].lines.empty());
    EXPECT_EQ(told.back().screen, ReaderScreen::Closing);
    EXPECT_EQ(told.back().lines.size(), 3u) << "the closing lines, without the empty one";
    const auto shots_off = told_in("Space Esc", false);
    EXPECT_EQ(shots_off.front().lines[1], "Screen Shots Are Off");
}

TEST(ReaderScreens, AnAdvertIsNamedByItsItemAndTellsItsTicker) {
    build_menu_tree();
    // The predicate is given the item's value, here the advert's number, so the way found leads to
    // advert 1 and not just to the first advert in the menus.
    const MenuWay advert = first_way_to(MenuKind::Advert, [](uint8_t number) { return number == 1; });
    if (!advert.item) {
        SKIP_UNLESS_OWN_ISSUE();
        FAIL() << "the issue's menus hold no item for advert 1";
    }
    // After the advert's own keys, the three Escs leave the advert, then its menu, then the main
    // menu, which ends the run.
    const auto adverts = of_kind(told_in("Space " + advert.keys() + "Esc Esc Esc"), ReaderScreen::Advert);
    ASSERT_EQ(adverts.size(), 1u);
    EXPECT_FALSE(adverts[0].item_title.empty());
    ASSERT_EQ(adverts[0].lines.size(), 1u);
    // Byte 0 of AdvertTicker holds the text's length and the text starts at byte 1, so the string
    // is built from pointer and count.
    const std::string ticker(reinterpret_cast<const char*>(AdvertTicker + 1), AdvertTicker[0]);
    // With position 0, rfind can match at the very start alone, which makes this a prefix test.
    EXPECT_EQ(ticker.rfind(adverts[0].lines[0], 0), 0u) << "the ticker's text, its trailing blanks gone";
    EXPECT_NE(adverts[0].lines[0].back(), ' ');
}

TEST(ReaderScreens, EachShotOfAReleaseTellsItsNumberAndTheRelease) {
    // The three Enters open the groups, a release list and a release's page; S then opens its
    // shots and each "a" moves on.
    const auto shots =
        of_kind(told_in("Space Enter Enter Enter S a a a a a a a a Esc Esc Esc Esc"), ReaderScreen::Shot);
    ASSERT_GE(shots.size(), 2u);
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        // The total in each line must equal the number of shot screens told. With three shots the
        // lines run from "1 of 3" to "3 of 3", so a shot told twice or never reached breaks the
        // match.
        EXPECT_EQ(shots[i].lines,
                  Lines{"Screen shot " + std::to_string(i + 1) + " of " + std::to_string(shots.size())});
        EXPECT_EQ(shots[i].item_title, shots[0].item_title) << "the release whose page opened them";
        EXPECT_FALSE(shots[i].item_title.empty());
    }
}

TEST(ReaderScreens, TheOptionsTellTheirSettingsAtEachChange) {
    // Up wraps from the first main menu item to the last, the options.
    const auto options = of_kind(told_in("Space Up Enter M K - Esc Esc"), ReaderScreen::Options);
    ASSERT_EQ(options.size(), 4u) << "on entry and after each of the three keys";
    EXPECT_EQ(options[0].lines, (Lines{"Music is: Off", "Sorted by: Group", "Scroller is: On", "Background is: Blue",
                                       "Text Colour is: Green", "Volume: 255 of 255"}));
    EXPECT_EQ(options[1].lines[0], "Music is: On");
    // Each telling repeats the whole list in the same order, so a changed setting is found at its
    // index from options[0].
    EXPECT_EQ(options[2].lines[2], "Scroller is: Off");
    // One press of minus takes 5 off the volume: 255 becomes 250.
    EXPECT_EQ(options[3].lines.back(), "Volume: 250 of 255");
}

TEST(ReaderScreens, TheErrorScreenTellsItsLines) {
    const auto told = told_in("Enter break");
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().screen, ReaderScreen::Error);
    ASSERT_GE(told.back().lines.size(), 3u);
    EXPECT_EQ(told.back().lines[0].rfind("Our apologies, an error has occured.", 0), 0u);
    EXPECT_NE(told.back().lines[2].find("Runtime Error : 255"), std::string::npos);
}

// A link names a release in any case; a name that differs in more than
// case is no release's. The release is the first that the first group
// lists.
struct LinkLookUp {
    std::string release;
    std::vector<uint8_t> listed_at;
    // One entry per name tried, in the order upper case, lower case, name with an "s" added:
    // whether it was found, and the path given.
    std::vector<std::pair<bool, std::vector<uint8_t>>> found;
} link;

// Runs as the shot handler, while the magazine's menus are live, and leaves its results in link
// for the test to check after the run. If the list has no page item it returns early, and the
// empty release name then fails the test's assertion.
void find_in_any_case(std::string_view, std::string_view) {
    const uint8_t groups = menu_item(MenuNumber::Main, 1).value;
    const uint8_t list = menu_item(groups, 1).value;
    const uint8_t item = first_item_of(list, MenuKind::Page);
    if (!item) return;
    link.release = std::string(menu_item(list, item).title.view());
    // Item 1 of the main menu opens the groups, item 1 there opens the list, and the last number
    // is the release's place in that list.
    link.listed_at = {1, 1, item};
    std::string upper = link.release, lower = link.release;
    // The cast to unsigned char is needed because toupper and tolower are undefined for negative
    // values, which a title byte above 127 can be as a plain char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& wanted : {upper, lower, link.release + "s"}) {
        uint8_t path[ReaderPathCapacity] = {}, length = 0;
        const bool found = find_release_path(wanted, path, length);
        link.found.push_back({found, std::vector<uint8_t>(path, path + length)});
    }
}

TEST(ReaderScreens, ALinkNamesAReleaseInAnyCase) {
    TempFolder folder;
    // The handler appends to link.found, so results of an earlier run in the same process must go
    // first.
    link = LinkLookUp{};
    run_magazine("Space shot:x", find_in_any_case);
    ASSERT_FALSE(link.release.empty()) << "the first group lists a release";
    ASSERT_EQ(link.found.size(), 3u);
    EXPECT_TRUE(link.found[0].first);
    EXPECT_TRUE(link.found[1].first);
    EXPECT_EQ(link.found[0].second, link.listed_at);
    EXPECT_EQ(link.found[1].second, link.listed_at);
    EXPECT_FALSE(link.found[2].first);
    if (built_for_own_issue()) {
        EXPECT_EQ(link.release, "Ashen Crown Saga") << "as the browser's link test walks it";
        EXPECT_EQ(link.listed_at, (std::vector<uint8_t>{1, 1, 3}));
    }
}

}  // namespace
