// SPDX-License-Identifier: MIT
// The core's one line loop: every front end is a source of lines and a sink,
// and pullLines pulls the lines from the source through the run, whose sink
// receives the values and diagnostics.
#pragma once

#include <string_view>

#include "driver/line_source.h"
#include "driver/run.h"

namespace blocklang {

/// How pullLines stopped.
struct PullResult {
    /// The outcome of the last line run: finished or declarationFailed when
    /// that line ended the input, next when the source ran out of lines.
    LineOutcome outcome;
    /// The last line pulled, valid until the source's next line.
    std::string_view lastLine;
};

/// Runs the lines of source through run, as rules say, until the outermost
/// block ends, a failed "VAR" ends the input, or the source has no line
/// left; in the last case, reports the blocks still open when rules ask.
[[nodiscard]] PullResult pullLines(Run& run, LineSource& source, const InputRules& rules);

}  // namespace blocklang
