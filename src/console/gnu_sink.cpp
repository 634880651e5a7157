// SPDX-License-Identifier: MIT
#include "console/gnu_sink.h"

#include "report/diagnostic_kinds.h"

namespace blocklang {

void GnuSink::report(const Diagnostic& diagnostic) {
    if (severityOf(diagnostic.kind) == Severity::error) {
        sawError = true;
    }
    text.clear();
    const bool named = diagnostic.line <= namedThrough;
    appendGnuReport(named ? shownName : std::string_view{}, diagnostic, style, text);
    out.flush();
    writeError(text);
}

}  // namespace blocklang
