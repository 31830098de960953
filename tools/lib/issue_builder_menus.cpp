// SPDX-License-Identifier: MIT
// The fixed menus from menus.txt: the main menu, the articles, the adverts,
// the trade-show updates and the group scoring, one line per item. The
// builder checks the tree the reader walks: every menu reached and within
// what its panel shows, every page an article that is there, every article
// and every shot reached from somewhere.
#include <algorithm>
#include <set>

#include "codecs/cp437.h"
#include "display/colour_codes.h"
#include "menus/menus.h"
#include "pages/pages.h"
#include "tools/lib/issue_builder.h"
#include "tools/lib/source_lines.h"
#include "tools/lib/text_source.h"

namespace {

// The line's fields; the title is all after the third '|', so it may hold
// the character itself.
std::vector<std::string> fields_of(const std::string& line) {
    // Too few bars yield fewer than four fields, which read_item refuses: "1 | Page" gives two.
    // With three bars the count is four even when the title is empty, and "1 | Label | 0 | A|B"
    // keeps A|B as its title.
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() < 3) {
        const size_t bar = line.find('|', start);
        if (bar == std::string::npos) break;
        fields.push_back(trim(line.substr(start, bar - start)));
        start = bar + 1;
    }
    fields.push_back(trim(line.substr(start)));
    return fields;
}

struct KindName {
    const char* name;
    MenuKind kind;
};
// Matched by exact spelling, case included, in read_item. A kind added here without a case of its
// own in read_item_value takes the value 0 only.
const KindName KindNames[] = {
    {"Label", MenuKind::Label},
    {"Submenu", MenuKind::Submenu},
    {"Advert", MenuKind::Advert},
    {"Page", MenuKind::Page},
    {"ScreenShot", MenuKind::ScreenShot},
    {"Options", MenuKind::Options},
    {"RankingsBySize", MenuKind::RankingsBySize},
    {"RankingsByScore", MenuKind::RankingsByScore},
};

// Picks a menu's items in file order. The pointers lead into menus.items and hold only while that
// vector is unchanged; an empty result means that the menu has no lines.
std::vector<const FixedMenuEntry*> menu_items_of(const IssueMenus& menus, uint8_t menu) {
    std::vector<const FixedMenuEntry*> items;
    for (const FixedMenuEntry& entry : menus.items)
        if (entry.menu == menu) items.push_back(&entry);
    return items;
}

