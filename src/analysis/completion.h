// SPDX-License-Identifier: MIT
// What completes where in a document, as plain data for a front end to lay
// out: the line's completer (analysis/line_completion.h) over the names
// live at that line, each with its value there, never a name declared
// later or in a block already closed. Nothing is filtered by what is typed
// already: the editor does that as the user types on.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/line_completion.h"

namespace blocklang {

/// What may be typed at place in analysis: keywords first, in their table's
/// order, then names, oldest first; or the update words.
[[nodiscard]] std::vector<CompletionItem> completionsAt(const Analysis& analysis,
                                                        SourcePlace place);

}  // namespace blocklang
