// SPDX-License-Identifier: MIT
// The values a document's lines set or printed, where a front end shows
// them: after each line that ran and set a variable ("VAR", an update) or
// printed a value. Lines that never ran have none.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/analysis.h"

namespace blocklang {

struct LineValue {
    std::uint32_t line;
    std::uint32_t column;  // 0-based byte offset just after the line's last word
    std::int32_t value;
    bool printed;  // a "PRINT" line's value, rather than one a variable was set to
};

/// The values of the lines first through last (1-based, inclusive) of
/// analysis, in line order.
[[nodiscard]] std::vector<LineValue> lineValues(const Analysis& analysis, std::uint32_t first,
                                                std::uint32_t last);

}  // namespace blocklang
