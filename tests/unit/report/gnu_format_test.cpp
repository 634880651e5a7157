// SPDX-License-Identifier: MIT
#include "report/gnu_format.h"

#include <gtest/gtest.h>

#include <string>

namespace blocklang {
namespace {

Diagnostic undefinedAt(std::string_view lineText, std::size_t column, std::size_t length) {
    return Diagnostic{.kind = DiagnosticKind::undefinedName,
                      .line = 3,
                      .column = column,
                      .word = lineText.substr(column - 1, length),
                      .lineText = lineText};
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
    // A note is cyan, and shows no source line of its own.
    Diagnostic note = diagnostic;
    note.kind = DiagnosticKind::keywordInOtherCase;
    note.keyword = "PRINT";
    note.lineText = {};
    EXPECT_EQ(report("p.bl", note, {true, true}),
              "\x1b[01mp.bl:3:7:\x1b[m \x1b[01;36mnote:\x1b[m did you mean the keyword 'PRINT'? "
              "keywords are written in capitals\n");
}

TEST(GnuFormat, AWideLineNumberWidensTheMargin) {
    Diagnostic diagnostic = undefinedAt("x", 1, 1);
    diagnostic.line = 1234567;
    std::string text;
    appendCaretLines(diagnostic, false, text);
    EXPECT_EQ(text, "1234567 | x\n        | ^\n");
}

// The message follows from the diagnostic's fields alone: the word, the
// value read, and whether an operator was glued, as the core decided it.
TEST(GnuFormat, TheMessageComesFromTheFieldsAlone) {
    const auto diagnostic = [](DiagnosticKind kind, std::string_view line, std::size_t column,
                               std::size_t length, bool glued) {
        Diagnostic made = undefinedAt(line, column, length);
        made.kind = kind;
        made.valueRead = 2;
        made.gluedOperator = glued;
        return made;
    };
    const struct {
        Diagnostic diagnostic;
        std::string text;
    } cases[] = {
        {diagnostic(DiagnosticKind::missingAssign, "VAR x=1", 5, 3, true),
         "p.bl:3:5: error: expected '=' after 'x=1'; '=' must stand apart as a word\n"},
        {diagnostic(DiagnosticKind::missingAssign, "VAR total", 5, 5, false),
         "p.bl:3:5: error: expected '=' after 'total'\n"},
        {diagnostic(DiagnosticKind::wordInsteadOfAssign, "VAR x =1", 7, 2, true),
         "p.bl:3:7: error: expected '=' instead of '=1'; '=' must stand apart as a word\n"},
        {diagnostic(DiagnosticKind::wordInsteadOfAssign, "VAR x 5", 7, 1, false),
         "p.bl:3:7: error: expected '=' instead of '5'\n"},
        {diagnostic(DiagnosticKind::partialNumber, "PRINT 2*3", 7, 3, true),
         "p.bl:3:7: warning: '2*3' is read as the number 2; operators must stand apart as "
         "words\n"},
        {diagnostic(DiagnosticKind::partialNumber, "PRINT 2x", 7, 2, false),
         "p.bl:3:7: warning: '2x' is read as the number 2\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(report("p.bl", c.diagnostic, {}), c.text);
    }
}

}  // namespace
}  // namespace blocklang
