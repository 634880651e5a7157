// SPDX-License-Identifier: MIT
// Hover: what the word under the cursor is and what it does in this run.
// A name: where it was declared and in which block, its value after this
// line, and the sum and bucket the table files it under. A keyword: what
// its line does. An operator: its precedence and associativity. A number:
// its value, and for a word read only in part, the part that is read.
//
// The answer is paragraphs of parts, each plain words or code (a name, a
// keyword, a number, an operator), so that a front end sets code apart in
// its own way. Adjacent words are one part.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"

namespace blocklang {

enum class HoverPartKind : std::uint8_t { words, code };

struct HoverPart {
    HoverPartKind kind;
    std::string text;

    friend bool operator==(const HoverPart&, const HoverPart&) = default;
};

using HoverParagraph = std::vector<HoverPart>;

struct Hover {
    std::uint32_t line;                      // the word hovered: its line (1-based),
    std::uint32_t column;                    // its 0-based byte column
    std::uint32_t length;                    // and its length in bytes
    std::vector<HoverParagraph> paragraphs;  // a paragraph may be empty
};

/// The hover of the word at place (holding its column or ending there), or
/// none when there is no word there.
[[nodiscard]] std::optional<Hover> hoverAt(const Analysis& analysis, SourcePlace place);

}  // namespace blocklang
