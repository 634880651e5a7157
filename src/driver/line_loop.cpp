// SPDX-License-Identifier: MIT
// Each "START" opens a block and each "FINISH" closes the innermost one. The
// open blocks live in the run's scope stack rather than on the machine
// stack, so nesting has no bound but memory; what a run writes is the same
// as if every block ran in a nested call of its own.
#include "driver/line_loop.h"

namespace blocklang {

PullResult pullLines(Run& run, LineSource& source, const InputRules& rules) {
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

}  // namespace blocklang
