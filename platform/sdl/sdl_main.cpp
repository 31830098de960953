// The magazine in a window. The run's last text screen is also left on the
// terminal, as it would stay on the DOS console after the program ends.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/vga_font.h"
#include "display/cp437.h"

namespace sdl {

namespace {

volatile std::sig_atomic_t interrupted = 0;
void on_interrupt(int) { interrupted = 1; }

// ANSI colour numbers of the sixteen text colours (the PC orders blue and
// red the other way round).
const int AnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

void catch_interrupt() {
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

bool interrupt_pending() {
    if (!interrupted) return false;
    interrupted = 0;
    return true;
}

void print_text_screen() {
    const uint8_t* cells = machine.video.mode != GraphicsMode || !machine.have_last_text ? machine.video.text : machine.last_text;
    int last_row = -1;
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column) {
            uint8_t c = cells[(row * 80 + column) * 2];
            uint8_t background = (cells[(row * 80 + column) * 2 + 1] >> 4) & 7;
            if ((c != ' ' && c != 0 && c != 0xFF) || background != 0) last_row = row;
        }
    std::string out;
    for (int row = 0; row <= last_row; ++row) {
        int end = 80;
        while (end > 0) {
            uint8_t c = cells[(row * 80 + end - 1) * 2];
            uint8_t background = (cells[(row * 80 + end - 1) * 2 + 1] >> 4) & 7;
            if ((c != ' ' && c != 0 && c != 0xFF) || background != 0) break;
            --end;
        }
        int current = -1;
        for (int column = 0; column < end; ++column) {
            uint8_t c = cells[(row * 80 + column) * 2];
            uint8_t attribute = cells[(row * 80 + column) * 2 + 1] & 0x7F;
            if (attribute != current) {
                int foreground = attribute & 15, background = (attribute >> 4) & 7;
                out += "\x1b[0;" + std::to_string((foreground & 8 ? 90 : 30) + AnsiColour[foreground & 7]) + ";" +
                       std::to_string(40 + AnsiColour[background]) + "m";
                current = attribute;
            }
            out += c == 0 ? std::string(" ") : cp437_to_utf8(std::string(1, static_cast<char>(c)));
        }
        out += "\x1b[0m\n";
    }
    std::fputs(out.c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace sdl

uint32_t largest_free_block() { return 64000; }
void* take_block(uint32_t bytes) {
    if (bytes > 64000) return nullptr;
    return std::malloc(bytes ? bytes : 1);
}
void release_block(void* block) { std::free(block); }

// The music kit is never started by this magazine.
void minimod_set_channel_volumes(uint8_t, uint8_t, uint8_t, uint8_t) {}
void minimod_stop() {}
void offer_file_to_reader(const char*) {}

void end_process(int status) {
    sdl::print_text_screen();
    sdl::close_speaker();
    SDL_Quit();
    std::exit(status);
}

int main() {
    sdl::catch_interrupt();
    if (!sdl::open_window()) {
        std::fprintf(stderr, "ziruvazi: no display to open the window on (%s)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    end_process(magazine_main());
}
