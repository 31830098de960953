// SPDX-License-Identifier: MIT
// The archive export's command line, the same for ziruvazi-export DIR and
// for ziruvazi-tool export DIR, which hands over to it.
#pragma once
#include "platform/common/command_line.h"

inline constexpr const char* ExportSummary =
    "The whole issue as text and pictures for an archive, written into DIR (made when missing).";
inline constexpr const char* ExportDescription =
    "The magazine itself runs on the headless machine, in a working folder of its own under $TMPDIR (or /tmp), "
    "so its working files never reach DIR or the current folder. DIR receives page-NNN.txt (every page the menus "
    "reach, in UTF-8), page-NNN-1.png, -2.png, ... (the pager's screens), menu-NN.png, options.png, title.png, "
    "the adverts, shot-NN.png, startup.png and closing.png with the text of both text screens, and index.html, "
    "everything in the order of the menu tree. Each file is reported as it is written. The issue's screen-shot "
    "archive is taken from the current folder, else from {places}; without it the shots are left out.";

extern const ProgramSpec ExportProgram;
