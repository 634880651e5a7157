// SPDX-License-Identifier: MIT
// The main loop: runs the lines of one input through a run, one at a time.
#pragma once

#include "driver/line_reader.h"
#include "driver/run.h"

namespace blocklang {

enum class RunOutcome {
    /// The outermost block ended, at its "FINISH" or at the end of the input.
    finished,
    /// A "VAR" line failed and no further line was read.
    declarationFailed,
};

/// How the lines are run: as the console session runs them, or as lines of a
/// script, whose "#!" first line is skipped (Run::runScriptLine).
enum class LineRule { console, script };

/// Runs the lines of input through run until its outermost block ends or a
/// "VAR" line fails; at the end of the input, reports the blocks still open.
[[nodiscard]] RunOutcome runBlock(Run& run, LineReader& input, LineRule rule = LineRule::console);

}  // namespace blocklang
