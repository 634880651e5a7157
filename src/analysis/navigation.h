// SPDX-License-Identifier: MIT
// Definition, references and highlights: every occurrence of a name that
// the run resolved to the same declaration. Names on lines that never ran
// resolve to nothing, and so do names the run found undefined.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/analysis.h"

namespace blocklang {

/// The declaration (its index in declarations()) the name at place resolved
/// to, or none when no name is there or it resolved to none.
[[nodiscard]] std::optional<std::uint32_t> declarationAt(const Analysis& analysis,
                                                         SourcePlace place);

/// The name of the declaration that the name at place resolved to, where
/// it is declared; or none, as for declarationAt.
[[nodiscard]] std::optional<NameOccurrence> definitionAt(const Analysis& analysis,
                                                         SourcePlace place);

/// Every occurrence of the name at place that resolved to its declaration,
/// in the text's order; the declaring one only when withDeclaration. Empty,
/// as for declarationAt, when there is none.
[[nodiscard]] std::vector<NameOccurrence> referencesAt(const Analysis& analysis, SourcePlace place,
                                                       bool withDeclaration);

enum class HighlightKind : std::uint8_t { read, write };

struct Highlight {
    std::uint32_t line;
    std::uint32_t column;
    std::uint32_t length;
    HighlightKind kind;  // write: the name is declared or updated there
};

/// The occurrences of referencesAt(analysis, place, true), each marked as
/// read or written.
[[nodiscard]] std::vector<Highlight> highlightsAt(const Analysis& analysis, SourcePlace place);

}  // namespace blocklang
