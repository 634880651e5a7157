// SPDX-License-Identifier: MIT
#include "playground/playground_sink.h"

#include <algorithm>  // std::upper_bound
#include <charconv>   // std::to_chars
#include <iterator>   // std::prev

#include "playground/json_text.h"
#include "report/diagnostic_kinds.h"
#include "report/escaped_text.h"
#include "report/gnu_format.h"

namespace blocklang {

// Each event changes what the sink holds whole or not at all: when memory
// runs out inside one, the output and the list stay as they were before it,
// for the report that the run ended.
std::int64_t PlaygroundSink::markLine() {
    const std::int64_t line = stepped == nullptr ? 0 : stepped->run().lineNumber();
    if (marks.empty() || marks.back().line != line) {
        marks.reserve(marks.size() + 1);
    }
    return line;
}

// A line's reports come after the lines before it, as the engine passes on
// each line once, in order.
void PlaygroundSink::value(std::int32_t value) {
    const std::int64_t running = markLine();
    char line[16];
    char* end = std::to_chars(line, line + sizeof line - 1, value).ptr;
    *end++ = '\n';
    output.append(line, end);
    if (marks.empty() || marks.back().line != running) {
        marks.push_back(Mark{running, output.size(), diagnostics.size(), count});
    }
    marks.back().outputEnd = output.size();
}

// An undefined name gets a note naming the live name closest to it, as in
// script mode.
void PlaygroundSink::report(const Diagnostic& diagnostic) {
    record(diagnostic);
    if (diagnostic.kind == DiagnosticKind::undefinedName && stepped != nullptr) {
        const std::string_view name =
            similarLiveName(stepped->run().table(), diagnostic.word, suggestions);
        if (!name.empty()) {
            record(similarNameNote(diagnostic, name));
        }
    }
}

void PlaygroundSink::record(const Diagnostic& diagnostic) {
    const std::int64_t running = markLine();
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
    if (severityOf(diagnostic.kind) == Severity::error && errorLine == 0) {
        errorLine = running;
    }
    if (marks.empty() || marks.back().line != running) {
        marks.push_back(Mark{running, output.size(), diagnostics.size(), count});
    }
    marks.back().diagnosticsEnd = diagnostics.size();
    marks.back().count = count;
}

const PlaygroundSink::Mark* PlaygroundSink::markOf(std::int64_t lines) const {
    const auto after =
        std::upper_bound(marks.begin(), marks.end(), lines,
                         [](std::int64_t line, const Mark& mark) { return line < mark.line; });
    return after == marks.begin() ? nullptr : &*std::prev(after);
}

std::string_view PlaygroundSink::standardOutput(std::int64_t lines) const {
    const Mark* mark = markOf(lines);
    return std::string_view(output).substr(0, mark == nullptr ? 0 : mark->outputEnd);
}

std::string_view PlaygroundSink::diagnosticsJson(std::int64_t lines) const {
    const Mark* mark = markOf(lines);
    return std::string_view(diagnostics).substr(0, mark == nullptr ? 0 : mark->diagnosticsEnd);
}

std::size_t PlaygroundSink::diagnosticCount(std::int64_t lines) const {
    const Mark* mark = markOf(lines);
    return mark == nullptr ? 0 : mark->count;
}

}  // namespace blocklang
