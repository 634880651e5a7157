// SPDX-License-Identifier: MIT
#include "stepping/frontier_sink.h"

#include <algorithm>  // std::max, std::min

#include "report/diagnostic_kinds.h"

namespace blocklang {

// Filters a run's reports by comparing the running line with the furthest line already written, so
// reruns stay silent until they pass it. lineBegins must come before a line's reports, since it
// sets that comparison and clears the line's kept diagnostics. A diverted report returns early and
// leaves the error state alone.
KeptDiagnostic::KeptDiagnostic(const Diagnostic& diagnostic)
    : fields(diagnostic),
      word(diagnostic.word),
      lineText(diagnostic.lineText),
      keyword(diagnostic.keyword) {
}

Diagnostic KeptDiagnostic::view() const {
    Diagnostic copy = fields;
    // The copied fields still view the reporter's text, so these three are pointed at the owned
    // strings; the result is valid while this object lives.
    copy.word = word;
    copy.lineText = lineText;
    copy.keyword = keyword;
    return copy;
}

void FrontierSink::value(std::int32_t value) {
    if (diverted != nullptr) {
        diverted->value(value);
    } else if (passesOn()) {
        fresh.value(value);
    }
}

void FrontierSink::report(const Diagnostic& diagnostic) {
    if (diverted != nullptr) {
        diverted->report(diagnostic);
        return;
    }
    const Severity severity = severityOf(diagnostic.kind);
    if (severity == Severity::error) {
        sawError = true;
        if (!firstError) {
            firstError.emplace(diagnostic);
        }
    } else if (severity == Severity::warning && !firstWarning) {
        firstWarning.emplace(diagnostic);
    }
    if (passesOn()) {
        fresh.report(diagnostic);
    }
}

void FrontierSink::runAgain() {
    // Frontier takes in the line just run: stopped at 10, a rerun is silent through 10 and writes
    // from 11.
    frontier = std::max(frontier, current);
    current = 0;
    sawError = false;
    firstError.reset();
    firstWarning.reset();
}

void FrontierSink::resumeAfter(std::int64_t line, bool errorReported) {
    runAgain();
    current = line;
    sawError = errorReported;
}

void FrontierSink::forgetFrontier() {
    runAgain();
    frontier = 0;
}

void FrontierSink::lineBegins(std::int64_t line) {
    frontier = std::max(frontier, current);
    current = line;
    firstError.reset();
    firstWarning.reset();
}

void FrontierSink::moveFrontierBack(std::int64_t line) {
    frontier = std::min(frontier, line);
    // Current drops too, or the next lineBegins would raise the frontier again.
    current = std::min(current, line);
}

}  // namespace blocklang
