// SPDX-License-Identifier: MIT
// Where a program of the magazine finds the files installed with it: beside
// itself (the build's bin/), then in the data folder the build was
// configured with, found from the program's own folder (PREFIX/share/ziruvazi
// for PREFIX/bin/ziruvazi, /usr/share/games/ziruvazi for /usr/games/ziruvazi),
// wherever the tree was installed.
#pragma once
#include <string>
#include <vector>

std::string program_folder();  // empty when it cannot be told
std::vector<std::string> installed_folders();
// The installed folders for a reader: "A, then B" ("nowhere else" for none).
std::string installed_folders_text();
// The first installed folder holding a regular file NAME, as a path; empty
// when none does.
std::string installed_file(const char* name);
