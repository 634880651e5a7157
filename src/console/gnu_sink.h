// SPDX-License-Identifier: MIT
// Where the results of script mode and of the interactive mode go: values
// into the output buffer, diagnostics to standard error in the GNU form
// (with the line and a caret on a terminal), each written after the values
// printed before it, so that "2>&1" keeps the program's order.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "console/output.h"
#include "eval/diagnostic.h"
#include "eval/run_sink.h"
#include "report/gnu_format.h"
#include "report/similar_name.h"
#include "storage/symbol_table.h"

namespace blocklang {

class GnuSink final : public RunSink {
public:
    /// With writeValues false (--check), values are dropped.
    GnuSink(Output& values, GnuStyle errorStyle, bool writeValues = true)
        : out(values), style(errorStyle), keepValues(writeValues) {}

    /// Diagnostics of lines up to lastLine name fileName from now on, and
    /// those of later lines no file (after "-i FILE", the typed lines); the
    /// view must outlive its use.
    void nameFile(std::string_view fileName,
                  std::int64_t lastLine = std::numeric_limits<std::int64_t>::max()) {
        shownName = fileName;
        namedThrough = lastLine;
    }

    /// An undefined name gets a note naming the live name of table closest
    /// to it, if one is close; table must outlive the sink's use.
    void suggestNamesFrom(const SymbolTable& table) { liveNames = &table; }

    void value(std::int32_t value) override {
        if (keepValues) {
            out.writeValueLine(value);
        }
    }
    void report(const Diagnostic& diagnostic) override;

    /// True once an error (not a warning) has been reported.
    [[nodiscard]] bool reportedError() const { return sawError; }

private:
    void write(const Diagnostic& diagnostic);
    void suggestName(const Diagnostic& undefined);

    Output& out;
    GnuStyle style;
    bool keepValues;
    std::string_view shownName;
    std::int64_t namedThrough = 0;
    bool sawError = false;
    std::string text;
    const SymbolTable* liveNames = nullptr;
    SuggestionBudget suggestions;
};

}  // namespace blocklang
