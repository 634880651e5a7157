// SPDX-License-Identifier: MIT
#include "report/diagnostic_kinds.h"

#include <algorithm>  // std::none_of
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/quoted.h"

namespace blocklang {
namespace {

// One table holds what the reports need to know about a diagnostic kind: its severity, its code
// name and the function that writes its message. A second table, computed at compile time, maps
// the kind's numeric value to its row, so the public lookups at the end all go through rowOf and
// cost two array reads. The message functions only append to the string they are given, and each
// reads just the fields of the diagnostic that its own kind needs.
constexpr std::string_view operatorsApart = "; operators must stand apart as words";
constexpr std::string_view assignApart = "; '=' must stand apart as a word";

// Each piece is appended to one string, which keeps the messages free of
// temporaries.
void append(std::string& out, std::string_view text) {
    out += text;
}

void appendWord(std::string& out, const Diagnostic& diagnostic) {
    out += quoted(diagnostic.word);
}

void appendNumber(std::string& out, std::int64_t number) {
    out += std::to_string(number);
}

// The hints start with "; ", so they continue a message already written and cannot stand first.
void appendHint(std::string& out, bool hinted, std::string_view hint) {
    if (hinted) {
        out += hint;
    }
}

// The count is added only from two blocks up: with openBlocks 1 the first sentence says it all,
// with 3 the message ends in "(3 blocks are still open at the end)".
void unclosedBlocksMessage(const Diagnostic& diagnostic, std::string& out) {
    out += "'START' has no matching 'FINISH'";
    if (diagnostic.openBlocks > 1) {
        out += " (";
        appendNumber(out, static_cast<std::int64_t>(diagnostic.openBlocks));
        out += " blocks are still open at the end)";
    }
}

// The message is a plain function pointer, which keeps the table constexpr. A lambda converts to
// it only while it captures nothing, so a message must take all it needs from the diagnostic.
struct KindRow {
    DiagnosticKind kind;
    Severity severity;
    std::string_view code;
    void (*message)(const Diagnostic& diagnostic, std::string& out);
};

using D = const Diagnostic&;
using S = std::string&;

// Errors stop their line; warnings let the program run, likely not as its
// author meant; notes help to read the diagnostic before them.
constexpr std::array rows = {
    KindRow{DiagnosticKind::undefinedName, Severity::error, "undefinedName",
            [](D d, S out) {
                appendWord(out, d);
                append(out, " is undefined");
            }},
    KindRow{DiagnosticKind::divisionByZero, Severity::error, "divisionByZero",
            [](D, S out) { append(out, "division by zero"); }},
    KindRow{DiagnosticKind::powerOutOfRange, Severity::error, "powerOutOfRange",
            [](D, S out) { append(out, "result of '^' is out of the 32-bit range"); }},
    KindRow{DiagnosticKind::missingOperand, Severity::error, "missingOperand",
            [](D d, S out) {
                append(out, "operator ");
                appendWord(out, d);
                append(out, " lacks an operand");
            }},
    KindRow{DiagnosticKind::emptyExpression, Severity::error, "emptyExpression",
            [](D d, S out) {
                append(out, "missing expression for ");
                appendWord(out, d);
            }},
    KindRow{DiagnosticKind::missingName, Severity::error, "missingName",
            [](D d, S out) {
                append(out, "missing name after ");
                appendWord(out, d);
            }},
    KindRow{DiagnosticKind::alreadyDeclared, Severity::error, "alreadyDeclared",
            [](D d, S out) {
                appendWord(out, d);
                append(out, " is already declared at line ");
                // The relatedLine field is the line of the earlier declaration, not the line being
                // reported.
                appendNumber(out, d.relatedLine);
            }},
    KindRow{DiagnosticKind::missingAssign, Severity::error, "missingAssign",
            [](D d, S out) {
                append(out, "expected '=' after ");
                appendWord(out, d);
                appendHint(out, d.gluedOperator, assignApart);
            }},
    KindRow{DiagnosticKind::wordInsteadOfAssign, Severity::error, "wordInsteadOfAssign",
            [](D d, S out) {
                append(out, "expected '=' instead of ");
                appendWord(out, d);
                appendHint(out, d.gluedOperator, assignApart);
            }},
    KindRow{DiagnosticKind::partialNumber, Severity::warning, "partialNumber",
            [](D d, S out) {
                appendWord(out, d);
                append(out, " is read as the number ");
                // The number comes from valueRead and is not parsed again from the word, so the
                // message shows what the diagnostic recorded.
                appendNumber(out, d.valueRead);
                appendHint(out, d.gluedOperator, operatorsApart);
            }},
    KindRow{DiagnosticKind::unknownUpdateOperator, Severity::warning, "unknownUpdateOperator",
            [](D d, S out) {
                append(out, "unknown update operator ");
                appendWord(out, d);
                append(out, "; the variable is unchanged");
            }},
    KindRow{DiagnosticKind::missingUpdateOperator, Severity::warning, "missingUpdateOperator",
            [](D d, S out) {
                appendWord(out, d);
                append(out, " is not followed by '=', '++' or '--'; the line does nothing");
            }},
    KindRow{DiagnosticKind::ignoredWords, Severity::warning, "ignoredWords",
            [](D d, S out) {
                appendWord(out, d);
                append(out, " is ignored: '++' and '--' take no operand");
            }},
    KindRow{DiagnosticKind::gluedExpression, Severity::warning, "gluedExpression",
            [](D d, S out) {
                appendWord(out, d);
                append(out, " looks like an expression");
                // This kind gets the hint every time, while partialNumber adds the same hint only
                // when gluedOperator is set.
                append(out, operatorsApart);
            }},
    KindRow{DiagnosticKind::unclosedBlocks, Severity::warning, "unclosedBlocks",
            unclosedBlocksMessage},
    KindRow{
        DiagnosticKind::runEndsAtFailedDeclaration, Severity::note, "runEndsAtFailedDeclaration",
        [](D, S out) { append(out, "the run ends here: lines after a failed 'VAR' do not run"); }},
    KindRow{DiagnosticKind::keywordInOtherCase, Severity::note, "keywordInOtherCase",
            [](D d, S out) {
                append(out, "did you mean the keyword ");
                // The text shows the keyword field; the word as it was written does not appear in
                // this note.
                append(out, quoted(d.keyword));
                append(out, "? keywords are written in capitals");
            }},
    KindRow{DiagnosticKind::bareExpression, Severity::note, "bareExpression",
            [](D, S out) {
                append(out, "to print the value of this expression, write 'PRINT' before it");
            }},
    KindRow{DiagnosticKind::fileEndsAtFailedDeclaration, Severity::note,
            "fileEndsAtFailedDeclaration",
            [](D, S out) {
                append(out,
                       "the file's remaining lines are skipped after a failed 'VAR'; the "
                       "session goes on");
            }},
    KindRow{DiagnosticKind::sessionEndWord, Severity::note, "sessionEndWord",
            [](D, S out) { append(out, "Ctrl-D, or FINISH at the top level, ends the session"); }},
    KindRow{DiagnosticKind::similarName, Severity::note, "similarName",
            [](D d, S out) {
                append(out, "did you mean ");
                // The name shown is the suggestion, so whoever makes this note must fill that
                // field.
                append(out, quoted(d.suggestion));
                append(out, "?");
            }},
};

// Where each kind's row stands, found once at compile time; every kind
// has exactly one row.
constexpr std::size_t kindCount = rows.size();
// This holds only while the kinds are numbered from 0 without gaps and lastKind equals the highest
// of them. A kind added without a row, or a row without a kind, stops the build here.
static_assert(kindCount == static_cast<std::size_t>(DiagnosticKind::lastKind) + 1,
              "each diagnostic kind has a row");

constexpr std::array<std::size_t, kindCount> indexOfRows() {
    std::array<std::size_t, kindCount> index{};
    // Valid rows run from 0 to kindCount - 1, so kindCount itself can mark a kind for which no row
    // was found.
    index.fill(kindCount);
    std::size_t row = 0;
    for (const KindRow& each : rows) {
        // The kind's value picks the slot and the row's place fills it, so rows may stand in any
        // order. If two rows share a kind, the later one overwrites the earlier. An index out of
        // range makes at() throw, which in a constant expression is a compile error.
        index.at(static_cast<std::size_t>(each.kind)) = row++;
    }
    return index;
}

// Being constexpr, this forces the search to run during the build, so nothing is searched at run
// time.
constexpr std::array<std::size_t, kindCount> rowIndex = indexOfRows();

// With as many rows as kinds, a kind listed twice must leave another without a row. That slot
// still holds kindCount and fails this check, so together with the count check above it proves one
// row for each kind.
static_assert(std::none_of(rowIndex.begin(), rowIndex.end(),
                           [](std::size_t row) { return row == kindCount; }),
              "each diagnostic kind has one row");

// Returns a reference into the constant table, so the row stays valid for the whole program.
const KindRow& rowOf(DiagnosticKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    // With NDEBUG defined this check disappears, so callers must pass one of the declared kinds;
    // another value would index past the array.
    assert(index < kindCount && "a kind without a row");
    return rows[rowIndex[index]];
}

}  // namespace

std::string_view severityName(Severity severity) {
    switch (severity) {
    case Severity::error:
        return "error";
    case Severity::warning:
        return "warning";
    case Severity::note:
        return "note";
    }
    // Reached only by a value that is none of the three enumerators. It stands outside the switch,
    // which has no default, so compilers can still warn when a new severity lacks a case.
    return "error";
}

Severity severityOf(DiagnosticKind kind) {
    return rowOf(kind).severity;
}

// The view points at a string literal in the table, so it may be kept without copying.
std::string_view codeOf(DiagnosticKind kind) {
    return rowOf(kind).code;
}

// The message has no file name, line number, severity or final newline; a caller such as
// PlaygroundSink::record adds what its format needs and does its own escaping.
std::string messageOf(const Diagnostic& diagnostic) {
    const auto writeMessage = rowOf(diagnostic.kind).message;
    std::string text;
    writeMessage(diagnostic, text);
    return text;
}

}  // namespace blocklang
