// SPDX-License-Identifier: MIT
#include "report/messages.h"

#include <algorithm>  // std::any_of

#include "base/words.h"
#include "eval/evaluator.h"

namespace blocklang {
namespace {

constexpr std::string_view standApart = "operators must stand apart as words";

std::string quoted(std::string_view word) {
    std::string text;
    text.reserve(word.size() + 2);
    text += '\'';
    text += word;
    text += '\'';
    return text;
}

// Operator bytes as the evaluator's operator table defines them.
bool holdsOperator(std::string_view word) {
    return std::any_of(word.begin(), word.end(), [](char byte) {
        return precedence(static_cast<unsigned char>(byte)) != -1;
    });
}

// A "VAR" line's name is its second word.
std::string_view nameOf(std::string_view lineText) {
    static_cast<void>(nextWord(lineText));
    return nextWord(lineText);
}

std::string missingAssignMessage(const Diagnostic& diagnostic) {
    const std::string_view name = nameOf(diagnostic.lineText);
    const bool atName = diagnostic.word.data() == name.data();
    std::string text = atName ? "expected '=' after " + quoted(diagnostic.word)
                              : "expected '=' instead of " + quoted(diagnostic.word);
    const bool glued =
        name.find('=') != std::string_view::npos || (!atName && diagnostic.word.starts_with('='));
    if (glued) {
        text += "; '=' must stand apart as a word";
    }
    return text;
}

std::string partialNumberMessage(const Diagnostic& diagnostic) {
    std::string text =
        quoted(diagnostic.word) + " is read as the number " + std::to_string(diagnostic.count);
    if (holdsOperator(diagnostic.word.substr(1))) {
        text += "; ";
        text += standApart;
    }
    return text;
}

std::string unclosedBlocksMessage(const Diagnostic& diagnostic) {
    std::string text = "'START' has no matching 'FINISH'";
    if (diagnostic.count > 1) {
        text += " (" + std::to_string(diagnostic.count) + " blocks are still open at the end)";
    }
    return text;
}

}  // namespace

std::string_view severityOf(DiagnosticKind kind) {
    return isWarning(kind) ? "warning" : "error";
}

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
        return missingAssignMessage(diagnostic);
    case DiagnosticKind::declarationFailed:
        return {};
    case DiagnosticKind::partialNumber:
        return partialNumberMessage(diagnostic);
    case DiagnosticKind::unknownUpdateOperator:
        return "unknown update operator " + word + "; the variable is unchanged";
    case DiagnosticKind::missingUpdateOperator:
        return word + " is not followed by '=', '++' or '--'; the line does nothing";
    case DiagnosticKind::ignoredWords:
        return word + " is ignored: '++' and '--' take no operand";
    case DiagnosticKind::gluedExpression:
        return word + " looks like an expression; " + std::string(standApart);
    case DiagnosticKind::unclosedBlocks:
        return unclosedBlocksMessage(diagnostic);
    }
    return {};
}

}  // namespace blocklang
