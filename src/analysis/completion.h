// SPDX-License-Identifier: MIT
// What completes where in a document, as plain data for a front end to lay
// out. At the start of a line: the keywords, and the names an update line
// may begin with. Where an expression goes (after "PRINT", after "=" and
// after an operator): only the names live at that line, each with its value
// there, never a name declared later or in a block already closed. After an
// update line's name: the update words. Nothing is filtered by what is
// typed already: the editor does that as the user types on.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"

namespace blocklang {

enum class CompletionKind : std::uint8_t { keyword, variable, updateWord };

struct CompletionItem {
    std::string_view label;  // a keyword, an update word, or a name in the analysis's text
    CompletionKind kind;
    /// For a variable: true when it has a value where the completion goes,
    /// which is then value.
    bool hasValue = false;
    std::int32_t value = 0;
};

/// What may be typed at place in analysis: keywords first, in their table's
/// order, then names, oldest first; or the update words.
[[nodiscard]] std::vector<CompletionItem> completionsAt(const Analysis& analysis,
                                                        SourcePlace place);

}  // namespace blocklang
