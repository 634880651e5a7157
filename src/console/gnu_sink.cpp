// SPDX-License-Identifier: MIT
#include "console/gnu_sink.h"

#include "report/diagnostic_kinds.h"

namespace blocklang {

// Formats each diagnostic into a reused string, flushes the pending values and then writes the
// string to standard error. An undefined name may bring a second message, which goes through write
// and not report, so it neither counts as an error nor asks for another suggestion.
void GnuSink::report(const Diagnostic& diagnostic) {
    if (severityOf(diagnostic.kind) == Severity::error) {
        sawError = true;
    }
    write(diagnostic);
    if (diagnostic.kind == DiagnosticKind::undefinedName && liveNames != nullptr) {
        suggestName(diagnostic);
    }
}

void GnuSink::write(const Diagnostic& diagnostic) {
    text.clear();
    const bool named = diagnostic.line <= namedThrough;
    appendGnuReport(named ? shownName : std::string_view{}, diagnostic, style, text);
    out.flush();
    writeError(text);
}

void GnuSink::suggestName(const Diagnostic& undefined) {
    const std::string_view name = similarLiveName(*liveNames, undefined.word, suggestions);
    if (!name.empty()) {
        write(similarNameNote(undefined, name));
    }
}

}  // namespace blocklang
