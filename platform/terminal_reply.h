// What the program prints in place of opening a window: its usage, its
// version, or the word on an option it does not know.
#pragma once

#include <cstdio>
#include <string_view>

#include "platform/command_line.h"

namespace orv {

// Prints the answer to a command line that asks for one: the usage and the
// version on `out`, an unknown option on `err`; nothing for Run. Returns the
// exit code: 2 for an unknown option, 1 when the answer could not be written
// (named on `err`), else 0.
int reply_on_terminal(const CommandLine& line, std::string_view version, std::FILE* out, std::FILE* err);

}  // namespace orv
