// SPDX-License-Identifier: MIT
// The subcommands of ziruvazi-tool. Each returns the process exit status.
#pragma once
#include <string>

// "ziruvazi-tool: MESSAGE" on stderr; the status 1 of a command that failed.
int fail(const std::string& message);
// "usage: ziruvazi-tool LINE" on stderr; the status 2 of a wrong command line.
int usage(const char* line);

int build_issue_command(int argc, char** argv);  // build-issue SRC OUT
int implode_command(int argc, char** argv);      // implode [--flags N] IN OUT
int explode_command(int argc, char** argv);      // explode IN OUT
int zip_command(int argc, char** argv);          // zip [--flags N] OUT.zip FILES...
int unzip_command(int argc, char** argv);        // unzip IN.zip DIR
int png2gif_command(int argc, char** argv);      // png2gif IN.png OUT.gif
int gif2png_command(int argc, char** argv);      // gif2png IN.gif [OFFSET] OUT.png
int export_command(int argc, char** argv);       // export DIR
int icon_command(int argc, char** argv);         // icon PICTURE.png X Y SIZE OUT_DIR
