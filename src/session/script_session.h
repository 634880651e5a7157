// SPDX-License-Identifier: MIT
// Script mode: runs a program file (or standard input) with no prompt and
// no final key; values go to standard output, diagnostics to standard error
// in the GNU form.
#pragma once

#include "console/options.h"

namespace blocklang {

/// Runs the script that options name and returns the exit status: 0 when it
/// reported no error, 1 when it did, 2 when its file cannot be opened or
/// read or standard output cannot be written.
[[nodiscard]] int runScript(const Options& options);

}  // namespace blocklang
