// SPDX-License-Identifier: MIT
// What a command of ziruvazi-tool says when it cannot go on, the same for
// every command.
#include <cstdio>

#include "tools/tool/commands.h"

int fail(const std::string& message) {
    std::fprintf(stderr, "ziruvazi-tool: %s\n", message.c_str());
    return 1;
}
