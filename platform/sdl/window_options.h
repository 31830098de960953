// SPDX-License-Identifier: MIT
// The window program's command line: where the magazine runs, how the
// picture is scaled, whether the mouse selects. Without options the window
// is the 1993 program: the current folder, the mouse only dismissing
// pictures.
#pragma once
#include <cstdint>
#include <string>

#include "platform/common/command_line.h"

enum class ScaleMode : uint8_t {
    Sharp,    // fills the window at 4:3; every source pixel the same size
    Integer,  // whole multiples of 320x240 only
};

struct WindowOptions {
    std::string folder;        // empty: the current folder
    bool user_folder = false;  // the reader's own folder of the magazine (the desktop entry's)
    ScaleMode scale = ScaleMode::Sharp;
    bool mouse = false;
};

extern const ProgramSpec WindowProgram;

enum class WindowStart : uint8_t { Run, Help, Version, BadCommandLine, BadVariable };

// The options first, then what they leave unset from the environment
// (ZIRUVAZI_SCALE, ZIRUVAZI_MOUSE; null when unset): --help, --version and
// an option given never fail because of a variable. For BadCommandLine and
// BadVariable `error` is one line saying what is wrong.
WindowStart read_window_options(int argc, char** argv, const char* scale_variable, const char* mouse_variable,
                                WindowOptions& options, std::string& error);

// The folder the magazine runs in: --dir with "~/" read as the home folder
// (a shell would expand it; a desktop entry passes it as it stands), or for
// --user-folder $XDG_DATA_HOME/ziruvazi, ~/.local/share/ziruvazi when that
// is unset or not absolute. Empty: the current folder.
std::string magazine_folder(const WindowOptions& options, const char* home, const char* xdg_data_home);
std::string expand_home(const std::string& folder, const char* home);

// The words the window's texts name: the archive, where it is looked for
// after the run's folder, and the reader's folder.
TextValues window_text_values(const std::string& archive_places);
// The title and date, for --version.
std::string window_about();
