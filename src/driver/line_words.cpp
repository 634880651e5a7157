// SPDX-License-Identifier: MIT
#include "driver/line_words.h"

#include "eval/words.h"

namespace blocklang {

// Cuts source lines into words with nextWord, which returns one word and moves the view it is
// given past it. Each function works on its own copy of the view, so the caller's line is left as
// it was.
std::string_view firstWord(std::string_view line) {
    return nextWord(line);
}

std::string_view expressionPart(std::string_view line) {
    std::string_view rest = line;
    const std::string_view first = nextWord(rest);
    return expressionAfter(first, rest);
}

std::string_view expressionAfter(std::string_view first, std::string_view afterFirst) {
    // Counts the words to drop after the first: "VAR x = 2 + 3" drops "x" and "=", "x = 5" drops
    // "=", and "PRINT x" drops nothing.
    int wordsLeftToSkip = 1;
    if (first == keyword::declare) {
        wordsLeftToSkip = 2;
    } else if (first == keyword::print) {
        wordsLeftToSkip = 0;
    }
    for (; wordsLeftToSkip > 0; --wordsLeftToSkip) {
        static_cast<void>(nextWord(afterFirst));
    }
    return afterFirst;
}

std::string expressionText(std::string_view line) {
    std::string text;
    std::string_view rest = expressionPart(line);
    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
        text.append(word);
        text.push_back(' ');
    }
    return text;
}

}  // namespace blocklang
