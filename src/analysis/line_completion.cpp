// SPDX-License-Identifier: MIT
#include "analysis/line_completion.h"

#include <algorithm>  // std::any_of, std::transform
#include <array>
#include <iterator>  // std::back_inserter

#include "analysis/line_words.h"
#include "base/words.h"
#include "driver/keywords.h"

namespace blocklang {
namespace {

// Decides what may be typed at the cursor from the words before it. slotAt cuts the line up to the
// cursor, drops the word still being typed and reduces the rest to one Slot; completionsInLine
// then turns that slot into keywords, live names, update words or nothing. No line is run, so
// unfinished lines get an answer too.
constexpr std::array<std::string_view, 3> updateWords{updateWord::assign, updateWord::increment,
                                                      updateWord::decrement};

enum class Slot { lineStart, expression, updateWord, none };

// What may go at column of line, from the words before it.
Slot slotAt(std::string_view line, std::uint32_t column, bool isFirstLine) {
    std::vector<LineWord> words;
    // Only the text before the cursor is cut, so words after it cannot change the slot.
    cutLineWords(line.substr(0, column), isFirstLine, words);
    // The word being typed is the one that ends at the cursor, unless it is
    // a comment's later word, which the comment's one word holds.
    if (!words.empty() && words.back().column + words.back().length == column) {
        const LineWord& typed = words.back();
        const std::string_view text = line.substr(typed.column, typed.length);
        // "COM" with the cursor at its end has no blank yet and still counts as a keyword being
        // typed; in "COM a" the cursor is inside the comment's text.
        if (typed.kind == WordKind::comment && std::any_of(text.begin(), text.end(), isBlank)) {
            return Slot::none;
        }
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
        // "a = " and "a = 1 + " end in an operator and take an expression; "a = 1 " ends in a
        // number, and "a ++ " takes no operand.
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
        // Three words are the keyword, the name and "=". After the keyword alone nothing is
        // offered, as the name there is a new one.
        return words.size() >= 3 && last.kind == WordKind::operation ? Slot::expression
                                                                     : Slot::none;
    }
    return Slot::none;
}

void addWords(std::span<const std::string_view> words, CompletionKind kind,
              std::vector<CompletionItem>& items) {
    std::transform(words.begin(), words.end(), std::back_inserter(items),
                   [kind](std::string_view word) {
                       return CompletionItem{word, kind};
                   });
}

}  // namespace

std::vector<CompletionItem> completionsInLine(std::string_view line, std::uint32_t column,
                                              bool isFirstLine,
                                              std::span<const CompletionItem> liveNames) {
    std::vector<CompletionItem> items;
    switch (slotAt(line, column, isFirstLine)) {
    case Slot::lineStart:
        addWords(keyword::all, CompletionKind::keyword, items);
        items.insert(items.end(), liveNames.begin(), liveNames.end());
        break;
    case Slot::expression:
        items.insert(items.end(), liveNames.begin(), liveNames.end());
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
