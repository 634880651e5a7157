// SPDX-License-Identifier: MIT
#include "base/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blocklang {
namespace {

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t next = nextLineStart(text, start);
        lines.emplace_back(textOfLine(text.substr(start, next - start)));
        start = next;
    }
    return lines;
}

// Only a carriage return directly before a line feed is part of an ending;
// a lone one, at the end of the text too, stays in the line's text.
TEST(Lines, CutAtLineFeedsWithTheirCarriageReturns) {
    struct Case {
        std::string_view text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"x", {"x"}},
        {"x\n", {"x"}},
        {"\n\n", {"", ""}},
        {"a\r\nb\rc\r", {"a", "b\rc\r"}},
        {"a\r\r\n\r", {"a\r", "\r"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linesOf(c.text), c.lines) << c.text;
    }
}

}  // namespace
}  // namespace blocklang
