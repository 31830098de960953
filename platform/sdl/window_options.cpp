// SPDX-License-Identifier: MIT
#include "platform/sdl/window_options.h"

#include <cstring>
#include <string_view>

#include "platform/common/printable_text.h"
#include "resources/resources.h"

namespace {

// read_window_options looks these names up as plain strings: dir and scale by their value,
// user-folder and mouse only by whether they were given. A name changed here has to change there
// too, or the option is no longer found. The default scale and the two scale words are also
// repeated in the code below.
constexpr OptionSpec WindowOptionTable[] = {
    {"dir", 0, "DIR", ArgumentKind::Folder, nullptr,
     "run the magazine in DIR (made when missing; ~/ is the home folder): its working files come and go there, "
     "and Extract writes its .REV files there. Default: the current folder, as in 1993."},
    {"user-folder", 0, nullptr, ArgumentKind::Text, nullptr,
     "run the magazine in the reader's own folder of it (made when missing): {userfolder}. The desktop entry "
     "starts it there, so the reviews saved with Extract are found there."},
    {"scale", 0, "MODE", ArgumentKind::Choice, "sharp integer",
     "sharp (the default): the picture fills the window or the screen at 4:3 with every pixel the same size; "
     "integer: whole multiples of 320x240 only, between black bars."},
    {"mouse", 0, nullptr, ArgumentKind::Text, nullptr,
     "a click on a menu item or a drawn button does what its key does, the wheel stands for Up and Down and the "
     "right button for Esc, and the pointer stays in full screen. Without it a click only dismisses a picture, as "
     "in 1993."},
};

// The single entry is both what read_window_options parses against and what WindowProgram carries,
// so an option added to the table reaches both.
constexpr CommandSpec WindowCommand[] = {
    {nullptr, "", 0, 0, ArgumentKind::Text, "The disk magazine {title} in a window.", nullptr, WindowOptionTable},
};

// The words in braces are the keys of window_text_values; a new one needs its pair there. The
// rules for the variables are restated from read_window_options and have to follow it.
constexpr HelpSection WindowSections[] = {
    {"Keys",
     "Up, Down, Tab and Shift+Tab move the highlight (it wraps), Enter opens, Esc goes back (at the main menu it "
     "leaves the magazine), B changes the menu background. On a page PgUp and PgDn turn, E or Alt+E saves a "
     "release page as a .REV text file in the magazine's folder (two beeps), S or Delete shows its screen shots, "
     "Q or Alt+Q leaves. On the options screen + - M S K B T set the volume, the music, the sort order, the "
     "scroller, the page background and the text colour. Any key or a click dismisses a picture. F11 or "
     "Alt+Enter toggles full screen; F12 saves the screen as it is shown as the next free ZIRUVAZI-NNN.PNG in the "
     "magazine's folder; Ctrl+C or Ctrl+Break is the break key. The last screen stays in the window until a "
     "key, and is also written to the terminal.",
     true},
    {"Files",
     "ZIRUVAZI.IDX and ZIRUVAZI.TXT: the working files, written in the magazine's folder at the start and "
     "removed at the end.\n"
     "\n"
     "NAME.REV: a release page saved with Extract, in the magazine's folder; ZIRUVAZI-NNN.PNG: a screen saved "
     "with F12, in the same folder.\n"
     "\n"
     "{archive}: the screen-shot archive, looked for in the magazine's folder, then {places}; without it the "
     "screen shots are off.\n"
     "\n"
     "{userfolder}: the reader's folder, for --user-folder.",
     true},
    {"Environment",
     "ZIRUVAZI_SCALE=sharp|integer: the scaling when --scale is not given.\n"
     "\n"
     "ZIRUVAZI_MOUSE=1: as --mouse (0 or empty: off).\n"
     "\n"
     "XDG_DATA_HOME: where --user-folder makes its ziruvazi folder.",
     true},
    {"Exit status",
     "0 when the magazine ends, also on its error screen; 1 without a display to open the window on; 2 for a bad "
     "command line or variable.",
     true},
    {"See also", "ziruvazi-play(6), ziruvazi-export(6), ziruvazi-tool(6)", false},
};

// Matches exact, lower-case names and writes `scale` only on a match. "Sharp" or an empty name
// gives false and leaves the old value, which is why callers can pass the options field itself.
bool scale_named(std::string_view name, ScaleMode& scale) {
    if (name == "sharp") scale = ScaleMode::Sharp;
    else if (name == "integer") scale = ScaleMode::Integer;
    else return false;
    return true;
}

}  // namespace

