// SPDX-License-Identifier: MIT
#include "playground/playground_sink.h"

#include "report/escaped_text.h"
#include "report/gnu_format.h"
#include "report/messages.h"
#include "playground/json_text.h"

namespace blocklang {

void PlaygroundSink::value(std::int32_t value) {
    output += std::to_string(value);
    output += '\n';
}

// declarationFailed has no text of its own (its cause was reported just
// before it), yet it is listed: it tells the page where the run stopped.
void PlaygroundSink::report(const Diagnostic& diagnostic) {
    if (!isWarning(diagnostic.kind)) {
        sawError = true;
    }
    text.clear();
    appendGnuReport(fileName, diagnostic, GnuStyle{}, text);
    ++count;
    openJson('{', diagnostics);
    appendJsonKey("severity", diagnostics);
    appendJsonBytes(severityOf(diagnostic.kind), diagnostics);
    appendJsonKey("line", diagnostics);
    appendJsonNumber(diagnostic.line, diagnostics);
    appendJsonKey("column", diagnostics);
    appendJsonNumber(static_cast<std::int64_t>(diagnostic.column), diagnostics);
    appendJsonKey("word", diagnostics);
    appendJsonBytes(diagnostic.word, diagnostics);
    appendJsonKey("message", diagnostics);
    escaped.clear();
    appendEscaped(messageOf(diagnostic), escaped);
    appendJsonBytes(escaped, diagnostics);
    appendJsonKey("text", diagnostics);
    appendJsonBytes(text, diagnostics);
    closeJson('}', diagnostics);
}

}  // namespace blocklang
