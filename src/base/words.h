// SPDX-License-Identifier: MIT
// The word rule: a word is a maximal run of bytes other than the six blanks
// space, \t, \n, \v, \f and \r. Every other byte, NUL and bytes above 0x7F
// included, belongs to a word. The rule does not depend on the locale.
//
// The evaluator and every reader of source lines cut words with nextWord, so
// that all of them see the same words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace blocklang {

// Bit b is set for each blank byte b. All six lie at or below the space, so
// a byte above it, as nearly every byte of a word is, needs one compare; the
// others one shift and one mask.
inline constexpr std::uint64_t blankBytes =
    (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') | (std::uint64_t{1} << '\n') |
    (std::uint64_t{1} << '\v') | (std::uint64_t{1} << '\f') | (std::uint64_t{1} << '\r');

// The word helpers run on every byte of every line, so they are forced
// inline: with several front ends calling them, the link-time optimiser
// otherwise keeps one shared copy, and the per-line path pays a call per
// word (18% of a run of arithmetic, measured).
[[gnu::always_inline]] [[nodiscard]] constexpr bool isBlank(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return code <= ' ' && ((blankBytes >> code) & 1U) != 0;
}

/// Cuts the first word off rest and returns it; rest keeps what follows the
/// word. Returns the empty view, and leaves rest empty, when no word remains.
[[gnu::always_inline]] [[nodiscard]] constexpr std::string_view nextWord(std::string_view& rest) {
    std::size_t begin = 0;
    while (begin < rest.size() && isBlank(rest[begin])) {
        ++begin;
    }
    std::size_t end = begin;
    while (end < rest.size() && !isBlank(rest[end])) {
        ++end;
    }
    const std::string_view word(rest.data() + begin, end - begin);
    rest.remove_prefix(end);
    return word;
}

/// True when the two words have the same bytes. Words are short, so the
/// compare is a loop inlined at each caller rather than a library call.
[[gnu::always_inline]] [[nodiscard]] constexpr bool sameWord(std::string_view left,
                                                             std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (left[i] != right[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace blocklang
