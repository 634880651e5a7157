// SPDX-License-Identifier: MIT
// The core's one line loop: every front end is a source of lines and a sink,
// and pullLines pulls the lines from the source through the run, whose sink
// receives the values and diagnostics, and the run's observer, if any,
// hears its events.
//
// Each "START" opens a block and each "FINISH" closes the innermost one. The
// open blocks live in the run's scope stack rather than on the machine
// stack, so nesting has no bound but memory; what a run writes is the same
// as if every block ran in a nested call of its own.
#pragma once

#include <concepts>  // std::derived_from
#include <string_view>

#include "driver/line_source.h"
#include "driver/observed_lines.h"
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

/// The loop of pullLines, which tells no observer.
template <std::derived_from<LineSource> Source>
[[nodiscard]] PullResult pullEachLine(Run& run, Source& source, const InputRules& rules) {
    std::string_view line;
    while (source.nextLine(line)) {
        const LineOutcome outcome = run.runLine(line, rules);
        if (outcome == LineOutcome::finished ||
            (outcome == LineOutcome::declarationFailed && rules.failedDeclarationEnds)) {
            return {outcome, line};
        }
    }
    if (rules.openBlocksReported) {
        run.endInput();
    }
    return {LineOutcome::next, line};
}

/// Runs the lines of source through run, as rules say, until the outermost
/// block ends, a failed "VAR" ends the input, or the source has no line
/// left; in the last case, reports the blocks still open when rules ask.
/// The run's observer, if any, hears of lines, blocks and the end as its
/// mask asks (run_observer.h). Made for each kind of source, so that a
/// final source's nextLine is a direct call the optimiser can inline into
/// the loop.
template <std::derived_from<LineSource> Source>
[[nodiscard]] PullResult pullLines(Run& run, Source& source, const InputRules& rules) {
    RunObserver* const observer = run.observer();
    if (observer == nullptr) [[likely]] {
        return pullEachLine(run, source, rules);
    }
    ObservedLines<Source> lines(run, source, rules, *observer);
    const PullResult result = pullEachLine(run, lines, rules);
    lines.reportBlockChange();
    if (observer->wants(RunObserver::watchEnd)) {
        observer->ended(run.lineNumber());
    }
    return result;
}

}  // namespace blocklang
