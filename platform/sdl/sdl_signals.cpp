// SPDX-License-Identifier: MIT
// Signals from outside: the terminal's break key (SIGINT) is the magazine's
// break key; SIGTERM and SIGHUP (a session ending, a service stopping the
// program) end the run as closing the window does. The handlers only set a
// flag; the window's event pump acts on it.
#include <csignal>

#include "platform/sdl/sdl_machine.h"

namespace sdl {

namespace {

volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t terminated = 0;

void on_interrupt(int) { interrupted = 1; }
void on_termination(int) { terminated = 1; }

void catch_signal(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

}  // namespace

void catch_signals() {
    catch_signal(SIGINT, on_interrupt);
    catch_signal(SIGTERM, on_termination);
    catch_signal(SIGHUP, on_termination);
    // A terminal copy into a closed pipe is no reason to end otherwise.
    std::signal(SIGPIPE, SIG_IGN);
}

bool interrupt_pending() {
    if (!interrupted) return false;
    interrupted = 0;
    return true;
}

bool termination_pending() { return terminated != 0; }

}  // namespace sdl