// At most three digits keeps the value within what stoi can return without throwing, but still
// lets 256..999 through, so the callers check the range themselves.
bool is_number(const std::string& text) {
    return !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Takes an int so that the number is tested before it is narrowed: 257 cast to uint8_t would
// become 1 and pass for the main menu.
bool is_fixed_menu(int menu) {
    for (uint8_t fixed : FixedMenuNumbers)
        if (menu == fixed) return true;
    return false;
}

std::string fixed_menu_list() {
    std::string list;
    for (size_t i = 0; i < std::size(FixedMenuNumbers); ++i)
        list += (i == 0                                 ? ""
                 : i + 1 == std::size(FixedMenuNumbers) ? " or "
                                                        : ", ") +
                std::to_string(FixedMenuNumbers[i]);
    return list;
}

// The value of an item of `kind`; false with `error` when it is not one the
// kind takes.
bool read_item_value(MenuKind kind, const std::string& text, FixedMenuEntry& entry, std::string& error) {
    // Tested before the number check, which the word would fail. The flag matters beyond the
    // value: walk_menus does not follow a flagged entry, and check_menu_tree allows it in one
    // place only.
    if (kind == MenuKind::Submenu && text == "reviews") {
        entry.reviews = true;
        entry.value = MenuNumber::Groups;
        return true;
    }
    if (!is_number(text) || std::stoi(text) > 255) {
        error = "the value \"" + text + "\" is not a number 0..255";
        return false;
    }
    const int value = std::stoi(text);
    entry.value = static_cast<uint8_t>(value);
    switch (kind) {
        case MenuKind::Submenu:
            if (is_fixed_menu(value)) return true;
            error = "a Submenu leads to menu " + fixed_menu_list() + " (or \"reviews\"), not " + text;
            return false;
        case MenuKind::Advert:
            if (value == 1 || value == 2 || value == 4) return true;
            error = "a picture advert is number 1, 2 or 4, not " + text;
            return false;
        case MenuKind::Page:
            if (value >= FirstArticlePage && value <= LastArticlePage) return true;
            error = "a Page is an article, " + std::to_string(FirstArticlePage) + ".." +
                    std::to_string(LastArticlePage) + ", not " + text;
            return false;
        case MenuKind::ScreenShot:
            if (value >= 1) return true;
            error = "a ScreenShot is a shot number 1..255, not 0";
            return false;
        case MenuKind::Options:
            if (value == 1) return true;
            error = "the Options item's value is 1, not " + text;
            return false;
        default:
            if (value == 0) return true;
            error = "this kind's value is 0, not " + text;
            return false;
    }
}

// Checks the fields from left to right and stops at the first fault. The message names no place,
// since read_menus_file puts the path and line before it; entry.line is set there too.
bool read_item(const std::vector<std::string>& fields, FixedMenuEntry& entry, std::string& error) {
    if (fields.size() != 4) {
        error = "expected \"menu | kind | value | title\", found " + std::to_string(fields.size()) + " fields";
        return false;
    }
    if (!is_number(fields[0]) || !is_fixed_menu(std::stoi(fields[0]))) {
        error = "the menu \"" + fields[0] + "\" is not one of the fixed menus " + fixed_menu_list();
        return false;
    }
    entry.menu = static_cast<uint8_t>(std::stoi(fields[0]));
    const KindName* kind = nullptr;
    for (const KindName& k : KindNames)
        if (fields[1] == k.name) kind = &k;
    if (!kind) {
        error = "unknown kind \"" + fields[1] +
                "\"; a fixed menu item is a Label, Submenu, Advert, Page, ScreenShot, Options, RankingsBySize or "
                "RankingsByScore";
        return false;
    }
    entry.kind = kind->kind;
    if (!read_item_value(entry.kind, fields[2], entry, error)) return false;
    if (!text_source_to_bytes(fields[3], entry.title, error)) return false;
    for (unsigned char c : entry.title) {
        if (c < 0x20 || c == 0x7F) {
            error = "control character " + std::to_string(c) + " in the title";
            return false;
        }
    }
    if (entry.title.size() > MaxMenuTitleBytes) {
        error = "the title takes " + std::to_string(entry.title.size()) + " bytes (codes included); a menu title " +
                "holds at most " + std::to_string(MaxMenuTitleBytes) + ": cut " +
                std::to_string(entry.title.size() - MaxMenuTitleBytes);
        return false;
    }
    // A Label may be blank, as it is not selected. For the other kinds the test uses
    // visible_length, because a title can hold bytes, such as colour codes, and still show
    // nothing.
    if (entry.kind != MenuKind::Label && visible_length(entry.title) == 0) {
        error = "a selectable item needs a title the reader can see";
        return false;
    }
    return true;
}

// The tree the reader walks from `menu`, `depth` menus below the main menu:
// every submenu with items, no loop, and no deeper than the menu stack holds.
bool walk_menus(const IssueMenus& menus, uint8_t menu, int depth, std::vector<uint8_t> path_here,
                std::set<uint8_t>& reached, std::string& error) {
    // The set is shared by the whole walk, while path_here is a copy holding just the menus from
    // the main menu down to this one. Two menus may therefore lead to the same submenu; only a
    // return to a menu on the current path counts as a loop.
    reached.insert(menu);
    path_here.push_back(menu);
    for (const FixedMenuEntry* entry : menu_items_of(menus, menu)) {
        // The reviews item opens the release menus, which are rebuilt rather than read from this
        // file, so the walk does not go through it.
        if (entry->kind != MenuKind::Submenu || entry->reviews) continue;
        const std::string where = at(menus.path, entry->line) + "menu " + std::to_string(entry->value);
        if (menu_items_of(menus, entry->value).empty()) {
            error = where + " has no items";
            return false;
        }
        // Placed before the depth test so that a loop is reported as one; the depth limit would
        // end the recursion too, but with a misleading message.
        if (std::find(path_here.begin(), path_here.end(), entry->value) != path_here.end()) {
            error = where + " leads back to itself";
            return false;
        }
        // The main menu has depth 0, so its submenus lie at 1; with a limit of 3, a menu at depth
        // 3 could have no submenu of its own.
        if (depth + 1 > MenuDepthLimit) {
            error = where + " would lie " + std::to_string(depth + 1) + " menus deep; the menu stack holds " +
                    std::to_string(MenuDepthLimit);
            return false;
        }
        if (!walk_menus(menus, entry->value, depth + 1, path_here, reached, error)) return false;
    }
    return true;
}

}  // namespace

