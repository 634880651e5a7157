// SPDX-License-Identifier: MIT
// The interactive mode: a person types a program one line at a time and
// sees at once what each line does, and may look inside the table and the
// open blocks with the dot commands.
#pragma once

#include <string>

namespace blocklang {

/// Runs fileName first, when it is not empty, as script mode does, and then
/// the lines of standard input in the same run: with a prompt, line editing
/// and history when standard input and output are terminals, plainly
/// otherwise. Returns the exit status: on a terminal 0, else 1 when an error
/// was reported and 0 when none was; 2 when fileName cannot be opened, read
/// or run, standard output cannot be written, or memory runs out.
[[nodiscard]] int runInteractiveSession(const std::string& fileName);

}  // namespace blocklang
