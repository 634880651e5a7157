// SPDX-License-Identifier: MIT
// The lines of a source as an observer of the run hears them: before the run
// takes a line it hears that the line runs, and of the block the line before
// opened or closed. pullLines wraps its source in one when the run is
// observed, so that a plain run's loop pays nothing for these events.
#pragma once

#include <concepts>  // std::derived_from
#include <cstddef>
#include <string_view>

#include "driver/line_source.h"
#include "driver/run.h"
#include "eval/run_observer.h"

namespace blocklang {

/// The lines of source, telling observer of each before the run takes it,
/// and of the block the line before opened or closed, as its mask asks.
template <std::derived_from<LineSource> Source>
class ObservedLines final : public LineSource {
public:
    ObservedLines(const Run& observedRun, Source& lines, const InputRules& lineRules,
                  RunObserver& runObserver)
        : run(observedRun),
          source(lines),
          rules(lineRules),
          observer(runObserver),
          tellsLines(runObserver.wants(RunObserver::watchLines)),
          tellsBlocks(runObserver.wants(RunObserver::watchBlocks)),
          depthBefore(observedRun.scopes().depth()) {}

    bool nextLine(std::string_view& line) override {
        reportBlockChange();
        if (!source.nextLine(line)) {
            return false;
        }
        // The interpreter line of a program file is counted, not run.
        if (tellsLines && !rules.skips(run.lineNumber(), line)) {
            observer.lineRan(run.lineNumber() + 1);
        }
        return true;
    }

    /// Tells the observer whether the last line opened or closed a block.
    void reportBlockChange() {
        if (!tellsBlocks) {
            return;
        }
        const std::size_t depth = run.scopes().depth();
        if (depth > depthBefore) {
            observer.blockOpened(run.lineNumber());
        } else if (depth < depthBefore) {
            observer.blockClosed(run.lineNumber());
        }
        depthBefore = depth;
    }

private:
    const Run& run;
    Source& source;
    const InputRules& rules;
    RunObserver& observer;
    bool tellsLines;
    bool tellsBlocks;
    std::size_t depthBefore;
};

}  // namespace blocklang
