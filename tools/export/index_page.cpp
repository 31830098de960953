// SPDX-License-Identifier: MIT
// index.html: one plain page that leads to everything written, in the order
// of the menu tree, with the release lists as tables. No scripts; every
// text of the issue is escaped.
#include <string>
#include <vector>

#include "display/colour_codes.h"
#include "menus/menus.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "shell/shell.h"
#include "tools/export/export.h"

namespace {

// Builds the index as one string from two sources: the menu tree, which gives order and titles,
// and the global `written`, which holds the names of the files. index_html lays out the sections;
// menu_section walks the tree recursively, sending release pages to release_table and other leaves
// to leaf_item. It has to run after the exports, because a name absent from `written` turns into
// plain text instead of a link. Plain text is escaped where it joins the markup, and helpers that
// return markup must not be escaped again.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// A link to a written file; the bare text when the file was not written.
std::string link(const std::string& file, std::string_view text) {
    if (file.empty()) return escaped(text);
    // The name carries no folder, so the links keep working when the whole export folder is moved.
    return "<a href=\"" + escaped(file) + "\">" + escaped(text) + "</a>";
}

// The closing screen's lines without their text-mode colour codes.
std::string closing_line(int n) {
    std::string plain;
    const std::string_view line = ClosingLines[n];
    for (size_t i = 0; i < line.size(); ++i) {
        const uint8_t byte = static_cast<uint8_t>(line[i]);
        // This ++i and the loop's own together skip two bytes, the code and the byte after it. A
        // code in last place simply ends the loop.
        if (byte == ForegroundCode || byte == BackgroundCode) {
            ++i;
            continue;
        }
        plain += line[i];
    }
    // The conversion comes last because the codes are recognised as raw CP437 bytes and
    // export_text expects them to be gone.
    return export_text(plain);
}

// `inner` is inserted as markup, so callers escape their own text; only `id` is escaped here.
std::string heading(int level, const std::string& inner, const std::string& id = "") {
    // HTML has no heading below h6, and menu_section goes one level deeper per submenu, so level 7
    // also becomes h6.
    const std::string tag = "h" + std::to_string(level > 6 ? 6 : level);
    std::string open = "<" + tag;
    if (!id.empty()) open += " id=\"" + escaped(id) + "\"";
    return open + ">" + inner + "</" + tag + ">\n";
}

std::string screen_links(const std::vector<std::string>& screens) {
    std::string out;
    for (size_t i = 0; i < screens.size(); ++i) {
        if (i) out += " ";
        // Counted from 1 like the file names: screens[0] of page 5 is page-005-1.png and gets the
        // text "1".
        out += link(screens[i], std::to_string(i + 1));
    }
    return out;
}

std::string shot_links(const ReleaseRecord& release) {
    std::string out;
    for (int i = 0; i < release.shot_count; ++i) {
        // Widened before adding, so the sum is made in 32 bits and matches the key type of
        // written.shots. A first shot of 12 with a count of 3 gives 12, 13 and 14.
        const uint32_t number = uint32_t{release.first_shot} + static_cast<uint32_t>(i);
        const auto found = written.shots.find(number);
        if (!out.empty()) out += " ";
        // A shot without a picture keeps its number in the row, as bare text.
        out += link(found == written.shots.end() ? "" : found->second, std::to_string(number));
    }
    return out;
}

// menu_section collects only entries that pass this test, which is what lets release_row call at()
// without a check of its own.
bool is_release_page(const Entry& entry) {
    if (entry.kind != MenuKind::Page) return false;
    const auto found = written.pages.find(entry.value);
    return found != written.pages.end() && found->second.is_release;
}

std::string release_row(const Entry& entry) {
    const PageRecord& page = written.pages.at(entry.value);
    const ReleaseRecord& r = page.release;
    // A group above 11 or a type above 17 falls back to entry 0 instead of reading past the
    // intended range.
    const char* group = GroupTable[r.group <= 11 ? r.group : 0].name;
    const char* type = GameTypeTable[r.game_type <= 17 ? r.game_type : 0];
    std::string row = "<tr><td>" + link(page_file(entry.value), plain_title(r.name.view())) + "</td>";
    // The null test is needed because a string_view must not be built from a null pointer; a null
    // name gives an empty cell.
    row += "<td>" + escaped(plain_title(group ? group : "")) + "</td>";
    row += "<td>" + escaped(plain_title(type ? type : "")) + "</td>";
    row += "<td class=\"score\">" + escaped(format_score(release_score(r))) + "</td>";
    row += "<td>" + screen_links(page.screens) + "</td>";
    row += "<td>" + shot_links(r) + "</td></tr>\n";
    return row;
}

std::string release_table(const std::vector<const Entry*>& releases) {
    std::string out =
        "<table>\n<thead><tr><th>Name</th><th>Group</th><th>Type</th><th>Score</th>"
        "<th>Screens</th><th>Shots</th></tr></thead>\n<tbody>\n";
    for (const Entry* entry : releases) out += release_row(*entry);
    return out + "</tbody>\n</table>\n";
}

std::string page_item(const Entry& entry) {
    // export_entry stored the page under the code from this same function, so the rankings entries
    // find their record too.
    const int code = page_code_of(entry);
    const auto found = written.pages.find(static_cast<uint8_t>(code));
    if (found == written.pages.end()) return "<li>" + escaped(entry.title) + " (not written)</li>\n";
    return "<li>" + link(page_file(static_cast<uint8_t>(code)), entry.title) +
           " (screens: " + screen_links(found->second.screens) + ")</li>\n";
}

// Returns an empty string for an absent key, which link() then shows as bare text.
template <typename Map, typename Key> std::string file_of(const Map& map, Key key) {
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

std::string leaf_item(const Entry& entry) {
    switch (entry.kind) {
        case MenuKind::Page:
        case MenuKind::RankingsBySize:
        case MenuKind::RankingsByScore: return page_item(entry);
        case MenuKind::Advert: {
            std::string item = "<li>" + link(file_of(written.adverts, entry.value), entry.title);
            // The frames exclude the still, which is the advert's own link, so "1" leads to
            // advert-1-frame-01.png.
            if (entry.value == 1 && !written.advert1_frames.empty()) {
                item += " (its animation, frame by frame:";
                for (size_t i = 0; i < written.advert1_frames.size(); ++i)
                    item += " " + link(written.advert1_frames[i], std::to_string(i + 1));
                item += ")";
            }
            return item + "</li>\n";
        }
        case MenuKind::ScreenShot: {
            const std::string file = file_of(written.shots, uint32_t{entry.value});
            return "<li>" + link(file, entry.title) + (file.empty() ? " (not in the archive)" : "") + "</li>\n";
        }
        case MenuKind::Options: return "<li>" + link(written.options, entry.title) + "</li>\n";
        case MenuKind::Notice: return "<li><em>" + escaped(entry.title) + "</em></li>\n";
        // Other kinds, such as labels, add nothing, so a menu holding only those gets no empty
        // list.
        default: return "";
    }
}

// Both the section and the contents link take their id from here, so the two cannot drift apart.
// The suffix gives a release list reached under both sort types two different ids.
std::string menu_id(const Entry& menu) {
    std::string id = "menu-" + std::to_string(menu.value);
    if (menu.value >= MenuNumber::FirstReleaseList)
        id += menu.sort_type == SortType::ByGameType ? "-by-type" : "-by-group";
    return id;
}

std::string menu_section(const Entry& menu, int level) {
    // The same sort_of_file key that export_menu stored the picture under; fixed menus are
    // therefore found under "by group" whatever their entry says.
    const std::string file = file_of(written.menus_by_sort[sort_of_file(menu)], menu.value);
    std::string title = escaped(menu.title);
    if (!menu.note.empty()) title += " <small>(" + escaped(menu.note) + ")</small>";
    std::string out =
        "<section>\n" + heading(level, title + " <small>[" + link(file, "menu screen") + "]</small>", menu_id(menu));

    std::vector<const Entry*> releases;
    std::string items;
    // At most one of the two collections is filled at a time, since each branch below flushes the
    // other before adding, so the fixed order in here never reorders children. Release, release,
    // notice, release becomes a table of two rows, a list of one item and a table of one row.
    auto flush = [&] {
        if (!items.empty()) out += "<ul>\n" + items + "</ul>\n";
        items.clear();
        if (!releases.empty()) out += release_table(releases);
        releases.clear();
    };
    for (const Entry& child : menu.children) {
        if (is_release_page(child)) {
            if (!items.empty()) flush();
            releases.push_back(&child);
        } else if (child.kind == MenuKind::Submenu) {
            // What was collected so far has to be written before the nested section, or it would
            // land behind the submenu it precedes.
            flush();
            out += menu_section(child, level + 1);
        } else {
            // This also happens for a child that leaf_item renders as nothing, so a label between
            // releases starts a new table.
            if (!releases.empty()) flush();
            items += leaf_item(child);
        }
    }
    // Writes the last run, which no later child has flushed.
    flush();
    if (!menu.footer.empty()) {
        out += "<pre class=\"figures\">";
        for (const std::string& line : menu.footer) out += escaped(line) + "\n";
        out += "</pre>\n";
    }
    return out + "</section>\n";
}

std::string contents(const Entry& main_menu) {
    // The fixed anchors here and below have to match the ids that index_html and shots_section
    // pass to heading().
    std::string out = "<nav>\n<ul>\n<li><a href=\"#start-up\">Start-up</a></li>\n";
    for (const Entry& child : main_menu.children) {
        if (child.kind != MenuKind::Submenu) continue;
        std::string title = escaped(child.title);
        if (!child.note.empty()) title += " (" + escaped(child.note) + ")";
        out += "<li><a href=\"#" + escaped(menu_id(child)) + "\">" + title + "</a></li>\n";
    }
    out += "<li><a href=\"#screen-shots\">Screen shots</a></li>\n<li><a href=\"#closing\">Closing screen</a></li>\n";
    return out + "</ul>\n</nav>\n";
}

std::string shots_section() {
    std::string out = "<section>\n" + heading(2, "Screen shots", "screen-shots");
    // The section is still written without an archive, so the contents link keeps its target.
    if (!written.shots_available) return out + "<p>The screen-shot archive was not there.</p>\n</section>\n";
    if (!written.shots.empty()) {
        out += "<table>\n<thead><tr><th>Shot</th><th>Shown with</th></tr></thead>\n<tbody>\n";
        // The map yields the shots by ascending number. Shots exported without an owner have no
        // entry in shot_owners and get an empty cell.
        for (const auto& [number, file] : written.shots)
            out += "<tr><td>" + link(file, std::to_string(number)) + "</td><td>" +
                   escaped(file_of(written.shot_owners, number)) + "</td></tr>\n";
        out += "</tbody>\n</table>\n";
    }
    if (!written.shots_not_shown.empty()) {
        out += "<p>Not in the archive:";
        // These stand in the order the export met them, tree first and leftover numbers after, so
        // they need not ascend.
        for (uint32_t number : written.shots_not_shown) out += " " + std::to_string(number);
        out += ".</p>\n";
    }
    return out + "</section>\n";
}

// The last rule indents a section inside another, so each submenu level moves a further 1em to the
// right.
const char* const Style =
    "body{font-family:sans-serif;max-width:64em;margin:1em auto;padding:0 1em;line-height:1.4}"
    "table{border-collapse:collapse;margin:.5em 0 1em}"
    "th,td{border:1px solid #999;padding:.15em .5em;text-align:left;vertical-align:top}"
    "th{background:#dde}td.score{text-align:right}"
    "pre.figures{background:#eee;padding:.4em;display:inline-block}"
    "section section{margin-left:1em}";

}  // namespace

std::string index_html(const Entry& main_menu) {
    const std::string title = closing_line(0);
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" +
                      escaped(title) + "</title>\n<style>" + Style + "</style>\n</head>\n<body>\n";
    out += "<h1>" + escaped(title) + "</h1>\n";
    out += "<p>" + escaped(closing_line(1)) + ". " + escaped(closing_line(2)) + ".</p>\n";
    out +=
        "<p>Every page is here as UTF-8 text (the lines Extract saves, with LF line ends) and as the "
        "pager's screens, one PNG per page of the pager; every menu and picture as PNG, in the order "
        "of the menu tree.</p>\n";
    out += contents(main_menu);

    out += "<section>\n" + heading(2, "Start-up", "start-up") + "<ul>\n";
    out +=
        "<li>" + link(written.startup, "The start-up report") + " (" + link(written.startup_text, "text") + ")</li>\n";
    out += "<li>" + link(written.title, "The title picture") + "</li>\n</ul>\n</section>\n";

    // Level 2 puts the main menu directly under the page's h1, beside the other sections; its
    // submenus start at h3.
    out += menu_section(main_menu, 2);
    out += shots_section();

    // export_closing sets both names only when both files were written, so these two links appear
    // together or not at all.
    out += "<section>\n" + heading(2, "Closing screen", "closing") + "<ul>\n<li>" +
           link(written.closing, "The closing screen") + " (" + link(written.closing_text, "text") +
           ")</li>\n</ul>\n</section>\n";
    return out + "</body>\n</html>\n";
}
