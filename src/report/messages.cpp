// SPDX-License-Identifier: MIT
#include "report/messages.h"

#include <string>

#include "base/quoted.h"

namespace blocklang {
namespace {

// Turns a diagnostic into a sentence: a switch over its kind picks the wording, and its other
// fields supply the word, line, number or name to put in. The result has no newline and no escapes
// of its own making; appendGnuReport escapes it and sets the place and the severity's name before
// it.
constexpr std::string_view operatorsApart = "; operators must stand apart as words";
// Both hints open with "; " because they are joined straight onto a finished message.
constexpr std::string_view assignApart = "; '=' must stand apart as a word";

std::string withHint(std::string text, bool hinted, std::string_view hint) {
    if (hinted) {
        text += hint;
    }
    return text;
}

std::string unclosedBlocksMessage(const Diagnostic& diagnostic) {
    std::string text = "'START' has no matching 'FINISH'";
    // One open block gets the plain sentence; three add "(3 blocks are still open at the end)", so
    // the plural is always right.
    if (diagnostic.openBlocks > 1) {
        text += " (" + std::to_string(diagnostic.openBlocks) + " blocks are still open at the end)";
    }
    return text;
}

}  // namespace

// The views returned are of string literals, so they stay valid for the whole run.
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

// Fields beyond the word matter only to their own kinds: relatedLine is read for alreadyDeclared
// alone, openBlocks for unclosedBlocks alone.
std::string messageOf(const Diagnostic& diagnostic) {
    const std::string word = quoted(diagnostic.word);
    switch (diagnostic.kind) {
    case DiagnosticKind::undefinedName:
        return word + " is undefined";
    case DiagnosticKind::divisionByZero:
        return "division by zero";
    case DiagnosticKind::powerOutOfRange:
        return "result of '^' is out of the 32-bit range";
    case DiagnosticKind::missingOperand:
        return "operator " + word + " lacks an operand";
    case DiagnosticKind::emptyExpression:
        return "missing expression for " + word;
    case DiagnosticKind::missingName:
        return "missing name after " + word;
    case DiagnosticKind::alreadyDeclared:
        return word + " is already declared at line " + std::to_string(diagnostic.relatedLine);
    case DiagnosticKind::missingAssign:
        return withHint("expected '=' after " + word, diagnostic.gluedOperator, assignApart);
    case DiagnosticKind::wordInsteadOfAssign:
        return withHint("expected '=' instead of " + word, diagnostic.gluedOperator, assignApart);
    case DiagnosticKind::partialNumber:
        // The word "12+3" with valueRead 12 and gluedOperator set gives "'12+3' is read as the
        // number 12; operators must stand apart as words".
        return withHint(word + " is read as the number " + std::to_string(diagnostic.valueRead),
                        diagnostic.gluedOperator, operatorsApart);
    case DiagnosticKind::unknownUpdateOperator:
        return "unknown update operator " + word + "; the variable is unchanged";
    case DiagnosticKind::missingUpdateOperator:
        return word + " is not followed by '=', '++' or '--'; the line does nothing";
    case DiagnosticKind::ignoredWords:
        return word + " is ignored: '++' and '--' take no operand";
    case DiagnosticKind::gluedExpression:
        // The hint needs no flag here, as the kind itself means glued operators.
        return word + " looks like an expression" + std::string(operatorsApart);
    case DiagnosticKind::unclosedBlocks:
        return unclosedBlocksMessage(diagnostic);
    case DiagnosticKind::runEndsAtFailedDeclaration:
        return "the run ends here: lines after a failed 'VAR' do not run";
    case DiagnosticKind::keywordInOtherCase:
        return "did you mean the keyword " + quoted(diagnostic.keyword) +
               "? keywords are written in capitals";
    case DiagnosticKind::bareExpression:
        return "to print the value of this expression, write 'PRINT' before it";
    case DiagnosticKind::fileEndsAtFailedDeclaration:
        return "the file's remaining lines are skipped after a failed 'VAR'; the session goes on";
    case DiagnosticKind::sessionEndWord:
        return "Ctrl-D, or FINISH at the top level, ends the session";
    case DiagnosticKind::similarName:
        // similarNameNote copies the undefined name's diagnostic, so word still holds the
        // misspelling and the name to offer is in suggestion.
        return "did you mean " + quoted(diagnostic.suggestion) + "?";
    }
    // With no default label above, compilers can warn about a kind that lacks a case; such a kind
    // would get an empty message.
    return {};
}

}  // namespace blocklang
