// SPDX-License-Identifier: MIT
// blocklang --format: each file in canonical form, written to standard
// output, rewritten in place (-w), or only checked (--check), as formatters
// run in CI do.
#pragma once

#include "console/options.h"

namespace blocklang {

/// Formats the files that options name and returns the exit status: 0 when
/// all went well (with --check: every file was already formatted), 1 when
/// --check found a file that is not, 2 when a file could not be read or
/// written, or standard output could not be written. A file in trouble is
/// reported and the others are still done.
[[nodiscard]] int runFormat(const Options& options);

}  // namespace blocklang
