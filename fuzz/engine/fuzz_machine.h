// SPDX-License-Identifier: MIT
// What the engine targets share: a scratch folder to run in, the fuzzed
// working files written into it, and a fresh headless machine per input.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/scratch_folder.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/files.h"
#include "shell/run_error.h"
#include "shell/shell.h"

namespace fuzz_machine {

// The program works in its current directory; each target gets its own.
inline void enter_scratch_folder() {
    if (chdir(fuzz_scratch::folder().c_str()) != 0) {
        std::perror("ziruvazi fuzz: scratch folder");
        std::abort();
    }
}

inline void write_file(const char* name, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(name, "wb");
    if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::perror(name);
        std::abort();
    }
}

// A fresh machine with the program's tables set up and the error screen in
// place, as after the start-up; a key wait that finds no script ends the run.
inline void start_program() {
    close_all_files();  // what the last input's run still held when it ended
    headless::reset();
    headless::set_end_of_script(headless::EndOfScript::Throw);
    initialise_program();
    install_error_screen();
}

// Runs `step`; a run that ends (the error screen, a requested stop) or waits
// for a key is a normal end for a fuzzed input, told by true. Anything else
// escapes.
template <typename Step> bool run_to_end(Step step) {
    try {
        step();
    } catch (const headless::ProcessEnded&) {
        return true;
    } catch (const headless::ScriptEnded&) {
        return true;
    }
    return false;
}

}  // namespace fuzz_machine
