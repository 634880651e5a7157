// SPDX-License-Identifier: MIT
#include "driver/statements.h"

#include <algorithm>  // std::any_of
#include <array>
#include <cstdint>
#include <string>

#include "base/words.h"
#include "base/wrapping.h"
#include "driver/keywords.h"
#include "eval/evaluator.h"
#include "eval/glued_operators.h"

namespace blocklang {
namespace {

// "++" and "--" take no operand; a word after them is ignored, and said so.
void warnIgnoredWords(const LineContext& line, std::string_view rest) {
    const std::string_view ignored = nextWord(rest);
    if (!ignored.empty()) {
        line.report(DiagnosticKind::ignoredWords, ignored);
    }
}

// The word where "=" belongs, or the name when no word follows it.
void reportMissingAssign(const LineContext& line, std::string_view name, std::string_view found) {
    Diagnostic missing = found.empty() ? line.at(DiagnosticKind::missingAssign, name)
                                       : line.at(DiagnosticKind::wordInsteadOfAssign, found);
    missing.gluedOperator = assignGlued(name, found);
    line.sink.report(missing);
}

// Drops what a trial evaluation reports.
class SilentSink final : public RunSink {
public:
    void value(std::int32_t /*value*/) override {}
    void report(const Diagnostic& /*diagnostic*/) override {}
};

// True when text evaluates in table, without a word of report.
bool evaluates(const SymbolTable& table, const LineContext& line, std::string_view text,
               std::string_view owner) {
    SilentSink silent{};
    const LineContext trial{silent, line.number, line.text};
    std::int32_t unused = 0;
    return evaluateExpression(table, trial, text, owner, unused);
}

// True when the line, its first word written as keyword, would run without
// an error: "print x" with x defined, but not "Print = 3". "START" and
// "FINISH" ignore the rest of their line, so with words after them the line
// meant something else.
bool runsAsKeyword(const SymbolTable& table, const LineContext& line, std::string_view keywordWord,
                   std::string_view first, std::string_view rest) {
    switch (statementOf(keywordWord)) {
    case Statement::comment:
        return true;
    case Statement::start:
    case Statement::finish:
        return nextWord(rest).empty();
    case Statement::print:
        return evaluates(table, line, rest, first);
    case Statement::declare: {
        const std::string_view name = nextWord(rest);
        return !name.empty() && !table.lookup(name) &&
               sameWord(nextWord(rest), updateWord::assign) && evaluates(table, line, rest, name);
    }
    default:
        return false;
    }
}

// "print x": the undefined first word is a keyword in the wrong case, and
// the line runs once it is written in capitals.
void noteMistypedKeyword(const SymbolTable& table, const LineContext& line, std::string_view name,
                         std::string_view rest) {
    const std::string_view meant = keywordInOtherCase(name);
    if (!meant.empty() && runsAsKeyword(table, line, meant, name, rest)) {
        Diagnostic note = line.noteAt(DiagnosticKind::keywordInOtherCase, name);
        note.keyword = meant;
        line.sink.report(note);
    }
}

// The run's observer, when it watches names.
RunObserver* nameWatcher(const LineContext& line) {
    if (line.observer != nullptr) [[unlikely]] {
        return line.observer->wants(RunObserver::watchNames) ? line.observer : nullptr;
    }
    return nullptr;
}

// Tells the observer, if it watches names, that name was read as variable
// (none when null).
void tellRead(const LineContext& line, std::string_view name, const SymbolTable& table,
              VariableHandle variable) {
    if (RunObserver* names = nameWatcher(line); names != nullptr) [[unlikely]] {
        names->used(line.columnOf(name), name,
                    variable ? table.variable(variable).declaredLine : 0);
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
    const KeyedName key = table.keyed(name);
    if (const VariableHandle existing = table.lookup(key)) {
        tellRead(line, name, table, existing);
        Diagnostic duplicate = line.at(DiagnosticKind::alreadyDeclared, name);
        duplicate.relatedLine = table.variable(existing).declaredLine;
        line.sink.report(duplicate);
        return false;
    }
    const std::string_view assign = nextWord(rest);
    if (!sameWord(assign, updateWord::assign)) {
        reportMissingAssign(line, name, assign);
        return false;
    }
    std::int32_t value = 0;
    if (!evaluateExpression(table, line, rest, name, value)) {
        return false;
    }
    scopes.declare(table.add(Variable{std::string(name), value, line.number}, key.keyedHash));
    if (RunObserver* names = nameWatcher(line); names != nullptr) [[unlikely]] {
        names->declared(line.columnOf(name), name, scopes.depth() - 1, value);
    }
    return true;
}

bool assignVariable(SymbolTable& table, const LineContext& line, std::string_view name,
                    std::string_view afterName) {
    const VariableHandle variable = table.lookup(name);
    if (!variable) {
        tellRead(line, name, table, variable);
        reportUndefinedName(line, name);
        noteMistypedKeyword(table, line, name, afterName);
        return false;
    }
    // The target is read, not written, when the line changes nothing.
    std::string_view rest = afterName;
    const std::string_view operation = nextWord(rest);
    if (operation.empty()) {
        tellRead(line, name, table, variable);
        line.report(DiagnosticKind::missingUpdateOperator, name);
        return false;
    }
    std::int32_t value = table.variable(variable).value;
    if (sameWord(operation, updateWord::assign)) {
        if (!evaluateExpression(table, line, rest, name, value)) {
            tellRead(line, name, table, variable);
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
    if (RunObserver* names = nameWatcher(line); names != nullptr) [[unlikely]] {
        names->updated(line.columnOf(name), name, table.variable(variable).declaredLine, value);
    }
    table.update(variable, value);
    return true;
}

bool isBareExpression(std::string_view first, std::string_view afterFirst) {
    std::string_view rest = afterFirst;
    const std::string_view second = nextWord(rest);
    return (second.empty() || isOperatorWord(second)) && keywordInOtherCase(first).empty();
}

bool isSessionEndWord(std::string_view first, std::string_view afterFirst) {
    std::string_view rest = afterFirst;
    if (!nextWord(rest).empty()) {
        return false;
    }
    constexpr std::array<std::string_view, 4> words{"exit", "quit", "exit()", "quit()"};
    return std::any_of(words.begin(), words.end(),
                       [first](std::string_view word) { return sameWord(first, word); });
}

}  // namespace blocklang
