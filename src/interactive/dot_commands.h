// SPDX-License-Identifier: MIT
// The commands of the interactive mode: ".help", ".table", ".scopes" and
// ".reset".
//
// A command is a line that holds one word and begins with a dot at its
// first byte. No such line can do anything as a program line (a lone name
// only warns, or is undefined), so taking it as a command hides nothing: a
// variable called ".table" is still updated by ".table = 1" and read by
// "PRINT .table", and a line that starts with a blank is never a command.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "driver/run.h"

namespace blocklang {

inline constexpr std::array<std::string_view, 4> commandNames{".help", ".table", ".scopes",
                                                              ".reset"};

/// True when line is a command line, known or not.
[[nodiscard]] bool isCommandLine(std::string_view line);

/// Runs the command on line, which isCommandLine accepted, and appends what
/// it shows to out. Returns false, changing nothing, when no command has
/// that name; complaint then says so.
[[nodiscard]] bool runCommand(std::string_view line, Run& run, std::string& out,
                              std::string& complaint);

}  // namespace blocklang
