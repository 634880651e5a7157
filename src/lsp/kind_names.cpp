// SPDX-License-Identifier: MIT
#include "lsp/diagnostic_json.h"

namespace blocklang {

// Maps each diagnostic kind listed here to a fixed text spelled like its enumerator. The texts are
// written out by hand, so renaming an enumerator does not change what callers receive. The views
// point at string literals, which live as long as the program, so a caller may keep them without
// copying.
std::string_view kindName(DiagnosticKind kind) {
    // There is no default label, which lets a compiler that checks switches over enums point out a
    // kind without a case.
    switch (kind) {
    case DiagnosticKind::undefinedName:
        return "undefinedName";
    case DiagnosticKind::divisionByZero:
        return "divisionByZero";
    case DiagnosticKind::powerOutOfRange:
        return "powerOutOfRange";
    case DiagnosticKind::missingOperand:
        return "missingOperand";
    case DiagnosticKind::emptyExpression:
        return "emptyExpression";
    case DiagnosticKind::missingName:
        return "missingName";
    case DiagnosticKind::alreadyDeclared:
        return "alreadyDeclared";
    case DiagnosticKind::missingAssign:
        return "missingAssign";
    case DiagnosticKind::wordInsteadOfAssign:
        return "wordInsteadOfAssign";
    case DiagnosticKind::partialNumber:
        return "partialNumber";
    case DiagnosticKind::unknownUpdateOperator:
        return "unknownUpdateOperator";
    case DiagnosticKind::missingUpdateOperator:
        return "missingUpdateOperator";
    case DiagnosticKind::ignoredWords:
        return "ignoredWords";
    case DiagnosticKind::gluedExpression:
        return "gluedExpression";
    case DiagnosticKind::unclosedBlocks:
        return "unclosedBlocks";
    case DiagnosticKind::runEndsAtFailedDeclaration:
        return "runEndsAtFailedDeclaration";
    case DiagnosticKind::keywordInOtherCase:
        return "keywordInOtherCase";
    case DiagnosticKind::bareExpression:
        return "bareExpression";
    case DiagnosticKind::fileEndsAtFailedDeclaration:
        return "fileEndsAtFailedDeclaration";
    case DiagnosticKind::sessionEndWord:
        return "sessionEndWord";
    case DiagnosticKind::similarName:
        return "similarName";
    }
    // Reached only by a value that matches no case, such as an integer cast to the enum; returning
    // here keeps the function from running off its end.
    return "unknown";
}

}  // namespace blocklang
