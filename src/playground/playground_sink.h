// SPDX-License-Identifier: MIT
// What a playground run reports, kept as script mode would write it: the
// values as its standard output, each diagnostic as its standard error line
// (the GNU form, without caret or colour, as into a file) and as data for
// the page's list of problems, whose messages are escaped as the text is.
//
// The run is stepped through by the stepping engine, which passes on what
// each line reports once, however often a step back runs it again; so the
// sink marks what each line added, and answers for the place the page
// shows: what the lines run so far wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

#include "eval/diagnostic.h"
#include "eval/run_sink.h"
#include "report/similar_name.h"
#include "stepping/step_engine.h"

namespace blocklang {

class PlaygroundSink final : public RunSink {
public:
    /// Diagnostics name the program shownName, as script mode names its file.
    explicit PlaygroundSink(std::string_view shownName) : fileName(shownName) {}

    void value(std::int32_t value) override;
    void report(const Diagnostic& diagnostic) override;

    /// Takes the line each report belongs to, and the live names an
    /// undefined one is compared with, from engine's run.
    void follow(const StepEngine& engine) { stepped = &engine; }

    /// Exactly what script mode writes to standard output in its first
    /// lines lines.
    [[nodiscard]] std::string_view standardOutput(std::int64_t lines) const;

    /// The diagnostics of the first lines lines, as the members of a JSON
    /// array.
    [[nodiscard]] std::string_view diagnosticsJson(std::int64_t lines) const;

    /// The number of diagnostics in diagnosticsJson(lines).
    [[nodiscard]] std::size_t diagnosticCount(std::int64_t lines) const;

    /// Script mode's exit status after its first lines lines: 1 once an
    /// error was reported, else 0.
    [[nodiscard]] int status(std::int64_t lines) const {
        return errorLine != 0 && errorLine <= lines ? 1 : 0;
    }

private:
    // Where the reports of the lines up to line end.
    struct Mark {
        std::int64_t line;
        std::size_t outputEnd;
        std::size_t diagnosticsEnd;
        std::size_t count;
    };

    void record(const Diagnostic& diagnostic);

    /// The line running, its mark made ready; may throw, before any change.
    [[nodiscard]] std::int64_t markLine();
    [[nodiscard]] const Mark* markOf(std::int64_t lines) const;

    const StepEngine* stepped = nullptr;
    std::vector<Mark> marks;
    std::string fileName;
    std::string output;
    std::string diagnostics;
    std::string text;     // one diagnostic's standard error text, reused
    std::string escaped;  // its message as shown, reused
    std::string entry;    // its member of diagnostics, reused
    std::size_t count = 0;
    std::int64_t errorLine = 0;  // the first line that reported an error
    SuggestionBudget suggestions;
};

}  // namespace blocklang
