// SPDX-License-Identifier: MIT
// The window program's command line: where the magazine runs, how the
// picture is scaled, whether the mouse selects. Without options the window
// is the 1993 program: the current folder, the mouse only dismissing
// pictures.
#pragma once
#include <cstdint>
#include <string>

enum class ScaleMode : uint8_t {
    Sharp,    // fills the window at 4:3; every source pixel the same size
    Integer,  // whole multiples of 320x240 only
};

struct WindowOptions {
    std::string folder;  // empty: the current folder
    ScaleMode scale = ScaleMode::Sharp;
    bool mouse = false;
};

enum class OptionsResult : uint8_t { Run, Help, Version, UnknownOption, BadOptionValue };

// Reads the environment's defaults (ZIRUVAZI_SCALE, ZIRUVAZI_MOUSE; null
// when unset), then the arguments, which win. For BadOptionValue `error` is one
// line saying what is wrong; for UnknownOption it names the argument.
OptionsResult parse_window_options(int argc, const char* const* argv, const char* scale_variable,
                                   const char* mouse_variable, WindowOptions& options, std::string& error);

// "~/" at the start of a folder stands for the home folder, as a shell
// would read it (a desktop entry passes it unexpanded).
std::string expand_home(const std::string& folder, const char* home);

// The --help text; `archive_places` lists where the screen-shot archive is
// looked for after the run's folder.
std::string usage_text(const std::string& archive_places);
std::string version_text();
