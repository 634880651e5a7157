// SPDX-License-Identifier: MIT
#include "base/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blocklang {
namespace {

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    // Each call shortens text past the word it returns, and an empty word means that only blanks
    // were left.
    for (std::string_view word = nextWord(text); !word.empty(); word = nextWord(text)) {
        words.emplace_back(word);
    }
    return words;
}

TEST(Words, OnlyTheSixBlanksSeparateWords) {
    using Words = std::vector<std::string>;
    // The text is a std::string with a given length so that the zero byte stays inside it. That
    // byte, escape, delete and 0xa0 are all parts of words, whatever a locale may call a space.
    const struct {
        std::string text;
        Words words;
    } cases[] = {
        {"", {}},
        {" \t \v\f\r\n", {}},
        {"  VAR x = 1", {"VAR", "x", "=", "1"}},
        {"x=5", {"x=5"}},
        {std::string("a\0b c", 5), {std::string("a\0b", 3), "c"}},
        {"\xc3\xa9 1", {"\xc3\xa9", "1"}},
        {"1\t+\v2\f*\r3\n", {"1", "+", "2", "*", "3"}},
        {"\x1b\x7f\xa0", {"\x1b\x7f\xa0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wordsOf(c.text), c.words) << c.text;
    }
}

TEST(Words, TheRestFollowsTheWordCut) {
    std::string_view rest = "  PRINT\t1 + 2";
    EXPECT_EQ(nextWord(rest), "PRINT");
    // The blank after the word stays in the rest; the next call skips it.
    EXPECT_EQ(rest, "\t1 + 2");
    rest = "   ";
    EXPECT_EQ(nextWord(rest), "");
    EXPECT_TRUE(rest.empty());
}

}  // namespace
}  // namespace blocklang
