// SPDX-License-Identifier: MIT
// The menu tree as the reader reaches it: every panel is laid out by the
// magazine's own draw_menu, and its hot regions say which items can be
// chosen, so a list longer than its panel gives only the rows it shows.
#include <string>
#include <vector>

#include "menus/menus.h"
#include "releases/releases.h"
#include "shell/state.h"
#include "stats/stats.h"
#include "tools/export/export.h"

namespace {


// The items the panel of a menu offers, in region order.
std::vector<uint8_t> offered_items(uint8_t menu) {
    const uint8_t shown_menu = current_menu;
    current_menu = menu;
    clear_hot_regions();
    draw_menu();
    std::vector<uint8_t> items;
    for (int region = 1; region <= hot_region_count; ++region)
        if (HotRegionList[region].item != 0) items.push_back(HotRegionList[region].item);
    current_menu = shown_menu;
    clear_hot_regions();
    return items;
}

Entry walk(uint8_t menu, const std::string& title, std::vector<uint8_t> parents) {
    Entry entry;
    entry.kind = MenuKind::Submenu;
    entry.value = menu;
    entry.sort_type = settings.sort_type;
    entry.title = title;
    entry.parents = parents;
    if (shows_group_footer(menu, settings.sort_type)) {
        std::string lines[5];
        group_footer_lines(named_list_entry(menu), lines);
        for (const std::string& line : lines) entry.footer.push_back(plain_title(line));
    }
    parents.push_back(menu);
    for (uint8_t item : offered_items(menu)) {
        const MenuItem& chosen = menu_item(menu, item);
        Entry child;
        child.kind = chosen.kind;
        child.value = chosen.value;
        child.sort_type = settings.sort_type;
        child.title = plain_title(chosen.title.view());
        if (chosen.kind == MenuKind::Submenu) {
            // Deeper than the stack, or a number outside the table: choosing it does nothing.
            if (parents.size() > MenuDepthLimit || chosen.value < 1 || chosen.value > MenuCount) continue;
            child = walk(chosen.value, child.title, parents);
        }
        entry.children.push_back(child);
    }
    return entry;
}

const char* sort_note(SortType sort_type) { return sort_type == SortType::ByGameType ? "by game type" : "by group"; }

void set_sort_type(SortType sort_type) {
    settings.sort_type = sort_type;
    rebuild_release_menus(sort_type);
}

}  // namespace

int page_code_of(const Entry& entry) {
    switch (entry.kind) {
        case MenuKind::Page: return entry.value;
        case MenuKind::RankingsBySize: return 160;
        case MenuKind::RankingsByScore: return 161;
        default: return -1;
    }
}

Entry walk_menu_tree() {
    const SortType reader_sort = settings.sort_type;
    const SortType other_sort = reader_sort == SortType::ByGroup ? SortType::ByGameType : SortType::ByGroup;

    set_sort_type(other_sort);
    Entry other = walk(MenuNumber::Main, "Main Menu", {});
    set_sort_type(reader_sort);
    Entry tree = walk(MenuNumber::Main, "Main Menu", {});

    // The other sort's list of releases goes beside the reader's, behind the
    // same "IBM Reviews" item.
    const uint8_t reviews = menu_item(MenuNumber::Main, 1).value;
    for (size_t i = 0; i < tree.children.size(); ++i) {
        if (tree.children[i].kind != MenuKind::Submenu || tree.children[i].value != reviews) continue;
        for (const Entry& candidate : other.children)
            if (candidate.kind == MenuKind::Submenu && candidate.value != reviews &&
                candidate.title == tree.children[i].title) {
                tree.children[i].note = sort_note(reader_sort);
                tree.children.insert(tree.children.begin() + static_cast<long>(i) + 1, candidate);
                tree.children[i + 1].note = sort_note(other_sort);
                break;
            }
        break;
    }
    return tree;
}
