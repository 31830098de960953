// SPDX-License-Identifier: MIT
// The reader's place in the page: the address follows the reader, a screen
// reader hears what the screen shows, and an address that names a place
// (a menu path with an optional screenful of its page, or a release by its
// name) is walked to after the title with the keys a reader would press:
// Enter, Down, Up, Esc, Page Down and Page Up, one at a time, each when the
// program asks for a key. The page has checked the address's form; the
// walk checks that it leads somewhere before the first key.
#include <emscripten.h>

#include <cstring>
#include <string>

#include "codecs/cp437.h"
#include "platform/common/type_ahead.h"
#include "platform/platform.h"
#include "platform/web/web_machine.h"

// clang-format off
EM_JS(void, js_reader_moved, (const char* path, int page_screen, const char* words), {
    Module.ziruvazi.readerMoved(UTF8ToString(path), page_screen, UTF8ToString(words));
});
EM_JS(void, js_screen_shown, (const char* kind, const char* words), {
    Module.ziruvazi.screenShown(UTF8ToString(kind), UTF8ToString(words));
});
// The address's menu path (up to 6 items), its screenful (0: none) and the
// release it names ("" for none), as the page read them.
EM_JS(int, js_link_path, (uint8_t* path), {
    const link = Module.ziruvazi.link();
    if (!link || !link.path) return 0;
    link.path.forEach((item, i) => { HEAPU8[path + i] = item; });
    return link.path.length;
});
EM_JS(int, js_link_screen, (), { return Module.ziruvazi.link() ? Module.ziruvazi.link().screen : 0; });
// The release's name takes this many bytes in UTF-8 (0: the address names none).
EM_JS(int, js_link_release_bytes, (), {
    const link = Module.ziruvazi.link();
    return link && link.release ? lengthBytesUTF8(link.release) : 0;
});
EM_JS(void, js_link_release, (char* name, int size), {
    const link = Module.ziruvazi.link();
    stringToUTF8(link && link.release ? link.release : "", name, size);
});
EM_JS(void, js_link_refused, (const char* why), { Module.ziruvazi.linkRefused(UTF8ToString(why)); });
EM_JS(void, js_link_arrived, (), { Module.ziruvazi.linkArrived(); });
// clang-format on

namespace web {

namespace {

constexpr uint8_t PathCapacity = ReaderPathCapacity;
// A release is named by the title of the menu item that opens its page,
// which holds up to this many characters.
constexpr size_t ReleaseNameLongest = 40;
constexpr int WalkKeyLimit = 400;  // far more than any walk needs: past it the walk has lost its way

struct Place {
    bool told = false;
    uint8_t path[PathCapacity] = {};
    uint8_t length = 0;
    uint8_t page_code = 0;
    uint8_t page_screen = 0;

