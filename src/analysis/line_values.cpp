// SPDX-License-Identifier: MIT
#include "analysis/line_values.h"

#include "base/words.h"

namespace blocklang {

// Walks the given lines, keeps those that ran and have a value, and places each value just after
// the line's last byte that is not blank.
std::vector<LineValue> lineValues(const Analysis& analysis, std::uint32_t first,
                                  std::uint32_t last) {
    std::vector<LineValue> values;
    for (std::uint32_t line = first; line <= last; ++line) {
        const std::optional<std::int32_t> value = analysis.valueOf(line);
        if (!value || !analysis.ran(line)) {
            continue;
        }
        std::string_view text = analysis.lineText(line);
        // Blanks at the end do not count: "PRINT 1" followed by two blanks gives column 7.
        while (!text.empty() && isBlank(text.back())) {
            text.remove_suffix(1);
        }
        values.push_back(LineValue{line, static_cast<std::uint32_t>(text.size()), *value,
                                   analysis.printed(line)});
    }
    return values;
}

}  // namespace blocklang
