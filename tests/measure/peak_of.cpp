// SPDX-License-Identifier: MIT
// peak_of REPORT PROGRAM ARGS...: runs PROGRAM as a child of this small
// process and writes its peak resident size (KB) to REPORT; exits with the
// child's status (128 + the signal when a signal ended it). A test cannot
// fork the program itself: a child of a large test process starts its peak
// at the test's size, and exec keeps that figure.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: peak_of REPORT PROGRAM ARGS...\n");
        return 125;
    }
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return 126;
    std::FILE* report = std::fopen(argv[1], "w");
    if (!report) return 126;
    std::fprintf(report, "%ld\n", usage.ru_maxrss);
    std::fclose(report);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
