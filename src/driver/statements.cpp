// SPDX-License-Identifier: MIT
#include "driver/statements.h"

#include <cstdint>
#include <string>

#include "base/words.h"
#include "base/wrapping.h"
#include "driver/keywords.h"
#include "eval/evaluator.h"

namespace blocklang {
namespace {

// "++" and "--" take no operand; a word after them is ignored, and said so.
void warnIgnoredWords(const LineContext& line, std::string_view rest) {
    const std::string_view ignored = nextWord(rest);
    if (!ignored.empty()) {
        line.report(DiagnosticKind::ignoredWords, ignored);
    }
}

}  // namespace

bool declareVariable(SymbolTable& table, ScopeStack& scopes, const LineContext& line,
                     std::string_view keywordWord, std::string_view afterKeyword) {
    std::string_view rest = afterKeyword;
    const std::string_view name = nextWord(rest);
    if (name.empty()) {
        line.report(DiagnosticKind::missingName, keywordWord);
        return false;
    }
    // The duplicate test comes before the expression is evaluated, and the
    // new name is stored only afterwards: it is not visible in its own value.
    const HashedName key = table.hashed(name);
    if (const VariableHandle existing = table.lookup(key)) {
        line.report(DiagnosticKind::alreadyDeclared, name, table.variable(existing).declaredLine);
        return false;
    }
    const std::string_view assign = nextWord(rest);
    if (!sameWord(assign, updateWord::assign)) {
        line.report(DiagnosticKind::missingAssign, assign.empty() ? name : assign);
        return false;
    }
    std::int32_t value = 0;
    if (!evaluateExpression(table, line, rest, name, value)) {
        return false;
    }
    scopes.declare(table.add(Variable{std::string(name), value, line.number}, key.hash));
    return true;
}

bool assignVariable(SymbolTable& table, const LineContext& line, std::string_view name,
                    std::string_view afterName) {
    const VariableHandle variable = table.lookup(name);
    if (!variable) {
        reportUndefinedName(line, name);
        return false;
    }
    std::string_view rest = afterName;
    const std::string_view operation = nextWord(rest);
    if (operation.empty()) {
        line.report(DiagnosticKind::missingUpdateOperator, name);
        return false;
    }
    std::int32_t value = table.variable(variable).value;
    if (sameWord(operation, updateWord::assign)) {
        if (!evaluateExpression(table, line, rest, name, value)) {
            return false;
        }
    } else if (sameWord(operation, updateWord::increment)) {
        value = wrappingAdd(value, 1);
        warnIgnoredWords(line, rest);
    } else if (sameWord(operation, updateWord::decrement)) {
        value = wrappingSubtract(value, 1);
        warnIgnoredWords(line, rest);
    } else {
        line.report(DiagnosticKind::unknownUpdateOperator, operation);
    }
    table.update(variable, value);
    return true;
}

}  // namespace blocklang
