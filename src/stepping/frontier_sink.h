// SPDX-License-Identifier: MIT
// The sink of a run that is stepped through and run again: going back
// runs the program again from its start, and what the lines before the
// furthest line reached wrote has been written already. So the sink passes
// on only what lines past that frontier report, and the front end's output
// is, end to end, what script mode writes for the same program.
//
// It also keeps, for the line running, the first error and the first
// warning it reported, which a stop on a diagnostic shows; and whether the
// run reported an error, for its exit status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "eval/diagnostic.h"
#include "eval/run_sink.h"

namespace blocklang {

/// A diagnostic that owns its texts.
class KeptDiagnostic {
public:
    explicit KeptDiagnostic(const Diagnostic& diagnostic);

    /// The diagnostic, with its views into this copy.
    [[nodiscard]] Diagnostic view() const;

private:
    Diagnostic fields;
    std::string word;
    std::string lineText;
    std::string keyword;
};

class FrontierSink final : public RunSink {
public:
    /// Passes on what lines past the frontier report to out.
    explicit FrontierSink(RunSink& out) : fresh(out) {}

    void value(std::int32_t value) override;
    void report(const Diagnostic& diagnostic) override;

    /// A new run of the program begins: the frontier stays, the rest goes.
    void runAgain();

    /// A run resumed after line, which had reported an error or not.
    void resumeAfter(std::int64_t line, bool errorReported);

    /// Forgets the frontier too: everything is written again.
    void forgetFrontier();

    /// The line now running (the number after the last line for what the
    /// end of the input reports); reports past the frontier move it.
    void lineBegins(std::int64_t line);

    /// What is reported from now on goes to other (a typed line's output),
    /// or back along the usual way when other is null.
    void divert(RunSink* other) { diverted = other; }

    /// The first diagnostic of severity the current line reported.
    [[nodiscard]] const std::optional<KeptDiagnostic>& firstOf(Severity severity) const {
        return severity == Severity::error ? firstError : firstWarning;
    }

    /// True once this run reported an error.
    [[nodiscard]] bool reportedError() const { return sawError; }

    /// Lets the lines up to line count as written; later lines past it are
    /// written again (a change made while stopped gives them a new future).
    void moveFrontierBack(std::int64_t line);

private:
    [[nodiscard]] bool passesOn() const { return current > frontier; }

    RunSink& fresh;
    RunSink* diverted = nullptr;
    std::int64_t frontier = 0;  // the furthest line whose reports were passed on
    std::int64_t current = 0;
    bool sawError = false;
    std::optional<KeptDiagnostic> firstError;
    std::optional<KeptDiagnostic> firstWarning;
};

}  // namespace blocklang
