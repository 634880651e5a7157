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
    const HashedName key = HashedName::of(name);
    if (const Variable* existing = table.lookup(key); existing != nullptr) {
        if (line.names != nullptr) {
            line.names->used(line.columnOf(name), name, existing->declaredLine);
        }
        line.report(DiagnosticKind::alreadyDeclared, name, existing->declaredLine);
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
    table.add(Variable{std::string(name), value, line.number}, key.hash);
    scopes.declare(name);
    if (line.names != nullptr) {
        line.names->declared(line.columnOf(name), name, scopes.depth() - 1, value);
    }
    return true;
}

bool assignVariable(SymbolTable& table, const LineContext& line, std::string_view name,
                    std::string_view afterName) {
    const Variable* variable = table.lookup(name);
    if (variable == nullptr) {
        if (line.names != nullptr) {
            line.names->used(line.columnOf(name), name, 0);
        }
        reportUndefinedName(line, name);
        return false;
    }
    // The target is read, not written, when the line changes nothing.
    const auto readTarget = [&line, name, declaredLine = variable->declaredLine]() {
        if (line.names != nullptr) {
            line.names->used(line.columnOf(name), name, declaredLine);
        }
    };
    std::string_view rest = afterName;
    const std::string_view operation = nextWord(rest);
    if (operation.empty()) {
        readTarget();
        line.report(DiagnosticKind::missingUpdateOperator, name);
        return false;
    }
    std::int32_t value = variable->value;
    if (sameWord(operation, updateWord::assign)) {
        if (!evaluateExpression(table, line, rest, name, value)) {
            readTarget();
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
    if (line.names != nullptr) {
        line.names->updated(line.columnOf(name), name, variable->declaredLine, value);
    }
    table.update(*variable, value);
    return true;
}

}  // namespace blocklang
