// SPDX-License-Identifier: MIT
// Outside text (a name from an archive, a token of a script) put into a
// message: control characters and bytes beyond ASCII shown as \xNN, so no
// byte of it can reach a terminal as a command.
#pragma once
#include <string>
#include <string_view>

std::string printable_text(std::string_view text);
