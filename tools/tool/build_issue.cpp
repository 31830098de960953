// build-issue SRC OUT: turns an issue's sources into the program's data.
#include <cstdio>
#include <string>

#include "tools/lib/issue_builder.h"
#include "tools/tool/commands.h"

int build_issue_command(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ziruvazi-tool build-issue SRC OUT\n");
        return 2;
    }
    std::string error;
    const bool built = build_issue(argv[0], argv[1], error);
    for (const std::string& warning : issue_builder_warnings)
        std::fprintf(stderr, "build-issue: note: %s\n", warning.c_str());
    if (!built) {
        std::fprintf(stderr, "build-issue: error: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
