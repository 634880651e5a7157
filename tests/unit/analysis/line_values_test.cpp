// SPDX-License-Identifier: MIT
#include "analysis/line_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blocklang {
namespace {

// Each value as "line:column = value" or "line:column -> value" for a
// printed one.
std::vector<std::string> valuesOf(std::string_view text, std::uint32_t first, std::uint32_t last) {
    const Analysis analysis(text);
    std::vector<std::string> shown;
    for (const LineValue& value : lineValues(analysis, first, last)) {
        shown.push_back(std::to_string(value.line) + ':' + std::to_string(value.column) +
                        (value.printed ? " -> " : " = ") + std::to_string(value.value));
    }
    return shown;
}

// A failed line and the lines after a failed "VAR" show no value.
TEST(LineValues, ShowWhatEachLineThatRanSetOrPrinted) {
    const std::string_view program =
        "VAR a = 2  \nPRINT a * 3\nCOM\nPRINT b\na ++\nVAR c\nPRINT 1\n";
    EXPECT_EQ(valuesOf(program, 1, 7),
              (std::vector<std::string>{"1:9 = 2", "2:11 -> 6", "5:4 = 3"}));
    EXPECT_EQ(valuesOf(program, 2, 4), (std::vector<std::string>{"2:11 -> 6"}));
}

}  // namespace
}  // namespace blocklang
