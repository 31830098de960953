// SPDX-License-Identifier: MIT
// The folder the magazine runs in (--dir): made when missing, then entered,
// and found writable before any window opens, so that a folder the run
// could not use is said at once rather than on the error screen.
#pragma once
#include <string>

// Makes the folder when it is missing and enters it. Empty when the run can
// use it; otherwise one line naming the folder and what is wrong with it,
// "FOLDER: the folder cannot be made (File exists)".
std::string enter_run_folder(const std::string& folder);
