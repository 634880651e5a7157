// SPDX-License-Identifier: MIT
#include "playground/playground_sink.h"

#include <charconv>  // std::to_chars

#include "playground/json_text.h"
#include "report/diagnostic_kinds.h"
#include "report/escaped_text.h"
#include "report/gnu_format.h"

namespace blocklang {

// Each event changes what the sink holds whole or not at all: when memory
// runs out inside one, the output and the list stay as they were before it,
// for the report that the run ended.
void PlaygroundSink::value(std::int32_t value) {
    char line[16];
    char* end = std::to_chars(line, line + sizeof line - 1, value).ptr;
    *end++ = '\n';
    output.append(line, end);
}

void PlaygroundSink::report(const Diagnostic& diagnostic) {
    record(diagnostic);
    if (diagnostic.kind == DiagnosticKind::undefinedName && liveNames != nullptr) {
        const std::string_view name = similarLiveName(*liveNames, diagnostic.word, suggestions);
        if (!name.empty()) {
            record(similarNameNote(diagnostic, name));
        }
    }
}

void PlaygroundSink::record(const Diagnostic& diagnostic) {
    text.clear();
    appendGnuReport(fileName, diagnostic, GnuStyle{}, text);
    escaped.clear();
    appendEscaped(messageOf(diagnostic), escaped);
    entry.clear();
    openJson('{', entry);
    appendJsonKey("severity", entry);
    appendJsonBytes(severityName(severityOf(diagnostic.kind)), entry);
    appendJsonKey("line", entry);
    appendJsonNumber(diagnostic.line, entry);
    appendJsonKey("column", entry);
    appendJsonNumber(static_cast<std::int64_t>(diagnostic.column), entry);
    appendJsonKey("word", entry);
    appendJsonBytes(diagnostic.word, entry);
    appendJsonKey("message", entry);
    appendJsonBytes(escaped, entry);
    appendJsonKey("text", entry);
    appendJsonBytes(text, entry);
    closeJson('}', entry);
    // The one step that may fail; after it, nothing allocates.
    diagnostics.reserve(diagnostics.size() + 1 + entry.size());
    if (!diagnostics.empty()) {
        diagnostics += ',';
    }
    diagnostics += entry;
    ++count;
    if (severityOf(diagnostic.kind) == Severity::error) {
        sawError = true;
    }
}

}  // namespace blocklang
