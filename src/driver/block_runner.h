// SPDX-License-Identifier: MIT
// The interpreter's main loop: reads lines, dispatches each by its first
// word, and keeps the nesting of "START" ... "FINISH" blocks.
#pragma once

#include "driver/line_reader.h"
#include "storage/symbol_table.h"

namespace blocklang {

enum class RunOutcome {
    /// The outermost block ended, at its "FINISH" or at the end of the input.
    finished,
    /// A "VAR" line failed; its error report has been written and no further
    /// line was read. The process is meant to end at once.
    declarationFailed,
};

/// Runs the lines of input as the outermost block, sharing table with every
/// nested block. A block's "FINISH" removes the variables it declared;
/// blocks still open at the end of the input keep theirs.
[[nodiscard]] RunOutcome runBlock(SymbolTable& table, LineReader& input);

}  // namespace blocklang
