// SPDX-License-Identifier: MIT
// The quick fixes that the diagnostics name, as edits of the text: split a
// glued word ("2*3" to "2 * 3"), write an update that "+=" meant in full,
// put a keyword in its case, write the live name an undefined one is close
// to, add the missing "FINISH" lines at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"

namespace blocklang {

struct TextEdit {
    std::uint32_t line;    // 1-based; lineCount() + 1 is the end of the text
    std::uint32_t column;  // byte column
    std::uint32_t length;  // bytes replaced
    std::string text;
};

struct QuickFix {
    std::string title;
    std::size_t diagnostic;  // index in Analysis::diagnostics()
    std::vector<TextEdit> edits;
};

/// The quick fixes of the diagnostics on lines first..last.
[[nodiscard]] std::vector<QuickFix> quickFixes(const Analysis& analysis, std::uint32_t first,
                                               std::uint32_t last);

/// word with its glued operators set apart: "2*3" gives "2 * 3", "x=-1"
/// gives "x = -1".
[[nodiscard]] std::string splitGluedWord(std::string_view word);

}  // namespace blocklang
