// SPDX-License-Identifier: MIT
// ziruvazi-tool export DIR: the archive export needs the magazine itself
// (engine, issue, headless machine), which this tool does not carry, so it
// hands over to ziruvazi-export beside it: same arguments, same terminal,
// its exit status.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/tool/commands.h"

namespace {

std::string folder_of_this_program() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    path[length] = '\0';
    std::string folder(path);
    const size_t slash = folder.rfind('/');
    return slash == std::string::npos ? "" : folder.substr(0, slash);
}

}  // namespace

int export_command(const ParsedArguments& arguments) {
    const std::string folder = folder_of_this_program();
    if (folder.empty()) {
        std::fprintf(stderr, "ziruvazi-tool: cannot find the folder of this program\n");
        return 1;
    }
    const std::string program = folder + "/ziruvazi-export";
    // The folder after "--", so that a name starting with "-" stays a folder.
    std::string end_of_options = "--", target = arguments.operands[0];
    char* handed_over[] = {const_cast<char*>(program.c_str()), end_of_options.data(), target.data(), nullptr};
    std::fflush(stdout);
    execv(program.c_str(), handed_over);
    std::fprintf(stderr, "ziruvazi-tool: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}
