// SPDX-License-Identifier: MIT
// The one line loop, watched: pullWatchedLines runs the lines through
// pullLines as any front end does, with a name observer that hears of each
// line before it runs, of the block a line opened or closed, and of the line
// where the run ended; the names the statements and the evaluator meet it
// hears as the run sink's nameObserver. It hears of lines and blocks from
// around the loop, through the source, so that a plain run's loop pays
// nothing for them.
#pragma once

#include <concepts>  // std::derived_from
#include <cstddef>
#include <string_view>

#include "driver/line_loop.h"
#include "driver/line_source.h"
#include "driver/run.h"
#include "eval/name_observer.h"

namespace blocklang {

/// The lines of source, telling observer of each before the run takes it,
/// and of the block the line before opened or closed.
template <std::derived_from<LineSource> Source>
class WatchedLines final : public LineSource {
public:
    WatchedLines(const Run& watchedRun, Source& lines, const InputRules& lineRules,
                 NameObserver& names)
        : run(watchedRun),
          source(lines),
          rules(lineRules),
          observer(names),
          depthBefore(watchedRun.scopes().depth()) {}

    bool nextLine(std::string_view& line) override {
        reportBlockChange();
        if (!source.nextLine(line)) {
            return false;
        }
        // The interpreter line of a program file is counted, not run.
        if (!rules.skips(run.lineNumber(), line)) {
            observer.lineRan(run.lineNumber() + 1);
        }
        return true;
    }

    /// Tells the observer whether the last line opened or closed a block.
    void reportBlockChange() {
        const std::size_t depth = run.scopes().depth();
        if (depth > depthBefore) {
            observer.blockOpened();
        } else if (depth < depthBefore) {
            observer.blockClosed();
        }
        depthBefore = depth;
    }

private:
    const Run& run;
    Source& source;
    const InputRules& rules;
    NameObserver& observer;
    std::size_t depthBefore;
};

/// pullLines with observer hearing of lines, blocks and the end, as the
/// file's comment says; of names it hears when it is the run sink's
/// nameObserver.
template <std::derived_from<LineSource> Source>
[[nodiscard]] PullResult pullWatchedLines(Run& run, Source& source, const InputRules& rules,
                                          NameObserver& observer) {
    WatchedLines<Source> lines(run, source, rules, observer);
    const PullResult result = pullLines(run, lines, rules);
    lines.reportBlockChange();
    observer.ended(run.lineNumber());
    return result;
}

}  // namespace blocklang
