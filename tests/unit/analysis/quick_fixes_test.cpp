// SPDX-License-Identifier: MIT
#include "analysis/quick_fixes.h"

#include <gtest/gtest.h>

#include <string>

namespace blocklang {
namespace {

// A minus at the start of a word, or straight after an operator, belongs to the number and stays
// glued to it: "2*-3" splits as "2 * -3", while "a-b-c" has an operator in both places. "++" comes
// away whole, and a word with nothing to split comes back unchanged.
TEST(QuickFixes, SplitGluedWords) {
    const struct {
        std::string_view word;
        std::string_view split;
    } cases[] = {
        {"2*3", "2 * 3"},   {"x=1", "x = 1"},       {"a+b", "a + b"}, {"x=-1", "x = -1"},
        {"-5+3", "-5 + 3"}, {"2*-3", "2 * -3"},     {"x++", "x ++"},  {"=1", "= 1"},
        {"total", "total"}, {"a-b-c", "a - b - c"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(splitGluedWord(each.word), each.split) << each.word;
    }
}

// Applies the fixes' edits to the text, last first so offsets hold.
std::string applied(const Analysis& analysis, const std::vector<QuickFix>& fixes) {
    std::string text(analysis.text());
    // Line starts come from the analysis of the unedited text, so this holds only while the fixes
    // are listed in text order.
    for (auto fix = fixes.rbegin(); fix != fixes.rend(); ++fix) {
        for (const TextEdit& edit : fix->edits) {
            text.replace(analysis.lineStart(edit.line) + edit.column, edit.length, edit.text);
        }
    }
    return text;
}

TEST(QuickFixes, RewriteWhatTheDiagnosticsName) {
    // Open blocks get their FINISH lines innermost first, each indented as its START. A last line
    // without an ending gets one before them, and the new lines take the text's own kind of
    // ending, so a "\r\n" program stays one.
    const struct {
        std::string_view program;
        std::string_view fixed;
    } cases[] = {
        {"PRINT 2*3\n", "PRINT 2 * 3\n"},
        {"VAR x=1\n", "VAR x = 1\n"},
        {"VAR x =1\n", "VAR x = 1\n"},
        {"VAR x = 1\nx += 1\n", "VAR x = 1\nx = x + 1\n"},
        {"VAR x = 1\nprint x\n", "VAR x = 1\nPRINT x\n"},
        {"Var y = 1\n", "VAR y = 1\n"},
        {"START\n  START\nVAR x = 1", "START\n  START\nVAR x = 1\n  FINISH\nFINISH\n"},
        {"START\r\nPRINT 1\r\n", "START\r\nPRINT 1\r\nFINISH\r\n"},
    };
    for (const auto& each : cases) {
        const Analysis analysis(each.program);
        EXPECT_EQ(applied(analysis, quickFixes(analysis, 1, analysis.lineCount())), each.fixed)
            << each.program;
    }
    const Analysis unsure("VAR x = 1\nx *= 1 + 2\n");
    EXPECT_TRUE(quickFixes(unsure, 1, 2).empty()) << "x * 1 + 2 would not mean x * (1 + 2)";
}

}  // namespace
}  // namespace blocklang
