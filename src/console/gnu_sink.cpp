// SPDX-License-Identifier: MIT
#include "console/gnu_sink.h"

namespace blocklang {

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
    if (!text.empty()) {
        out.flush();
        writeError(text);
    }
}

// The table holds exactly the names live at the line being run.
void GnuSink::suggestName(const Diagnostic& undefined) {
    SimilarNameSearch search(undefined.word, suggestions);
    liveNames->visitAll([&](const Variable& variable) {
        search.consider(variable.name, variable.declaredLine);
        return suggestions.comparisonsLeft > 0;
    });
    if (search.best().empty()) {
        return;
    }
    Diagnostic note = undefined;
    note.kind = DiagnosticKind::similarName;
    note.lineText = {};
    note.suggestion = search.best();
    write(note);
}

}  // namespace blocklang
