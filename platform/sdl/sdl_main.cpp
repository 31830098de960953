// The magazine in a window. The run's last text screen stays in the window
// until a key, and is also left on the terminal, as it would stay on the
// DOS console after the program ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/sdl/terminal_text.h"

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

void offer_file_to_reader(const char*) {}

void end_process(int status) {
    sdl::print_text_screen();
    sdl::keep_last_screen();
    sdl::close_speaker();
    SDL_Quit();
    std::exit(status);
}

int main() {
    sdl::catch_signals();
    if (!sdl::open_window()) {
        std::fprintf(stderr, "ziruvazi: no display to open the window on (%s)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    end_process(magazine_main());
}
