// SPDX-License-Identifier: MIT
// What a playground run reports, kept as script mode would write it: the
// values as its standard output, each diagnostic as its standard error line
// (the GNU form, without caret or colour, as into a file) and as data for
// the page's list of problems, whose messages are escaped as the text is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "eval/diagnostic.h"
#include "eval/run_sink.h"
#include "report/similar_name.h"
#include "storage/symbol_table.h"

namespace blocklang {

class PlaygroundSink final : public RunSink {
public:
    /// Diagnostics name the program shownName, as script mode names its file.
    explicit PlaygroundSink(std::string_view shownName) : fileName(shownName) {}

    /// An undefined name gets a note naming the live name of table closest
    /// to it, as in script mode; table must outlive the sink's use.
    void suggestNamesFrom(const SymbolTable& table) { liveNames = &table; }

    void value(std::int32_t value) override;
    void report(const Diagnostic& diagnostic) override;

    /// Exactly what script mode writes to standard output so far.
    [[nodiscard]] const std::string& standardOutput() const { return output; }

    /// The diagnostics so far, as the members of a JSON array.
    [[nodiscard]] const std::string& diagnosticsJson() const { return diagnostics; }

    /// The number of diagnostics in diagnosticsJson.
    [[nodiscard]] std::size_t diagnosticCount() const { return count; }

    /// Script mode's exit status so far: 1 once an error was reported, else 0.
    [[nodiscard]] int status() const { return sawError ? 1 : 0; }

private:
    void record(const Diagnostic& diagnostic);

    std::string fileName;
    std::string output;
    std::string diagnostics;
    std::string text;     // one diagnostic's standard error text, reused
    std::string escaped;  // its message as shown, reused
    std::string entry;    // its member of diagnostics, reused
    std::size_t count = 0;
    bool sawError = false;
    const SymbolTable* liveNames = nullptr;
    SuggestionBudget suggestions;
};

}  // namespace blocklang
