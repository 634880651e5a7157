// SPDX-License-Identifier: MIT
#include "report/gnu_format.h"

#include <gtest/gtest.h>

#include <string>

namespace blocklang {
namespace {

Diagnostic undefinedAt(std::string_view lineText, std::size_t column, std::size_t length) {
    return Diagnostic{DiagnosticKind::undefinedName,
                      3,
                      column,
                      lineText.substr(column - 1, length),
                      lineText,
                      0,
                      0};
}

std::string report(std::string_view fileName, const Diagnostic& diagnostic, GnuStyle style) {
    std::string text;
    appendGnuReport(fileName, diagnostic, style, text);
    return text;
}

TEST(GnuFormat, OneLineInAFileOrPipe) {
    const Diagnostic diagnostic = undefinedAt("PRINT area", 7, 4);
    EXPECT_EQ(report("prog.bl", diagnostic, {}), "prog.bl:3:7: error: 'area' is undefined\n");
    EXPECT_EQ(report({}, diagnostic, {}), "3:7: error: 'area' is undefined\n");
}

// The caret stands under the word's first byte however the line is indented:
// a tab is kept as a tab, and the bytes after a UTF-8 lead byte take no
// column of their own.
TEST(GnuFormat, TheCaretLinesUpUnderTheWord) {
    const struct {
        std::string line;
        std::size_t column;
        std::size_t length;
        std::string caretLine;
    } cases[] = {
        {"PRINT area", 7, 4, "      |       ^~~~\n"},
        {"\tPRINT x", 8, 1, "      | \t      ^\n"},
        {"PRINT \xc3\xa9t\xc3\xa9 + b", 15, 1, "      |" + std::string(13, ' ') + "^\n"},
        {"PRINT b + \xc3\xa9t\xc3\xa9", 11, 5, "      |           ^~~\n"},
    };
    for (const auto& c : cases) {
        std::string expected = "    3 | " + c.line + "\n" + c.caretLine;
        std::string text;
        appendCaretLines(undefinedAt(c.line, c.column, c.length), false, text);
        EXPECT_EQ(text, expected) << c.line;
    }
}

// A program's control bytes reach the terminal escaped, in the message and
// in the line, and the caret stands under the word as the line is shown.
TEST(GnuFormat, ControlBytesAreEscapedAndTheCaretCountsTheEscapes) {
    const Diagnostic diagnostic = undefinedAt("PRINT \x1b]0;t\x07 + b\x1b[2J", 16, 5);
    EXPECT_EQ(report("e.bl", diagnostic, {true, false}),
              "e.bl:3:16: error: 'b\\x1b[2J' is undefined\n"
              "    3 | PRINT \\x1b]0;t\\x07 + b\\x1b[2J\n"
              "      |" +
                  std::string(22, ' ') + "^" + std::string(7, '~') + "\n");
}

TEST(GnuFormat, ColourPaintsThePlaceTheSeverityAndTheCaret) {
    const Diagnostic diagnostic = undefinedAt("PRINT a", 7, 1);
    EXPECT_EQ(report("p.bl", diagnostic, {true, true}),
              "\x1b[01mp.bl:3:7:\x1b[m \x1b[01;31merror:\x1b[m 'a' is undefined\n"
              "    3 | PRINT a\n"
              "      |       \x1b[01;32m^\x1b[m\n");
    Diagnostic warning = diagnostic;
    warning.kind = DiagnosticKind::gluedExpression;
    EXPECT_NE(report("p.bl", warning, {false, true}).find("\x1b[01;35mwarning:"),
              std::string::npos);
}

TEST(GnuFormat, AWideLineNumberWidensTheMargin) {
    Diagnostic diagnostic = undefinedAt("x", 1, 1);
    diagnostic.line = 1234567;
    std::string text;
    appendCaretLines(diagnostic, false, text);
    EXPECT_EQ(text, "1234567 | x\n        | ^\n");
}

TEST(GnuFormat, AFailedDeclarationHasNoTextOfItsOwn) {
    const Diagnostic failed{DiagnosticKind::declarationFailed, 1, 1, "VAR x", "VAR x", 0, 0};
    EXPECT_EQ(report("p.bl", failed, {true, true}), "");
}

}  // namespace
}  // namespace blocklang
