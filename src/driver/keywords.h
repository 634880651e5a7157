// SPDX-License-Identifier: MIT
// The words that give a line its meaning. A line's first word decides what
// it does: one of the keywords, or else the name of a variable to update,
// followed by one of the update words.
#pragma once

#include <string_view>

namespace blocklang {

namespace keyword {
inline constexpr std::string_view comment = "COM";
inline constexpr std::string_view start = "START";
inline constexpr std::string_view finish = "FINISH";
inline constexpr std::string_view declare = "VAR";
inline constexpr std::string_view print = "PRINT";
}  // namespace keyword

namespace updateWord {
inline constexpr std::string_view assign = "=";  // also the third word of "VAR"
inline constexpr std::string_view increment = "++";
inline constexpr std::string_view decrement = "--";
}  // namespace updateWord

}  // namespace blocklang
