// SPDX-License-Identifier: MIT
// The words of one line, each with what it is in the statement: a keyword,
// a name, a number, an operator, or comment text. It reads the line as the
// run reads it (the word rule, the first word deciding the statement) but
// runs nothing, so it serves lines that never run as well.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace blocklang {

enum class WordKind : std::uint8_t {
    keyword,        // the first word, when it is one of the five keywords
    name,           // a variable's name, or a word read as one
    number,         // a word read whole as a number
    partialNumber,  // a word whose first bytes are read as a number ("2*3")
    operation,      // an operator of an expression, or "=", "++", "--"
    comment,        // text the run ignores: a "COM" line, words after "START"
};

/// How a name is used by its statement.
enum class NameUse : std::uint8_t { read, declared, updated };

struct LineWord {
    std::uint32_t column;  // 0-based byte offset in the line
    std::uint32_t length;
    WordKind kind;
    NameUse use = NameUse::read;  // for names
};

/// Appends the words of line to words. isFirstLine: a first line that begins
/// with "#!" is all comment, as the run skips it.
void cutLineWords(std::string_view line, bool isFirstLine, std::vector<LineWord>& words);

/// The word of words that holds byte column, or that ends there, or null.
[[nodiscard]] const LineWord* wordAt(const std::vector<LineWord>& words, std::uint32_t column);

}  // namespace blocklang
