// SPDX-License-Identifier: MIT
#include "analysis/shown_diagnostics.h"

#include "report/diagnostic_kinds.h"

namespace blocklang {

std::vector<ShownDiagnostic> shownDiagnostics(const Analysis& analysis) {
    const std::vector<RecordedDiagnostic>& diagnostics = analysis.diagnostics();
    std::vector<ShownDiagnostic> shown;
    shown.reserve(diagnostics.size());
    constexpr auto none = static_cast<std::size_t>(-1);
    // An index into shown, not into diagnostics, so finding the owner's line takes two lookups.
    std::size_t owner = none;  // the last one that is not a note, as shown
    for (std::size_t index = 0; index < diagnostics.size(); ++index) {
        const RecordedDiagnostic& recorded = diagnostics[index];
        const bool note = severityOf(recorded.kind) == Severity::note;
        if (note && owner != none && diagnostics[shown[owner].diagnostic].line == recorded.line) {
            shown[owner].notes.push_back(index);
            continue;
        }
        shown.push_back(ShownDiagnostic{index, {}});
        if (!note) {
            owner = shown.size() - 1;
        }
    }
    return shown;
}

std::optional<NeverRunLines> neverRunLines(const Analysis& analysis) {
    if (analysis.end() != RunEnd::declarationFailed ||
        analysis.lastLine() >= analysis.lineCount()) {
        return std::nullopt;
    }
    return NeverRunLines{
        analysis.lastLine() + 1, analysis.lineCount(),
        "never runs: the run ended at line " + std::to_string(analysis.lastLine())};
}

}  // namespace blocklang
