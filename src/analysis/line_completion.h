// SPDX-License-Identifier: MIT
// What may be typed at a place in one line, from the words before it: the
// one completer that the server (over a document's analysis) and the
// interactive mode's Tab (over the session's table) both ask. At the start
// of a line: the keywords, and the names an update line may begin with.
// Where an expression goes (after "PRINT", after "=" and after an
// operator): the live names. After an update line's name: the update
// words. Nothing is filtered by what is typed already.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace blocklang {

enum class CompletionKind : std::uint8_t { keyword, variable, updateWord };

struct CompletionItem {
    std::string_view label;  // a keyword, an update word, or a name the caller holds
    CompletionKind kind;
    /// For a variable: true when it has a value where the completion goes,
    /// which is then value.
    bool hasValue = false;
    std::int32_t value = 0;
};

/// What may be typed at column (a byte offset) of line, where liveNames are
/// the variables live there: keywords first, in their table's order, then
/// liveNames in their order; or the update words. isFirstLine is true for a
/// file's first line, which may be a "#!" line.
[[nodiscard]] std::vector<CompletionItem> completionsInLine(
    std::string_view line, std::uint32_t column, bool isFirstLine,
    std::span<const CompletionItem> liveNames);

}  // namespace blocklang
