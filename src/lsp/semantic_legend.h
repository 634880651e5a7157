// SPDX-License-Identifier: MIT
// The legend of semantic tokens: the types and modifiers, by index.
#pragma once

#include <cstdint>

#include "lsp/protocol.h"

namespace blocklang {

enum class TokenType : std::uint8_t { keyword, variable, number, operation, comment };

namespace tokenModifier {
inline constexpr std::uint32_t declaration = 1;
inline constexpr std::uint32_t modification = 2;
inline constexpr std::uint32_t partial = 4;  // a number read only in part
}  // namespace tokenModifier

/// The legend's type names, in TokenType's order.
[[nodiscard]] inline Json semanticTokenTypes() {
    return Json::array({"keyword", "variable", "number", "operator", "comment"});
}

/// The legend's modifier names, in the bits' order.
[[nodiscard]] inline Json semanticTokenModifiers() {
    return Json::array({"declaration", "modification", "partial"});
}

}  // namespace blocklang
