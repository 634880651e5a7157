// SPDX-License-Identifier: MIT
#include "driver/statements.h"

#include <cstdint>
#include <string>

#include "driver/line_words.h"
#include "eval/diagnostics.h"
#include "eval/evaluator.h"
#include "eval/words.h"
#include "storage/wrapping.h"

namespace blocklang {

bool declareVariable(SymbolTable& table, VariableList& scope, std::string_view line) {
    std::string_view rest = line;
    const std::string_view first = nextWord(rest);
    const std::string_view afterFirst = rest;
    const std::string_view name = nextWord(rest);
    // The duplicate test comes before the expression is evaluated, and the
    // new name is stored only afterwards: it is not visible in its own value.
    if (name.empty() || table.contains(name) || nextWord(rest) != keyword::assign) {
        return false;
    }
    std::int32_t value = 0;
    if (!evaluateExpression(table, expressionAfter(first, afterFirst), value)) {
        return false;
    }
    table.add(Variable{std::string(name), value});
    scope.pushFront(Variable{std::string(name), value});
    return true;
}

bool assignVariable(SymbolTable& table, std::string_view line) {
    std::string_view rest = line;
    const std::string_view name = nextWord(rest);
    const std::string_view afterName = rest;
    if (name.empty()) {
        return false;
    }
    const Variable* variable = table.lookup(name);
    if (variable == nullptr) {
        reportUndefined(name);
        return false;
    }
    const std::string_view operation = nextWord(rest);
    if (operation.empty()) {
        return false;
    }
    std::int32_t value = variable->value;
    if (operation == keyword::assign) {
        if (!evaluateExpression(table, expressionAfter(name, afterName), value)) {
            return false;
        }
    } else if (operation == keyword::increment) {
        value = wrappingAdd(value, 1);
    } else if (operation == keyword::decrement) {
        value = wrappingSubtract(value, 1);
    }
    table.set(name, value);
    return true;
}

}  // namespace blocklang
