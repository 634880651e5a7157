// SPDX-License-Identifier: MIT
// Each "START" opens a block and each "FINISH" closes the innermost one. The
// open blocks' scope lists live on an explicit stack rather than the machine
// stack, so nesting has no bound but memory; what a run writes is the same as
// if every block ran in a nested call of its own. A scope list only names what
// a block's end removes; the table holds the live values.
#include "driver/block_runner.h"

#include <charconv>  // std::to_chars
#include <cstdint>
#include <iostream>
#include <string_view>
#include <vector>

#include "driver/line_words.h"
#include "driver/statements.h"
#include "eval/diagnostics.h"
#include "eval/evaluator.h"
#include "storage/variable_list.h"

namespace blocklang {
namespace {

void writeValueLine(std::int32_t value) {
    char text[16];
    char* end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end++ = '\n';
    std::cout.write(text, end - text);
    std::cout.flush();
}

void printExpression(const SymbolTable& table, std::string_view line) {
    std::int32_t value = 0;
    if (evaluateExpression(table, expressionPart(line), value)) {
        writeValueLine(value);
    }
}

void reportFailedDeclaration(std::string_view line) {
    std::cout << "Error " << lineNumber << ':' << line << '\n' << std::flush;
    std::cout << "Either cannot evaluate the expression, duplicate variable name, or accessing a "
                 "variable that doesn't exist.\n"
              << std::flush;
}

}  // namespace

RunOutcome runBlock(SymbolTable& table, LineReader& input) {
    std::vector<VariableList> openScopes(1);  // the innermost block's scope is last
    std::string_view line;
    while (input.nextLine(line)) {
        ++lineNumber;
        const std::string_view word = firstWord(line);
        if (word == keyword::comment) {
            continue;
        }
        if (word == keyword::start) {
            openScopes.emplace_back();
        } else if (word == keyword::declare) {
            if (!declareVariable(table, openScopes.back(), line)) {
                reportFailedDeclaration(line);
                return RunOutcome::declarationFailed;
            }
        } else if (word == keyword::print) {
            printExpression(table, line);
        } else if (word == keyword::finish) {
            table.removeAll(openScopes.back());
            openScopes.pop_back();
            if (openScopes.empty()) {
                return RunOutcome::finished;
            }
        } else {
            static_cast<void>(assignVariable(table, line));
        }
    }
    return RunOutcome::finished;
}

}  // namespace blocklang