// Applies only the rules that one line can be judged by. Those between items are left to
// check_menu_tree, which uses the path and line numbers stored here for its messages.
bool read_menus_file(const std::string& path, IssueMenus& menus, std::string& error) {
    std::string source;
    if (!read_source_file(path, source, error)) return false;
    menus = IssueMenus{};
    menus.path = path;
    const std::vector<std::string> lines = split_source_lines(source);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string line = trim(lines[n]);
        if (line.empty() || line[0] == '#') continue;
        FixedMenuEntry entry;
        entry.line = n + 1;
        if (!read_item(fields_of(line), entry, error)) {
            error = at(path, n + 1) + error;
            return false;
        }
        menus.items.push_back(entry);
    }
    return true;
}

// Checks the items as a whole and stops at the first error: row counts, the reviews item,
// reachability, then pages against articles. It expects items accepted by read_menus_file, as it
// indexes by their values without testing them again. article_present holds one flag per article,
// counted from FirstArticlePage.
bool check_menu_tree(const IssueMenus& menus, const bool article_present[ArticleCount], const std::string& articles_dir,
                     std::string& error) {
    const std::string& path = menus.path;
    // Counts: what a fixed menu holds and what its panel shows.
    for (uint8_t menu : FixedMenuNumbers) {
        const std::vector<const FixedMenuEntry*> items = menu_items_of(menus, menu);
        if (items.size() > MenuRowsShown) {
            // The index is zero-based, so this names the first item too many; the size test above
            // guarantees that it exists.
            error = at(path, items[MenuRowsShown]->line) + "menu " + std::to_string(menu) + " has " +
                    std::to_string(items.size()) + " items; its panel shows at most " + std::to_string(MenuRowsShown);
            return false;
        }
    }
    const std::vector<const FixedMenuEntry*> main_items = menu_items_of(menus, MenuNumber::Main);
    if (main_items.empty()) {
        error = path + ": the main menu (menu 1) has no items";
        return false;
    }
    // The release menus are rebuilt behind the main menu's first item.
    if (!main_items[0]->reviews) {
        error = at(path, main_items[0]->line) +
                "the main menu's first item is \"Submenu | reviews\", the way to the releases";
        return false;
    }
    for (const FixedMenuEntry& entry : menus.items) {
        // Compares addresses, not contents: main_items points into the same vector that this loop
        // walks by reference. Looping over copies would make the rightful item fail as well.
        if (entry.reviews && &entry != main_items[0]) {
            error = at(path, entry.line) + "\"reviews\" is the main menu's first item, and only that";
            return false;
        }
    }

    std::set<uint8_t> reached_menus;
    if (!walk_menus(menus, MenuNumber::Main, 0, {}, reached_menus, error)) return false;
    for (const FixedMenuEntry& entry : menus.items) {
        if (!reached_menus.count(entry.menu)) {
            error = at(path, entry.line) + "no menu leads to menu " + std::to_string(entry.menu);
            return false;
        }
    }

    // Every page an article that is there, every article on a menu.
    bool reached[ArticleCount] = {};
    for (const FixedMenuEntry& entry : menus.items) {
        if (entry.kind != MenuKind::Page) continue;
        // Staying inside the arrays relies on read_item_value, which accepts only FirstArticlePage
        // to LastArticlePage for a Page.
        const int article = entry.value - FirstArticlePage;
        if (!article_present[article]) {
            error = at(path, entry.line) + "page " + std::to_string(entry.value) + " is not there: no " + articles_dir +
                    "/" + std::to_string(entry.value) + ".txt";
            return false;
        }
        reached[article] = true;
    }
    // The reverse check: an article that no Page item opens would be in the issue without a way to
    // it. One opened by several items is accepted.
    for (int article = 0; article < ArticleCount; ++article) {
        if (article_present[article] && !reached[article]) {
            error = articles_dir + "/" + std::to_string(FirstArticlePage + article) + ".txt: no menu item of " + path +
                    " opens this article (add a \"Page | " + std::to_string(FirstArticlePage + article) + "\" line)";
            return false;
        }
    }
    return true;
}
