// SPDX-License-Identifier: MIT
#include "analysis/line_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blocklang {
namespace {

// Each word as "kind:text", names with their use.
std::string described(std::string_view line, bool firstLine = false) {
    std::vector<LineWord> words;
    cutLineWords(line, firstLine, words);
    std::string text;
    // Indexed by the numeric value of the word's kind, so the order must follow the enumerators of
    // WordKind; uses below depends on the order of the name uses in the same way.
    constexpr const char* kinds[] = {"keyword", "name", "number", "partial", "op", "comment"};
    constexpr const char* uses[] = {"", "+decl", "+mod"};
    for (const LineWord& word : words) {
        text += text.empty() ? "" : " ";
        text += kinds[static_cast<int>(word.kind)];
        if (word.kind == WordKind::name) {
            text += uses[static_cast<int>(word.use)];
        }
        text += ':';
        // Cut from the line by column and length, so a wrong position shows up as wrong text.
        text += line.substr(word.column, word.length);
    }
    return text;
}

// Blanks separate words, so x=1 is a single declared name and 2*3 a single partial number.
// Keywords are case-sensitive: print is a name being modified. A comment keeps its inner blanks
// but loses those at its end.
TEST(LineWords, TellsWhatEachWordIs) {
    const struct {
        std::string_view line;
        std::string_view expected;
    } cases[] = {
        {"VAR x = 2*3 + y", "keyword:VAR name+decl:x op:= partial:2*3 op:+ name:y"},
        {"  x = x - -5", "name+mod:x op:= name:x op:- number:-5"},
        {"x ++ 5", "name+mod:x op:++ comment:5"},
        {"COM a  comment \t", "comment:COM a  comment"},
        {"START here", "keyword:START comment:here"},
        {"PRINT 1 ^ x2", "keyword:PRINT number:1 op:^ name:x2"},
        {"VAR x=1", "keyword:VAR name+decl:x=1"},
        {"print x", "name+mod:print name:x"},
        {"", ""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(described(each.line), each.expected) << each.line;
    }
    // The same "#!" start is a comment only when the line is said to be the first; elsewhere it
    // begins an ordinary name.
    EXPECT_EQ(described("#!/bin/blocklang x", true), "comment:#!/bin/blocklang x");
    EXPECT_EQ(described("#!x = 1", false), "name+mod:#!x op:= number:1");
}

}  // namespace
}  // namespace blocklang
