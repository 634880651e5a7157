// SPDX-License-Identifier: MIT
// A run sink for tests: keeps the values and diagnostics a run reports, and
// the text the classic console session would show for them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "eval/diagnostic.h"
#include "eval/run_sink.h"
#include "report/classic_format.h"
#include "report/diagnostic_kinds.h"

namespace blocklang {

struct Event {
    DiagnosticKind kind;
    std::int64_t line;
    std::size_t column;
    std::string word;
    std::int64_t relatedLine;
    std::int32_t valueRead;
    std::size_t openBlocks;
    bool gluedOperator;
};

class RecordingSink final : public RunSink {
public:
    void value(std::int32_t value) override {
        values.push_back(value);
        classic += std::to_string(value);
        classic += '\n';
    }

    void report(const Diagnostic& diagnostic) override {
        events.push_back(Event{diagnostic.kind, diagnostic.line, diagnostic.column,
                               std::string(diagnostic.word), diagnostic.relatedLine,
                               diagnostic.valueRead, diagnostic.openBlocks,
                               diagnostic.gluedOperator});
        static_cast<void>(appendClassicReport(diagnostic, classic));
    }

    /// The events that are errors, warnings and notes.
    [[nodiscard]] std::vector<Event> errors() const { return only(Severity::error); }
    [[nodiscard]] std::vector<Event> warnings() const { return only(Severity::warning); }
    [[nodiscard]] std::vector<Event> notes() const { return only(Severity::note); }

    std::vector<std::int32_t> values;
    std::vector<Event> events;
    std::string classic;

private:
    [[nodiscard]] std::vector<Event> only(Severity severity) const {
        std::vector<Event> chosen;
        for (const Event& event : events) {
            if (severityOf(event.kind) == severity) {
                chosen.push_back(event);
            }
        }
        return chosen;
    }
};

}  // namespace blocklang
