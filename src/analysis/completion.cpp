// SPDX-License-Identifier: MIT
#include "analysis/completion.h"

#include <algorithm>  // std::transform
#include <array>
#include <iterator>  // std::back_inserter
#include <span>

#include "analysis/line_words.h"
#include "driver/keywords.h"

namespace blocklang {
namespace {

constexpr std::array<std::string_view, 3> updateWords{updateWord::assign, updateWord::increment,
                                                      updateWord::decrement};

enum class Slot { lineStart, expression, updateWord, none };

// What may go at column of line, from the words before it.
Slot slotAt(std::string_view line, std::uint32_t column, bool isFirstLine) {
    std::vector<LineWord> words;
    cutLineWords(line.substr(0, column), isFirstLine, words);
    // The word being typed is the one that ends at the cursor.
    if (!words.empty() && words.back().column + words.back().length == column) {
        words.pop_back();
    }
    if (words.empty()) {
        return Slot::lineStart;
    }
    const LineWord& first = words.front();
    const LineWord& last = words.back();
    if (first.kind == WordKind::comment) {
        return Slot::none;
    }
    if (first.kind == WordKind::name) {  // an update line
        if (words.size() == 1) {
            return Slot::updateWord;
        }
        const std::string_view operation = line.substr(words[1].column, words[1].length);
        return operation == updateWord::assign && last.kind == WordKind::operation
                   ? Slot::expression
                   : Slot::none;
    }
    const std::string_view keywordWord = line.substr(first.column, first.length);
    if (keywordWord == keyword::print) {
        return words.size() == 1 || last.kind == WordKind::operation ? Slot::expression
                                                                     : Slot::none;
    }
    if (keywordWord == keyword::declare) {
        return words.size() >= 3 && last.kind == WordKind::operation ? Slot::expression
                                                                     : Slot::none;
    }
    return Slot::none;
}

void addLiveNames(const Analysis& analysis, std::uint32_t line,
                  std::vector<CompletionItem>& items) {
    for (const std::uint32_t index : analysis.liveNamesAt(line)) {
        CompletionItem item{analysis.nameOf(index), CompletionKind::variable};
        if (const std::optional<std::int32_t> value = analysis.valueAfter(index, line - 1)) {
            item.hasValue = true;
            item.value = *value;
        }
        items.push_back(item);
    }
}

void addWords(std::span<const std::string_view> words, CompletionKind kind,
              std::vector<CompletionItem>& items) {
    std::transform(words.begin(), words.end(), std::back_inserter(items),
                   [kind](std::string_view word) {
                       return CompletionItem{word, kind};
                   });
}

}  // namespace

std::vector<CompletionItem> completionsAt(const Analysis& analysis, SourcePlace place) {
    std::vector<CompletionItem> items;
    switch (slotAt(analysis.lineText(place.line), place.column, place.line == 1)) {
    case Slot::lineStart:
        addWords(keyword::all, CompletionKind::keyword, items);
        addLiveNames(analysis, place.line, items);
        break;
    case Slot::expression:
        addLiveNames(analysis, place.line, items);
        break;
    case Slot::updateWord:
        addWords(updateWords, CompletionKind::updateWord, items);
        break;
    case Slot::none:
        break;
    }
    return items;
}

}  // namespace blocklang
