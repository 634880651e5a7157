// SPDX-License-Identifier: MIT
// The words that give a line its meaning. A line's first word decides what
// it does: one of the keywords, or else the name of a variable to update,
// followed by one of the update words.
#pragma once

#include <array>
#include <string_view>

#include "base/words.h"

namespace blocklang {

namespace keyword {
inline constexpr std::string_view comment = "COM";
inline constexpr std::string_view start = "START";
inline constexpr std::string_view finish = "FINISH";
inline constexpr std::string_view declare = "VAR";
inline constexpr std::string_view print = "PRINT";
inline constexpr std::array<std::string_view, 5> all{comment, start, finish, declare, print};
}  // namespace keyword

namespace updateWord {
inline constexpr std::string_view assign = "=";  // also the third word of "VAR"
inline constexpr std::string_view increment = "++";
inline constexpr std::string_view decrement = "--";
}  // namespace updateWord

enum class Statement { blank, comment, start, finish, declare, print, update };

/// What a line whose first word is first does. The first byte picks the one
/// keyword the word may be (the five begin with different letters), so an
/// update line, the most common, costs one byte compare. Forced inline, as
/// the word helpers are, and without a helper lambda: every line runs it,
/// and with callers in several front ends the link-time optimiser otherwise
/// keeps a copy out of line (3.5% more instructions on a run of arithmetic,
/// 17% on deep nesting, measured).
[[gnu::always_inline]] [[nodiscard]] constexpr Statement statementOf(std::string_view first) {
    if (first.empty()) {
        return Statement::blank;
    }
    switch (first[0]) {
    case keyword::comment[0]:
        return sameWord(first, keyword::comment) ? Statement::comment : Statement::update;
    case keyword::start[0]:
        return sameWord(first, keyword::start) ? Statement::start : Statement::update;
    case keyword::finish[0]:
        return sameWord(first, keyword::finish) ? Statement::finish : Statement::update;
    case keyword::declare[0]:
        return sameWord(first, keyword::declare) ? Statement::declare : Statement::update;
    case keyword::print[0]:
        return sameWord(first, keyword::print) ? Statement::print : Statement::update;
    default:
        return Statement::update;
    }
}

/// The keyword that word spells in another case ("print" spells "PRINT"),
/// or the empty view when it spells none or is that keyword itself.
[[nodiscard]] constexpr std::string_view keywordInOtherCase(std::string_view word) {
    const auto upper = [](char byte) {
        return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
    };
    for (const std::string_view candidate : keyword::all) {
        if (word.size() != candidate.size() || sameWord(word, candidate)) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < word.size() && same; ++i) {
            same = upper(word[i]) == candidate[i];
        }
        if (same) {
            return candidate;
        }
    }
    return {};
}

}  // namespace blocklang
