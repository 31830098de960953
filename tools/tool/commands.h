// SPDX-License-Identifier: MIT
// The commands of ziruvazi-tool, each given its parsed command line (its
// table is in tool_command.cpp). Each returns the process exit status.
#pragma once
#include <string>

#include "platform/common/command_line.h"

int build_issue_command(const ParsedArguments& arguments);
int implode_command(const ParsedArguments& arguments);
int explode_command(const ParsedArguments& arguments);
int zip_command(const ParsedArguments& arguments);
int unzip_command(const ParsedArguments& arguments);
int png2gif_command(const ParsedArguments& arguments);
int gif2png_command(const ParsedArguments& arguments);
int export_command(const ParsedArguments& arguments);
int icon_command(const ParsedArguments& arguments);
int new_issue_command(const ParsedArguments& arguments);

// "ziruvazi-tool: MESSAGE" on stderr; the status 1 of a command that failed.
int fail(const std::string& message);
// A bad operand value: the line and the command's usage on stderr, status 2.
int bad_operand(const char* command, const std::string& problem);
