// SPDX-License-Identifier: MIT
#include "tools/export/export_command.h"

namespace {

// Constant tables describing the export's command line: ExportProgram ties them together for main,
// which parses against commands[0], so the export's entry has to stay first.
constexpr CommandSpec ExportCommand[] = {
    {nullptr, "DIR", 1, 1, ArgumentKind::Folder, ExportSummary, ExportDescription, {}},
};

// The statuses listed here have to match what main returns.
constexpr HelpSection ExportSections[] = {
    {"Exit status",
     "0 when every file was written; 1 when one could not be (one line names it and the reason); 2 "
     "for a bad command line.",
     true},
    {"See also", "ziruvazi(6), ziruvazi-play(6), ziruvazi-tool(6)", false},
};

}  // namespace

const ProgramSpec ExportProgram{"ziruvazi-export", "the whole issue as text and pictures for an archive", nullptr,
                                ExportCommand, ExportSections};
