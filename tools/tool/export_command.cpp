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
#include <vector>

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

int export_command(int argc, char** argv) {
    const std::string folder = folder_of_this_program();
    if (folder.empty()) {
        std::fprintf(stderr, "ziruvazi-tool: cannot find the folder of this program\n");
        return 1;
    }
    const std::string program = folder + "/ziruvazi-export";
    std::vector<char*> arguments;
    arguments.push_back(const_cast<char*>(program.c_str()));
    for (int i = 0; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    std::fflush(stdout);
    execv(program.c_str(), arguments.data());
    std::fprintf(stderr, "ziruvazi-tool: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}
