// SPDX-License-Identifier: MIT
#include "tools/play/play_command.h"

namespace {

// main.cpp looks these options up by their name strings, so renaming one here needs the same
// change there, and the compiler won't catch a miss. Relative --shots and --text-screens folders
// are made absolute before the run enters --dir, so they count from the starting folder, not from
// DIR. The 16 MB in the help text repeats MaxScriptBytes in main.cpp.
constexpr OptionSpec PlayOptions[] = {
    {"dir", 0, "DIR", ArgumentKind::Folder, nullptr,
     "run the magazine in DIR (default: the current folder); its working files come and go there."},
    {"shots", 0, "DIR", ArgumentKind::Folder, nullptr,
     "where shot:NAME and page:NAME write their files (made when missing; default: the current folder)."},
    {"text-screens", 0, "DIR", ArgumentKind::Folder, nullptr,
     "keep each text screen the program leaves, and the last, as 01.txt, 02.txt, ... in DIR (made when missing)."},
    {"end-shot", 0, "NAME", ArgumentKind::Text, nullptr,
     "write the screen as the run ended (the closing or the error screen) as shot:NAME would."},
    {"mouse", 0, nullptr, ArgumentKind::Text, nullptr,
     "a click:X,Y on a menu item or a drawn button does what its key does."},
    {"script-file", 0, "FILE", ArgumentKind::File, nullptr,
     "read the script from FILE (\"-\": standard input), up to 16 MB, in place of SCRIPT, for a script longer than a "
     "command "
     "line can carry."},
};

// SCRIPT is optional here because --script-file can stand in for it. main() then demands exactly
// one source: neither gives a sum of 0, both give 2, and each ends as a usage error.
constexpr CommandSpec PlayCommand[] = {
    {nullptr, "[SCRIPT]", 0, 1, ArgumentKind::Text,
     "The magazine {title} on the headless machine, driven by a key script; screens as PNG and text.",
     "The machine's clock is virtual: a whole run with all its fades takes milliseconds. SCRIPT (or the "
     "--script-file) is whitespace-separated tokens: key names (Esc Enter Up Down Left Right PgUp PgDn Home End "
     "Tab S-Tab Del Alt-Q Alt-E Plus Minus Space, single letters or digits), click, click:X,Y, break, wait:MS "
     "(virtual time passes; at most 86400000, one day), shot:NAME (NAME.png of the screen as shown, and NAME.txt "
     "of a text screen) and page:NAME (the page the pager shows, as UTF-8 text, exactly as Extract writes it). "
     "Each token is handed over when the program polls for input and nothing is waiting, so a script never "
     "depends on timing. The first key dismisses the title picture; when the script is used up the run ends as "
     "closing the window does. The last text screen goes to standard output.\n"
     "\n"
     "  ziruvazi-play --shots /tmp/look \"Space shot:menu Enter shot:groups\"",
     PlayOptions},
};

// Status 3 replaces only a 0: if the magazine ends with 1 and a shot also fails, the exit status
// stays 1 and the failure shows only on stderr.
constexpr HelpSection PlaySections[] = {
    {"Exit status",
     "The program's own (0); 2 for a bad command line or script; 3 when a shot or page could not be written.", true},
    {"See also", "ziruvazi(6), ziruvazi-export(6), ziruvazi-tool(6)", false},
};

}  // namespace

// The manual generator uses the name here for its output files too, such as man/ziruvazi-play.6.
const ProgramSpec PlayProgram{"ziruvazi-play", "the magazine on the headless machine, driven by a key script", nullptr,
                              PlayCommand, PlaySections};