    bool operator==(const Place& other) const {
        return told == other.told && length == other.length && page_code == other.page_code &&
               page_screen == other.page_screen && std::memcmp(path, other.path, length) == 0;
    }
};

struct Walk {
    enum State : uint8_t { Idle, Waiting, Walking } state = Idle;
    uint8_t path[PathCapacity] = {};
    uint8_t length = 0;
    uint8_t screen = 0;   // 0: the menu item only
    std::string release;  // the name the address gives (CP437), "" for none
    int keys = 0;
    int move = 0;      // +1 after a Down, -1 after an Up
    Place before_key;  // where the reader was when the last key went
};

Place place;
Walk walk;

std::string path_text(const uint8_t* path, uint8_t length) {
    std::string text;
    for (uint8_t i = 0; i < length; ++i) {
        if (i) text += '.';
        text += std::to_string(path[i]);
    }
    return text;
}

void give_up(const std::string& why) {
    walk.state = Walk::Idle;
    js_link_refused(why.c_str());
}

std::string unknown_release(const std::string& utf8_name) {
    return "no menu lists a release named \"" + utf8_name + "\"";
}

// The release's name as the address gives it, in UTF-8, whatever its length.
std::string linked_release() {
    std::string name(static_cast<size_t>(js_link_release_bytes()), '\0');
    if (!name.empty()) js_link_release(name.data(), static_cast<int>(name.size()) + 1);
    return name;
}

void arrive() {
    walk.state = Walk::Idle;
    js_link_arrived();
}

// The address is read once the menus are built: at the title's wait.
void start_walk() {
    walk.state = Walk::Idle;
    walk.screen = static_cast<uint8_t>(js_link_screen());
    if (!walk.release.empty()) {
        if (!find_release_path(walk.release, walk.path, walk.length)) {
            give_up(unknown_release(linked_release()));
            return;
        }
        if (walk.screen == 0) walk.screen = 1;
    } else {
        walk.length = static_cast<uint8_t>(js_link_path(walk.path));
        if (!menu_path_exists(walk.path, walk.length, walk.screen != 0)) {
            give_up("no " + std::string(walk.screen ? "page" : "menu item") + " at " +
                    path_text(walk.path, walk.length));
            return;
        }
    }
    walk.keys = 0;
    walk.move = 0;
    walk.state = Walk::Walking;
}

bool same_prefix(uint8_t levels) { return place.length >= levels && std::memcmp(place.path, walk.path, levels) == 0; }

// The key code of the next key toward the address; 0 when there is no key
// to press.
uint16_t next_key() {
    if (!place.told) return KeyEnter;  // the title
    const bool on_page = place.page_code != 0;
    if (on_page) {
        if (place.length != walk.length || !same_prefix(walk.length) || walk.screen == 0) return KeyEsc;
        if (place.page_screen < walk.screen) return KeyPageDown;
        if (place.page_screen > walk.screen) return KeyPageUp;
        return 0;
    }
    if (place.length == 0) return KeyEsc;
    const uint8_t level = static_cast<uint8_t>(place.length - 1);
    if (level >= walk.length || !same_prefix(level)) return KeyEsc;
    const uint8_t here = place.path[level], wanted = walk.path[level];
    if (here < wanted) return KeyDown;
    if (here > wanted) return KeyUp;
    if (level + 1 < walk.length || walk.screen != 0) return KeyEnter;
    return 0;
}

}  // namespace

bool feed_link_key() {
    if (walk.state == Walk::Waiting && machine.video.mode == GraphicsMode) start_walk();
    if (walk.state != Walk::Walking) return false;
    if (walk.keys > 0 && walk.before_key == place) {
        give_up("the way to " + path_text(walk.path, walk.length) + " stopped at " +
                path_text(place.path, place.length));
        return false;
    }
    // A Down that wrapped round or went past the item, or an Up that did:
    // the item cannot be highlighted.
    if (walk.move != 0 && !place.page_code && place.length > 0 && walk.before_key.length == place.length) {
        const uint8_t level = static_cast<uint8_t>(place.length - 1);
        const int here = place.path[level], before = walk.before_key.path[level], wanted = walk.path[level];
        if ((walk.move > 0 && (here < before || here > wanted)) ||
            (walk.move < 0 && (here > before || here < wanted))) {
            give_up("no way to item " + std::to_string(wanted) + " of the menu at " + path_text(place.path, level));
            return false;
        }
    }
    const uint16_t key = next_key();
    if (key == 0) {
        arrive();
        return false;
    }
    if (++walk.keys > WalkKeyLimit) {
        give_up("the way to " + path_text(walk.path, walk.length) + " is too long");
        return false;
    }
    walk.before_key = place;
    walk.move = key == KeyDown ? 1 : key == KeyUp ? -1 : 0;
    put_key_code(machine.input.keys, key);
    return true;
}

// A name that no menu item's title could hold (too long, or a character
// the PC's code page lacks) is refused at once, as any unknown name is once
// the menus are built.
void prepare_link_walk() {
    walk = Walk{};
    uint8_t path[PathCapacity];
    const std::string release = linked_release();
    if (!release.empty()) {
        std::string error;
        if (!utf8_to_cp437(release, walk.release, error) || walk.release.size() > ReleaseNameLongest) {
            walk.release.clear();
            give_up(unknown_release(release));
            return;
        }
    }
    if (js_link_path(path) > 0 || !walk.release.empty()) walk.state = Walk::Waiting;
}

}  // namespace web

namespace {

// The page's names of the screens that are neither a menu nor a page.
const char* screen_kind(ReaderScreen screen) {
    switch (screen) {
        case ReaderScreen::Report: return "report";
        case ReaderScreen::Title: return "title";
        case ReaderScreen::Advert: return "advert";
        case ReaderScreen::Shot: return "shot";
        case ReaderScreen::Options: return "options";
        case ReaderScreen::Closing: return "closing";
        case ReaderScreen::Error: return "error";
        default: return "";
    }
}

std::string joined_lines(const ReaderPlace& told) {
    std::string words;
    for (uint8_t i = 0; i < told.line_count; ++i) {
        if (i) words += '\n';
        words += cp437_to_utf8(told.lines[i]);
    }
    return words;
}

// A screen opened from a menu item (an advert, a shot) is named by it.
void screen_shown(const ReaderPlace& told) {
    std::string words = joined_lines(told);
    if ((told.screen == ReaderScreen::Advert || told.screen == ReaderScreen::Shot) && !told.item_title.empty())
        words = cp437_to_utf8(told.item_title) + (words.empty() ? "" : "\n" + words);
    js_screen_shown(screen_kind(told.screen), words.c_str());
}

}  // namespace

void reader_moved(const ReaderPlace& told) {
    if (told.screen != ReaderScreen::Menu && told.screen != ReaderScreen::Page) {
        screen_shown(told);
        return;
    }
    web::Place now;
    now.told = true;
    now.length = told.path_length < web::PathCapacity ? told.path_length : web::PathCapacity;
    std::memcpy(now.path, told.path, now.length);
    now.page_code = told.page_code;
    now.page_screen = told.page_screen;
    web::place = now;

    std::string words;
    if (told.page_code == 0) {
        words = cp437_to_utf8(told.menu_title);
        if (!told.item_title.empty()) words += ": " + cp437_to_utf8(told.item_title);
    } else {
        words = joined_lines(told);
        if (!told.scores.empty()) words += "\n" + cp437_to_utf8(told.scores);
    }
    js_reader_moved(web::path_text(now.path, now.length).c_str(), told.page_code ? told.page_screen : 0, words.c_str());
}
