// SPDX-License-Identifier: MIT
#include "analysis/completion.h"

#include <vector>

namespace blocklang {

// Collects the names live at a line and passes them, with the line's text, to completionsInLine.
std::vector<CompletionItem> completionsAt(const Analysis& analysis, SourcePlace place) {
    std::vector<CompletionItem> liveNames;
    for (const std::uint32_t index : analysis.liveNamesAt(place.line)) {
        CompletionItem item{analysis.nameOf(index), CompletionKind::variable};
        // The value is the one held after the line before: this line's own effect must not show
        // while it is being typed.
        if (const std::optional<std::int32_t> value = analysis.valueAfter(index, place.line - 1)) {
            item.hasValue = true;
            item.value = *value;
        }
        liveNames.push_back(item);
    }
    return completionsInLine(analysis.lineText(place.line), place.column, place.line == 1,
                             liveNames);
}

}  // namespace blocklang
