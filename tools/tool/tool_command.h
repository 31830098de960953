// SPDX-License-Identifier: MIT
// ziruvazi-tool's command line: the table of its commands, their operands
// and options, which is their usage, --help, man page and completion.
#pragma once
#include "platform/common/command_line.h"

extern const ProgramSpec ToolProgram;
