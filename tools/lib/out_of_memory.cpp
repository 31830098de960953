// SPDX-License-Identifier: MIT
#include "tools/lib/out_of_memory.h"

#include <cstdio>

int report_out_of_memory(const char* program) {
    // No allocation here: the line is written as it stands.
    std::fputs(program, stderr);
    std::fputs(": out of memory\n", stderr);
    return 1;
}
