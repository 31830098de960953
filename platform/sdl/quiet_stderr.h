// SPDX-License-Identifier: MIT
// The libraries under SDL report each step they fail on stderr before SDL
// moves on or gives up: ALSA without a sound card, Wayland's client library
// without a runtime folder, Xlib for a display it cannot reach. The program
// says in its own words what matters, so while such a step runs stderr
// leads nowhere.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace sdl {

struct QuietStandardError {
    int saved = -1;
    QuietStandardError() {
        std::fflush(stderr);
        int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0) return;
        saved = dup(STDERR_FILENO);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    ~QuietStandardError() {
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
};

}  // namespace sdl
