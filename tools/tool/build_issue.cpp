// SPDX-License-Identifier: MIT
// build-issue [--strict] SRC OUT: turns an issue's sources into the program's
// data; --strict makes a warning about what a reader could never reach or
// see an error.
#include <cstdio>
#include <string>

#include "tools/lib/issue_builder.h"
#include "tools/tool/commands.h"

int build_issue_command(const ParsedArguments& arguments) {
    std::string error;
    BuildMessages messages;
    const bool built =
        build_issue(arguments.operands[0], arguments.operands[1], messages, error, arguments.given("strict"));
    for (const std::string& note : messages.notes) std::fprintf(stderr, "build-issue: note: %s\n", note.c_str());
    for (const std::string& warning : messages.reader_warnings)
        std::fprintf(stderr, "build-issue: warning: %s\n", warning.c_str());
    if (!built) {
        std::fprintf(stderr, "build-issue: error: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
