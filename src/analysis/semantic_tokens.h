// SPDX-License-Identifier: MIT
// What each word of a document is, for colouring: every line is coloured,
// also those that never ran, by what its words are (line_words.h). A front
// end visits the tokens in the text's order and lays them out in its own
// form, so that no list of a whole document's tokens is built twice.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/line_words.h"

namespace blocklang {

enum class TokenKind : std::uint8_t { keyword, variable, number, operation, comment };

namespace tokenFlag {
inline constexpr std::uint8_t declaration = 1;   // a name "VAR" declares
inline constexpr std::uint8_t modification = 2;  // a name an update line sets
inline constexpr std::uint8_t partial = 4;       // a number read only in part
}  // namespace tokenFlag

struct SemanticToken {
    std::uint32_t line;    // 1-based
    std::uint32_t column;  // 0-based byte offset in the line
    std::uint32_t length;
    TokenKind kind;
    std::uint8_t flags;  // tokenFlag bits
};

/// The token of word, a word of line.
[[nodiscard]] SemanticToken tokenOf(std::uint32_t line, const LineWord& word);

/// Calls visit(token) for each word of analysis's text, in the text's order.
template <typename Visit>
void visitSemanticTokens(const Analysis& analysis, Visit visit) {
    std::vector<LineWord> words;
    for (std::uint32_t line = 1; line <= analysis.lineCount(); ++line) {
        words.clear();
        cutLineWords(analysis.lineText(line), line == 1, words);
        for (const LineWord& word : words) {
            visit(tokenOf(line, word));
        }
    }
}

}  // namespace blocklang
