// SPDX-License-Identifier: MIT
#include "tools/tool/tool_command.h"

#include "tools/export/export_command.h"

namespace {

// Describes the tool's command line as constant tables: the options of single commands, the
// commands themselves and the closing help sections, gathered in ToolProgram. The tool's main
// looks up a command here by name, and the parser checks the words against its entry before the
// command's function runs. The option tables come first because the command table refers to them.
constexpr OptionSpec BuildIssueOptions[] = {
    {"strict", 0, nullptr, ArgumentKind::Text, nullptr,
     "make each warning an error: a release no release list shows under either sort order, a line of a release "
     "page that would draw past the screen's right edge."},
};

// An option left out leaves the matching field of NextIssueChoices as it was, so the default is
// settled by the code that makes the issue.
constexpr OptionSpec NewIssueOptions[] = {
    {"number", 0, "N", ArgumentKind::Text, nullptr, "the new issue's number (default: the earlier one's + 1)."},
    {"date", 0, "TEXT", ArgumentKind::Text, nullptr, "the new issue's date as its closing screen writes it."},
};

// Shared by implode and zip. read_pack_options checks the digit again and turns it into a number,
// or into -1 when the option is absent. The values add up: 6 is 2 for the dictionary plus 4 for
// the trees. "best" names no value, so it is only asked for with given().
constexpr OptionSpec PackOptions[] = {
    {"flags", 0, "N", ArgumentKind::Choice, "0 2 4 6",
     "the variant: 2 for the 8 KB dictionary, 4 for three trees, 6 for both, 0 for neither. Without it each "
     "file gets the variant that packs it smallest."},
    {"best", 0, nullptr, ArgumentKind::Text, nullptr,
     "search much harder for the smallest stream, at many times the time."},
};

// The two numbers are the fewest and most operands, -1 meaning no limit. The command functions
// index their operands without counting them, so these bounds must fit that code: zip's minimum of
// 2 is the archive and one file, and gif2png's 2 to 3 leaves the offset optional. A new command
// needs an entry here, a function and a row in the Runs table of the tool's main.
constexpr CommandSpec ToolCommands[] = {
    {"build-issue", "SRC OUT", 2, 2, ArgumentKind::Folder,
     "Builds an issue from its sources in SRC into the program's data in OUT.",
     "It stops with a message naming the source file when a form or a size is wrong, and warns of what a reader "
     "could never reach or see.",
     BuildIssueOptions},
    {"new-issue", "FROM TO", 2, 2, ArgumentKind::Folder,
     "Copies the issue folder FROM into the new folder TO as the next issue.",
     "It sets the number, the date, the archive name that follows from them and the closing lines, moves each "
     "group's figures of FROM into its earlier figures, keeps the releases and shots as a starting point, and "
     "prints what the editor must still change. It refuses a TO that is there already.",
     NewIssueOptions},
    {"implode", "IN OUT", 2, 2, ArgumentKind::File,
     "Packs IN into a raw Imploded stream in OUT (two bytes of flags, then the stream).", nullptr, PackOptions},
    {"explode", "IN OUT", 2, 2, ArgumentKind::File, "Unpacks a raw Imploded stream IN into OUT.", nullptr, {}},
    {"zip", "OUT.zip FILES...", 2, -1, ArgumentKind::File,
     "Packs FILES into a standard ZIP archive whose entries use method 6 (Imploding), readable by any unzip.", nullptr,
     PackOptions},
    {"unzip",
     "IN.zip DIR",
     2,
     2,
     ArgumentKind::File,
     "Unpacks the ZIP archive IN.zip into DIR.",
     "The whole archive is checked first: names that leave DIR, one name for two different entries and entries "
     "sharing their data refuse it. Every file is made new (a link standing under its name is replaced, never "
     "written through) and no link inside DIR is followed.",
     {}},
    {"png2gif",
     "IN.png OUT.gif",
     2,
     2,
     ArgumentKind::File,
     "Writes the indexed picture IN.png as a GIF87a file with our encoder.",
     nullptr,
     {}},
    {"gif2png",
     "IN.gif [OFFSET] OUT.png",
     2,
     3,
     ArgumentKind::File,
     "Decodes the GIF87a image at OFFSET (default 0) of IN.gif with the magazine's own decoder into OUT.png.",
     nullptr,
     {}},
    {"export", "DIR", 1, 1, ArgumentKind::Folder, ExportSummary, ExportDescription, {}},
    {"icon",
     "PICTURE.png X Y SIZE OUT_DIR",
     5,
     5,
     ArgumentKind::File,
     "Cuts the program's icon from PICTURE.png: the square of SIZE pixels at X, Y.",
     "It writes ziruvazi-N.png for N = 16, 32, 48, 64, 128, 180, 192, 256 and 512, ziruvazi-maskable-512.png "
     "(the icon in the middle of a ground a launcher may cut to any shape) and window_icon.cpp for the window, "
     "into OUT_DIR.",
     {}},
};

// The statuses must agree with the code: fail() returns 1 and bad_operand gives 2, while export,
// once handed over, ends with the status of ziruvazi-export.
constexpr HelpSection ToolSections[] = {
    {"Exit status",
     "0 when the command did its work; 1 when it could not (one line says why; a file that could not be written "
     "whole is removed); 2 for a bad command line.",
     true},
    {"See also", "ziruvazi(6), ziruvazi-play(6), ziruvazi-export(6)", false},
};

}  // namespace

const ProgramSpec ToolProgram{
    "ziruvazi-tool", "the host tools that build an issue and work with its files",
    "The first word names the command; the command reads its own options and operands, and ziruvazi-tool COMMAND "
    "--help tells them. The build runs build-issue and icon; the others work with the issue's files and archives.",
    ToolCommands, ToolSections};
