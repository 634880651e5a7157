// SPDX-License-Identifier: MIT
// How an editor shows a run's diagnostics: a note explains the diagnostic
// before it on its line and shows with it, never on its own in that
// diagnostic's place; a note with no such diagnostic shows alone. A failed
// "VAR" ends the run, so the lines after it are marked as never running.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"

namespace blocklang {

struct ShownDiagnostic {
    std::size_t diagnostic;          // index in Analysis::diagnostics()
    std::vector<std::size_t> notes;  // the notes shown with it, in order
};

/// The diagnostics of analysis as an editor shows them, in the run's order;
/// every diagnostic of the analysis is one of them or one of their notes.
[[nodiscard]] std::vector<ShownDiagnostic> shownDiagnostics(const Analysis& analysis);

/// The lines a failed "VAR" kept from running.
struct NeverRunLines {
    std::uint32_t first;
    std::uint32_t last;
    std::string message;  // "never runs: the run ended at line N"
};

/// The lines after a failed "VAR", if the run ended at one before the last line.
[[nodiscard]] std::optional<NeverRunLines> neverRunLines(const Analysis& analysis);

}  // namespace blocklang
