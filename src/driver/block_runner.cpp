// SPDX-License-Identifier: MIT
// Each "START" opens a block and each "FINISH" closes the innermost one. The
// open blocks live in the run's scope stack rather than on the machine
// stack, so nesting has no bound but memory; what a run writes is the same
// as if every block ran in a nested call of its own.
#include "driver/block_runner.h"

#include <string_view>

namespace blocklang {

RunOutcome runBlock(Run& run, LineReader& input, LineRule rule) {
    std::string_view line;
    while (input.nextLine(line)) {
        switch (rule == LineRule::script ? run.runScriptLine(line) : run.runLine(line)) {
        case LineOutcome::next:
            break;
        case LineOutcome::finished:
            return RunOutcome::finished;
        case LineOutcome::declarationFailed:
            return RunOutcome::declarationFailed;
        }
    }
    run.endInput();
    return RunOutcome::finished;
}

}  // namespace blocklang
