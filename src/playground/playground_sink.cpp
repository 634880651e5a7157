// SPDX-License-Identifier: MIT
#include "playground/playground_sink.h"

#include "playground/json_text.h"
#include "report/gnu_format.h"
#include "report/messages.h"

namespace blocklang {

void PlaygroundSink::value(std::int32_t value) {
    output += std::to_string(value);
    output += '\n';
}

void PlaygroundSink::report(const Diagnostic& diagnostic) {
    if (severityOf(diagnostic.kind) == Severity::error) {
        sawError = true;
    }
    text.clear();
    appendGnuReport(fileName, diagnostic, GnuStyle{}, text);
    ++count;
    openJson('{', diagnostics);
    appendJsonKey("severity", diagnostics);
    appendJsonBytes(severityName(severityOf(diagnostic.kind)), diagnostics);
    appendJsonKey("line", diagnostics);
    appendJsonNumber(diagnostic.line, diagnostics);
    appendJsonKey("column", diagnostics);
    appendJsonNumber(static_cast<std::int64_t>(diagnostic.column), diagnostics);
    appendJsonKey("word", diagnostics);
    appendJsonBytes(diagnostic.word, diagnostics);
    appendJsonKey("message", diagnostics);
    appendJsonBytes(messageOf(diagnostic), diagnostics);
    appendJsonKey("text", diagnostics);
    appendJsonBytes(text, diagnostics);
    closeJson('}', diagnostics);
}

}  // namespace blocklang
