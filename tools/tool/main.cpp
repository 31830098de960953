// SPDX-License-Identifier: MIT
// ziruvazi-tool: the host tools that build an issue and work with its files.
#include <cstdio>
#include <cstring>
#include <new>

#include "tools/lib/printable_text.h"
#include "tools/tool/commands.h"
#include "tools/lib/out_of_memory.h"

namespace {

struct Command {
    const char* name;
    int (*run)(int, char**);
    const char* usage;
};

const Command Commands[] = {
    {"build-issue", build_issue_command, "build-issue SRC OUT"},
    {"implode", implode_command, "implode [--flags N] IN OUT"},
    {"explode", explode_command, "explode IN OUT"},
    {"zip", zip_command, "zip [--flags N] OUT.zip FILES..."},
    {"unzip", unzip_command, "unzip IN.zip DIR"},
    {"png2gif", png2gif_command, "png2gif IN.png OUT.gif"},
    {"gif2png", gif2png_command, "gif2png IN.gif [OFFSET] OUT.png"},
    {"export", export_command, "export DIR"},
    {"icon", icon_command, "icon PICTURE.png X Y SIZE OUT_DIR"},
};

int usage() {
    std::fprintf(stderr, "usage: ziruvazi-tool COMMAND ...\n");
    for (const Command& command : Commands) std::fprintf(stderr, "  ziruvazi-tool %s\n", command.usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc < 2) return usage();
    for (const Command& command : Commands)
        if (std::strcmp(argv[1], command.name) == 0) return command.run(argc - 2, argv + 2);
    std::fprintf(stderr, "ziruvazi-tool: unknown command '%s'\n", printable_text(argv[1]).c_str());
    return usage();
} catch (const std::bad_alloc&) {
    return report_out_of_memory("ziruvazi-tool");
}
