// SPDX-License-Identifier: MIT
#include "platform/sdl/window_options.h"

#include <cstring>
#include <string_view>

#include "resources/resources.h"

#ifndef ZIRUVAZI_VERSION
#define ZIRUVAZI_VERSION "0"
#endif

namespace {

bool scale_named(std::string_view name, ScaleMode& scale) {
    if (name == "sharp") scale = ScaleMode::Sharp;
    else if (name == "integer") scale = ScaleMode::Integer;
    else return false;
    return true;
}

}  // namespace

OptionsResult parse_window_options(int argc, const char* const* argv, const char* scale_variable,
                                   const char* mouse_variable, WindowOptions& options, std::string& error) {
    if (scale_variable && !scale_named(scale_variable, options.scale)) {
        error = std::string("ZIRUVAZI_SCALE must be sharp or integer, not \"") + scale_variable + "\"";
        return OptionsResult::BadOptionValue;
    }
    if (mouse_variable) {
        if (std::strcmp(mouse_variable, "1") == 0) options.mouse = true;
        else if (std::strcmp(mouse_variable, "0") == 0 || !*mouse_variable) options.mouse = false;
        else {
            error = std::string("ZIRUVAZI_MOUSE must be 1 or 0, not \"") + mouse_variable + "\"";
            return OptionsResult::BadOptionValue;
        }
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // --name VALUE or --name=VALUE
        std::string_view name = argument, value;
        bool inline_value = false;
        if (size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            inline_value = true;
        }
        auto take_value = [&]() {
            if (inline_value) return true;
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        if (name == "--help" || name == "-h") return OptionsResult::Help;
        if (name == "--version") return OptionsResult::Version;
        if (name == "--mouse" && !inline_value) {
            options.mouse = true;
        } else if (name == "--dir") {
            if (!take_value() || value.empty()) {
                error = "--dir needs a folder";
                return OptionsResult::BadOptionValue;
            }
            options.folder = value;
        } else if (name == "--scale") {
            if (!take_value()) {
                error = "--scale needs sharp or integer";
                return OptionsResult::BadOptionValue;
            }
            if (!scale_named(value, options.scale)) {
                error = "--scale must be sharp or integer, not \"" + std::string(value) + "\"";
                return OptionsResult::BadOptionValue;
            }
        } else {
            error = std::string(argument);
            return OptionsResult::UnknownOption;
        }
    }
    return OptionsResult::Run;
}

std::string expand_home(const std::string& folder, const char* home) {
    if (home && *home && (folder == "~" || folder.starts_with("~/"))) return home + folder.substr(1);
    return folder;
}

std::string usage_text(const std::string& archive_places) {
    return std::string("usage: ziruvazi [--dir DIR] [--scale sharp|integer] [--mouse] [--help] [--version]\n") +
           IssueTitle +
           ", the disk magazine in a window.\n"
           "\n"
           "  --dir DIR      run the magazine in DIR (made when missing; ~/ is the home\n"
           "                 folder): its working files come and go there, and Extract\n"
           "                 writes its .REV files there. Default: the current folder.\n"
           "  --scale MODE   sharp (default): the picture fills the window at 4:3 with\n"
           "                 every pixel the same size; integer: whole multiples only.\n"
           "                 Also ZIRUVAZI_SCALE=sharp|integer.\n"
           "  --mouse        a click on a menu item or a drawn button does what its key\n"
           "                 does. Also ZIRUVAZI_MOUSE=1. Without it a click only\n"
           "                 dismisses a picture, as in 1993.\n"
           "  --help         this text\n"
           "  --version      the program, the issue and the version\n"
           "\n"
           "Keys: Up, Down, Tab and Shift+Tab move the highlight, Enter opens, Esc goes\n"
           "back (at the main menu it leaves the magazine), B changes the menu\n"
           "background; on a page PgUp and PgDn turn, E saves a review as a .REV file,\n"
           "S shows its screen shots, Q leaves. Alt+Enter toggles full screen; Ctrl+C\n"
           "or Ctrl+Break is the break key. The last screen stays until a key.\n"
           "\n"
           "The screen-shot archive " +
           ShotArchiveFileName +
           " is looked for in the magazine's folder,\n"
           "then " +
           archive_places + ".\n";
}

std::string version_text() {
    return std::string("ziruvazi ") + ZIRUVAZI_VERSION + " - " + IssueTitle + " (" + IssueDate + ")\n";
}
