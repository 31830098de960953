// SPDX-License-Identifier: MIT
// ziruvazi-play's command line: its usage, --help, man page and completion.
#pragma once
#include "platform/common/command_line.h"

extern const ProgramSpec PlayProgram;
