// SPDX-License-Identifier: MIT
// The keywords, and the two ways a source line is cut into words: its first
// word decides what the line does, and the words after a fixed prefix form
// its expression.
#pragma once

#include <string>
#include <string_view>

namespace blocklang {

namespace keyword {
inline constexpr std::string_view comment = "COM";
inline constexpr std::string_view start = "START";
inline constexpr std::string_view finish = "FINISH";
inline constexpr std::string_view declare = "VAR";
inline constexpr std::string_view print = "PRINT";
inline constexpr std::string_view assign = "=";
inline constexpr std::string_view increment = "++";
inline constexpr std::string_view decrement = "--";
}  // namespace keyword

/// The first word of line, or the empty string when line holds no word.
[[nodiscard]] std::string_view firstWord(std::string_view line);

/// The part of line that holds its expression: what follows the first three
/// words of a "VAR" line ("VAR", the name, "="), the first word of a "PRINT"
/// line, or the first two words (the name, "=") of any other line. The
/// skipped words are not inspected. Its words are those of expressionText.
[[nodiscard]] std::string_view expressionPart(std::string_view line);

/// expressionPart of a line whose first word is first, given the rest of the
/// line after that word, for a caller that has cut the first word already.
[[nodiscard]] std::string_view expressionAfter(std::string_view first, std::string_view afterFirst);

/// The words of expressionPart(line), each followed by exactly one space;
/// the empty string when no word remains.
[[nodiscard]] std::string expressionText(std::string_view line);

}  // namespace blocklang
