// SPDX-License-Identifier: MIT
// ziruvazi-manual OUT_DIR DATE DATA_DIR: the man pages (OUT_DIR/man/NAME.6)
// and the bash completions (OUT_DIR/completions/NAME) of the four programs,
// written from the programs' own option tables at build time. DATE is the
// release's date the pages carry; DATA_DIR the installed data folder they
// name.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/sdl/window_options.h"
#include "resources/resources.h"
#include "tools/export/export_command.h"
#include "tools/lib/output_file.h"
#include "tools/play/play_command.h"
#include "tools/tool/tool_command.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: ziruvazi-manual OUT_DIR DATE DATA_DIR\n");
        return 2;
    }
    const std::string out = argv[1], date = argv[2], data = argv[3];
    const std::string places = "the program's own folder, then " + data;
    const TextValues values = window_text_values(places);
    std::error_code made;
    for (const char* folder : {"/man", "/completions"}) std::filesystem::create_directories(out + folder, made);
    for (const ProgramSpec* program : {&WindowProgram, &PlayProgram, &ToolProgram, &ExportProgram}) {
        const std::string page = man_page(*program, values, date.c_str());
        const std::string completion = bash_completion(*program);
        std::string error;
        if (!write_output(out + "/man/" + program->name + ".6", page.data(), page.size(), OutputMode::Truncate,
                          error) ||
            !write_output(out + "/completions/" + program->name, completion.data(), completion.size(),
                          OutputMode::Truncate, error)) {
            std::fprintf(stderr, "ziruvazi-manual: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
