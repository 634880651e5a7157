// SPDX-License-Identifier: MIT
#include "driver/line_words.h"

#include <gtest/gtest.h>

#include <string>

namespace blocklang {
namespace {

// Checks how a line is split into its first word and its expression. Zero bytes and bytes above
// ASCII count as part of a word.
TEST(LineWords, FirstWord) {
    const struct {
        std::string line;
        std::string word;
    } cases[] = {
        {"", ""},
        {" \t \v\f\r", ""},
        {"  VAR x = 1", "VAR"},
        {"x=5", "x=5"},
        {"PRINT", "PRINT"},
        {std::string("a\0b c", 5), std::string("a\0b", 3)},
        {"\xc3\xa9 1", "\xc3\xa9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstWord(c.line), c.word) << c.line;
    }
}

// The first word decides how many words are skipped: three for VAR, one for PRINT, two otherwise.
// Those left are each followed by one space, whatever stood between them, so a result that is not
// empty ends in a space.
TEST(LineWords, ExpressionText) {
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"VAR x = 1 + 2", "1 + 2 "},
        {"PRINT x", "x "},
        {"y = x   *\t3", "x * 3 "},
        {"PRINT", ""},
        {"VAR x =", ""},
        {"x =", ""},
        {"x ++ 5", "5 "},
        {"VAR x 5 6", "6 "},  // the skipped words are not inspected
        {"  PRINT\t1\r", "1 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expressionText(c.line), c.text) << c.line;
    }
}

}  // namespace
}  // namespace blocklang
