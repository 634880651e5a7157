// SPDX-License-Identifier: MIT
#include "interactive/completion.h"

#include <algorithm>
#include <iterator>  // std::back_inserter

#include "analysis/line_completion.h"
#include "base/words.h"
#include "interactive/dot_commands.h"
#include "report/escaped_text.h"

namespace blocklang {
namespace {

// The live variables' names, as the line's completer takes them; the
// items view the table's names.
std::vector<CompletionItem> liveNamesOf(const SymbolTable& table) {
    std::vector<CompletionItem> names;
    for (std::int32_t index = 0; index < table.bucketCount(); ++index) {
        table.visitBucket(index, [&names](const Variable& variable) {
            names.push_back(CompletionItem{variable.name, CompletionKind::variable});
        });
    }
    return names;
}

}  // namespace

Completion completionsAt(std::string_view line, std::size_t cursor, const SymbolTable& table) {
    // A cursor past the end counts as the end, so neither substr nor the walk back leaves the
    // line.
    const std::string_view before = line.substr(0, std::min(cursor, line.size()));
    // Walks back to the nearest blank: for "PRINT to" with the cursor at 8 it stops at 6, and
    // typed is "to".
    std::size_t start = before.size();
    while (start > 0 && !isBlank(before[start - 1])) {
        --start;
    }
    Completion completion;
    completion.wordStart = start;
    const std::string_view typed = before.substr(start);
    // The words are views of the commands, the keywords and the table's
    // names, which outlive this call; only the candidates are copied.
    std::vector<std::string_view> words;
    // isCommandLine wants the dot at the line's first byte, so commands are offered only for a
    // word that starts there.
    if (start == 0) {
        words.assign(commandNames.begin(), commandNames.end());
    }
    // The completer sees only the text before the cursor, so what follows the cursor does not
    // affect the candidates.
    const std::vector<CompletionItem> items = completionsInLine(
        before, static_cast<std::uint32_t>(before.size()), false, liveNamesOf(table));
    std::transform(items.begin(), items.end(), std::back_inserter(words),
                   [](const CompletionItem& item) { return item.label; });
    // After a blank, typed is empty; every word starts with it, so none is dropped.
    std::erase_if(words, [typed](std::string_view word) { return !word.starts_with(typed); });
    // std::unique drops only neighbouring duplicates, so the sort must come first. A live variable
    // named ".table", for instance, can repeat a command's name.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    completion.candidates.assign(words.begin(), words.end());
    return completion;
}

std::string_view commonPrefix(const std::vector<std::string>& candidates) {
    if (candidates.empty()) {
        return {};
    }
    // The result is a view into the first candidate, so it holds only while the caller's vector
    // lives unchanged.
    std::string_view shared = candidates.front();
    for (const std::string& candidate : candidates) {
        // With both ends given, mismatch stops at the shorter word. "top" and "total" first differ
        // at index 2, which leaves "to".
        const auto differ =
            std::mismatch(shared.begin(), shared.end(), candidate.begin(), candidate.end());
        shared = shared.substr(0, static_cast<std::size_t>(differ.first - shared.begin()));
    }
    return shared;
}

std::string candidateList(const std::vector<std::string>& candidates) {
    std::string text;
    for (const std::string& candidate : candidates) {
        text += text.empty() ? "\n" : "  ";
        appendEscaped(candidate, text);
    }
    text += '\n';
    return text;
}

}  // namespace blocklang