// The extern declaration in the header gives this const object external linkage; without it, the
// name would be local to this file.
const ProgramSpec WindowProgram{"ziruvazi", "the disk magazine in a window", nullptr, WindowCommand, WindowSections};

// Fields are written as they are read, so `options` is complete only on Run: --dir a with
// --user-folder returns BadCommandLine with both already set.
WindowStart read_window_options(int argc, char** argv, const char* scale_variable, const char* mouse_variable,
                                WindowOptions& options, std::string& error) {
    ParsedArguments parsed;
    switch (parse_arguments(WindowCommand[0], argc, argv, parsed, error)) {
        case ParseOutcome::Run: break;
        case ParseOutcome::Help: return WindowStart::Help;
        case ParseOutcome::Version: return WindowStart::Version;
        case ParseOutcome::Usage: return WindowStart::BadCommandLine;
    }
    if (const std::string* folder = parsed.value("dir")) {
        // An empty folder stands for the current one and would also slip past the two-folders
        // check below, so an explicitly empty --dir is refused here.
        if (folder->empty()) {
            error = "--dir needs a folder";
            return WindowStart::BadCommandLine;
        }
        options.folder = *folder;
    }
    options.user_folder = parsed.given("user-folder");
    if (options.user_folder && !options.folder.empty()) {
        error = "--dir and --user-folder name two folders";
        return WindowStart::BadCommandLine;
    }
    // An empty ZIRUVAZI_SCALE still counts as set and is refused, while a null one leaves
    // options.scale as the caller had it.
    if (const std::string* scale = parsed.value("scale")) {
        if (!scale_named(*scale, options.scale)) {
            error = "--scale must be sharp or integer, not \"" + printable_text(*scale) + "\"";
            return WindowStart::BadCommandLine;
        }
    } else if (scale_variable && !scale_named(scale_variable, options.scale)) {
        error = "ZIRUVAZI_SCALE must be sharp or integer, not \"" + printable_text(scale_variable) + "\"";
        return WindowStart::BadVariable;
    }
    if (parsed.given("mouse")) {
        options.mouse = true;
    } else if (mouse_variable) {
        // Only these exact spellings count: "01" or "yes" is refused. When the variable is null,
        // options.mouse keeps the caller's value.
        if (std::strcmp(mouse_variable, "1") == 0) options.mouse = true;
        else if (std::strcmp(mouse_variable, "0") == 0 || !*mouse_variable) options.mouse = false;
        else {
            error = "ZIRUVAZI_MOUSE must be 1 or 0, not \"" + printable_text(mouse_variable) + "\"";
            return WindowStart::BadVariable;
        }
    }
    return WindowStart::Run;
}

std::string expand_home(const std::string& folder, const char* home) {
    // Dropping only the tilde keeps the slash: with home /home/r, "~/mag" becomes /home/r/mag and
    // "~" becomes /home/r. "~other/mag" is returned unchanged, as is every folder when home is
    // null or empty.
    if (home && *home && (folder == "~" || folder.starts_with("~/"))) return home + folder.substr(1);
    return folder;
}

// Only works out the path and creates nothing. With user_folder set, options.folder is not looked
// at.
std::string magazine_folder(const WindowOptions& options, const char* home, const char* xdg_data_home) {
    if (!options.user_folder) return expand_home(options.folder, home);
    // The XDG rule: a relative XDG_DATA_HOME is ignored.
    if (xdg_data_home && xdg_data_home[0] == '/') return std::string(xdg_data_home) + "/ziruvazi";
    // Without a home the result is ./.local/share/ziruvazi, below the current folder.
    return std::string(home && *home ? home : ".") + "/.local/share/ziruvazi";
}

// The reader's folder is given as fixed wording, not the path magazine_folder works out, so the
// text is the same whatever the environment holds.
TextValues window_text_values(const std::string& archive_places) {
    return {{"title", IssueTitle},
            {"archive", ShotArchiveFileName},
            {"places", archive_places},
            {"userfolder", "$XDG_DATA_HOME/ziruvazi (~/.local/share/ziruvazi)"}};
}

std::string window_about() { return std::string(IssueTitle) + " (" + IssueDate + ")"; }
