// SPDX-License-Identifier: MIT
// The magazine in a window. The run's last text screen stays in the window
// until a key, and is also left on the terminal, as it would stay on the
// DOS console after the program ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/common/installed_files.h"
#include "platform/platform.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/run_folder.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/sdl/terminal_text.h"
#include "platform/sdl/window_options.h"
#include "resources/resources.h"

namespace sdl {

void print_text_screen() {
    // In the graphics mode the last text screen is the one it replaced.
    bool graphics = machine.video.mode == GraphicsMode;
    const uint8_t* cells = last_text_screen(machine.video);
    int cursor_row = graphics ? 0 : machine.video.cursor_row;
    std::string out = terminal_text(cells, cursor_row, isatty(STDOUT_FILENO) == 1);
    std::fputs(out.c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace sdl

using sdl::machine;

// An extracted review: the beeps are all the magazine gives, and are
// silent without a sound card, so the window says where the file went.
void offer_file_to_reader(const char* name) { sdl::say_file_saved(name); }

void end_process(int status) {
    sdl::print_text_screen();
    sdl::keep_last_screen();
    sdl::close_speaker();
    // The window goes with the process's connection to the display. SDL_Quit
    // would destroy it first, racing the wake-up SDL's second connection may
    // still send it; the X library ends the process with status 1 on the
    // error that race gives.
    std::exit(status);
}

namespace {

// A start that cannot go on, said before any window opens: on stderr, and
// in a message box for a reader who started the magazine from a launcher
// and has no terminal to read it on.
void say_before_any_window(const std::string& problem) {
    std::fprintf(stderr, "ziruvazi: %s\n", problem.c_str());
    std::fflush(stderr);
    if (isatty(STDERR_FILENO) == 1 ||
        (!sdl::environment_value("DISPLAY") && !sdl::environment_value("WAYLAND_DISPLAY")))
        return;
    sdl::QuietStandardError quiet;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, IssueTitle, problem.c_str(), nullptr);
    SDL_Quit();
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const WindowStart start = read_window_options(argc, argv, std::getenv("ZIRUVAZI_SCALE"),
                                                  std::getenv("ZIRUVAZI_MOUSE"), machine.options, error);
    switch (start) {
        case WindowStart::Run: break;
        case WindowStart::BadVariable: std::fprintf(stderr, "ziruvazi: %s\n", error.c_str()); return 2;
        case WindowStart::Help:
        case WindowStart::Version:
        case WindowStart::BadCommandLine: {
            const ParseOutcome outcome = start == WindowStart::Help      ? ParseOutcome::Help
                                         : start == WindowStart::Version ? ParseOutcome::Version
                                                                         : ParseOutcome::Usage;
            return finish_without_running(outcome, WindowProgram, nullptr, error,
                                          window_text_values(installed_folders_text()), window_about());
        }
    }
    const std::string folder = magazine_folder(machine.options, std::getenv("HOME"), std::getenv("XDG_DATA_HOME"));
    if (!folder.empty()) {
        const std::string problem = enter_run_folder(folder);
        if (!problem.empty()) {
            say_before_any_window((machine.options.user_folder ? "--user-folder " : "--dir ") + problem);
            return 1;
        }
    }
    sdl::catch_signals();
    if (!sdl::open_window()) {
        std::fprintf(stderr, "ziruvazi: no display to open the window on (%s)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    end_process(magazine_main(
        {.pointer_selects = machine.options.mouse, .shot_archive_elsewhere = installed_file(ShotArchiveFileName)}));
}
