// SPDX-License-Identifier: MIT
#include "report/diagnostic_kinds.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <string>

#include "base/quoted.h"

namespace blocklang {
namespace {

constexpr std::string_view operatorsApart = "; operators must stand apart as words";
constexpr std::string_view assignApart = "; '=' must stand apart as a word";

std::string withHint(std::string text, bool hinted, std::string_view hint) {
    if (hinted) {
        text += hint;
    }
    return text;
}

std::string word(const Diagnostic& diagnostic) {
    return quoted(diagnostic.word);
}

std::string unclosedBlocksMessage(const Diagnostic& diagnostic) {
    std::string text = "'START' has no matching 'FINISH'";
    if (diagnostic.openBlocks > 1) {
        text += " (" + std::to_string(diagnostic.openBlocks) + " blocks are still open at the end)";
    }
    return text;
}

struct KindRow {
    DiagnosticKind kind;
    Severity severity;
    std::string_view code;
    std::string (*message)(const Diagnostic& diagnostic);
};

using D = const Diagnostic&;

// Errors stop their line; warnings let the program run, likely not as its
// author meant; notes help to read the diagnostic before them.
constexpr std::array rows = {
    KindRow{DiagnosticKind::undefinedName, Severity::error, "undefinedName",
            [](D d) { return word(d) + " is undefined"; }},
    KindRow{DiagnosticKind::divisionByZero, Severity::error, "divisionByZero",
            [](D) { return std::string("division by zero"); }},
    KindRow{DiagnosticKind::powerOutOfRange, Severity::error, "powerOutOfRange",
            [](D) { return std::string("result of '^' is out of the 32-bit range"); }},
    KindRow{DiagnosticKind::missingOperand, Severity::error, "missingOperand",
            [](D d) { return "operator " + word(d) + " lacks an operand"; }},
    KindRow{DiagnosticKind::emptyExpression, Severity::error, "emptyExpression",
            [](D d) { return "missing expression for " + word(d); }},
    KindRow{DiagnosticKind::missingName, Severity::error, "missingName",
            [](D d) { return "missing name after " + word(d); }},
    KindRow{DiagnosticKind::alreadyDeclared, Severity::error, "alreadyDeclared",
            [](D d) {
                return word(d) + " is already declared at line " + std::to_string(d.relatedLine);
            }},
    KindRow{DiagnosticKind::missingAssign, Severity::error, "missingAssign",
            [](D d) {
                return withHint("expected '=' after " + word(d), d.gluedOperator, assignApart);
            }},
    KindRow{DiagnosticKind::wordInsteadOfAssign, Severity::error, "wordInsteadOfAssign",
            [](D d) {
                return withHint("expected '=' instead of " + word(d), d.gluedOperator, assignApart);
            }},
    KindRow{DiagnosticKind::partialNumber, Severity::warning, "partialNumber",
            [](D d) {
                return withHint(word(d) + " is read as the number " + std::to_string(d.valueRead),
                                d.gluedOperator, operatorsApart);
            }},
    KindRow{
        DiagnosticKind::unknownUpdateOperator, Severity::warning, "unknownUpdateOperator",
        [](D d) { return "unknown update operator " + word(d) + "; the variable is unchanged"; }},
    KindRow{DiagnosticKind::missingUpdateOperator, Severity::warning, "missingUpdateOperator",
            [](D d) {
                return word(d) + " is not followed by '=', '++' or '--'; the line does nothing";
            }},
    KindRow{DiagnosticKind::ignoredWords, Severity::warning, "ignoredWords",
            [](D d) { return word(d) + " is ignored: '++' and '--' take no operand"; }},
    KindRow{
        DiagnosticKind::gluedExpression, Severity::warning, "gluedExpression",
        [](D d) { return word(d) + " looks like an expression" + std::string(operatorsApart); }},
    KindRow{DiagnosticKind::unclosedBlocks, Severity::warning, "unclosedBlocks",
            unclosedBlocksMessage},
    KindRow{
        DiagnosticKind::runEndsAtFailedDeclaration, Severity::note, "runEndsAtFailedDeclaration",
        [](D) { return std::string("the run ends here: lines after a failed 'VAR' do not run"); }},
    KindRow{DiagnosticKind::keywordInOtherCase, Severity::note, "keywordInOtherCase",
            [](D d) {
                return "did you mean the keyword " + quoted(d.keyword) +
                       "? keywords are written in capitals";
            }},
    KindRow{DiagnosticKind::bareExpression, Severity::note, "bareExpression",
            [](D) {
                return std::string(
                    "to print the value of this expression, write 'PRINT' before it");
            }},
};

// Where each kind's row stands, found once at compile time; every kind
// has exactly one row.
constexpr std::size_t kindCount = rows.size();

constexpr std::array<std::size_t, kindCount> rowIndex = [] {
    std::array<std::size_t, kindCount> index{};
    index.fill(kindCount);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        index.at(static_cast<std::size_t>(rows.at(row).kind)) = row;
    }
    return index;
}();

static_assert(
    [] {
        for (const std::size_t row : rowIndex) {
            if (row == kindCount) {
                return false;
            }
        }
        return true;
    }(),
    "each diagnostic kind has one row");

const KindRow& rowOf(DiagnosticKind kind) {
    const auto index = static_cast<std::size_t>(kind);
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
    return "error";
}

Severity severityOf(DiagnosticKind kind) {
    return rowOf(kind).severity;
}

std::string_view codeOf(DiagnosticKind kind) {
    return rowOf(kind).code;
}

std::string messageOf(const Diagnostic& diagnostic) {
    return rowOf(diagnostic.kind).message(diagnostic);
}

}  // namespace blocklang
