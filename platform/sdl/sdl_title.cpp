// SPDX-License-Identifier: MIT
// The window's title says what the window did outside the magazine's
// picture: where Extract and the screenshot key saved their files, for a
// few seconds, and, while the last screen waits, how to leave it. Each
// saved file is also said on stdout.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/sdl/sdl_machine.h"

namespace sdl {

namespace {

// Long enough to read a folder's path; short enough not to be in the way.
constexpr auto MessageTime = std::chrono::seconds(4);
constexpr const char* TitleSeparator = " - ";
constexpr const char* LastScreenHint = "press a key to close";

std::string base_title;  // the title the window opened with
std::string message;     // shown until message_until
Clock::time_point message_until;
std::string shown_title;

std::string wanted_title() {
    if (!message.empty()) return base_title + TitleSeparator + message;
    if (machine.ending) return base_title + TitleSeparator + LastScreenHint;
    return base_title;
}

std::string current_folder() {
    char folder[4096];
    return getcwd(folder, sizeof folder) ? std::string(folder) : std::string(".");
}

void show_message(const std::string& words) {
    message = words;
    message_until = Clock::now() + MessageTime;
    update_title();
}

}  // namespace

void remember_window_title() {
    base_title = SDL_GetWindowTitle(machine.window);
    shown_title = base_title;
}

void update_title() {
    if (!machine.window) return;
    if (!message.empty() && Clock::now() >= message_until) message.clear();
    const std::string wanted = wanted_title();
    if (wanted == shown_title) return;
    SDL_SetWindowTitle(machine.window, wanted.c_str());
    shown_title = wanted;
}

void say_file_saved(const std::string& name) {
    const std::string words = "Saved " + name + " in " + current_folder();
    std::printf("%s\n", words.c_str());
    std::fflush(stdout);
    show_message(words);
}

void say_not_saved(const std::string& words) {
    std::fprintf(stderr, "ziruvazi: %s\n", words.c_str());
    std::fflush(stderr);
    show_message(words);
}

}  // namespace sdl
