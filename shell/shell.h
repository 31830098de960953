// SPDX-License-Identifier: MIT
// The program's spine: initialisation, start-up report, shutdown.
#pragma once
#include <cstdint>
#include <string>

void initialise_program();
void start_up();
void shut_down();

// The report's processor line for a class, with its colour code.
std::string processor_line(uint8_t processor_class);
