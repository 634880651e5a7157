// SPDX-License-Identifier: MIT
#include "analysis/rename_check.h"

#include <algorithm>

#include "base/quoted.h"
#include "base/words.h"
#include "driver/keywords.h"
#include "eval/evaluator.h"

namespace blocklang {
namespace {

// What the word rule and the evaluator would make of newName, if not a name.
std::string formProblem(std::string_view newName) {
    if (newName.empty() || std::any_of(newName.begin(), newName.end(), isBlank)) {
        return "the new name must be one word";
    }
    if (statementOf(newName) != Statement::update) {
        return quoted(newName) + " is a keyword";
    }
    std::int32_t value = 0;
    if (parseNumber(newName, value) != 0) {
        return quoted(newName) + " would be read as the number " + std::to_string(value);
    }
    if (isOperatorWord(newName)) {
        return quoted(newName) + " is an operator";
    }
    return {};
}

std::uint32_t lifeEnd(const Analysis& analysis, const Declaration& name) {
    return std::min(name.lastLine, analysis.lineCount());
}

}  // namespace

std::string renameProblem(const Analysis& analysis, std::uint32_t declaration,
                          std::string_view newName) {
    if (std::string problem = formProblem(newName); !problem.empty()) {
        return problem;
    }
    const Declaration& renamed = analysis.declarations().at(declaration);
    if (newName == analysis.nameOf(declaration)) {
        return {};
    }
    const std::uint32_t last = lifeEnd(analysis, renamed);
    for (std::uint32_t other = 0; other < analysis.declarations().size(); ++other) {
        const Declaration& name = analysis.declarations()[other];
        if (name.line <= renamed.lastLine && renamed.line <= name.lastLine &&
            analysis.nameOf(other) == newName) {
            return quoted(newName) + " is live at line " +
                   std::to_string(std::max(name.line, renamed.line)) + ", declared at line " +
                   std::to_string(name.line);
        }
    }
    for (std::uint32_t line = renamed.line; line <= last; ++line) {
        const std::string_view text = analysis.lineText(line);
        for (const NameOccurrence& occurrence : analysis.occurrencesOn(line)) {
            if (text.substr(occurrence.column, occurrence.length) == newName) {
                return quoted(newName) + " is used at line " + std::to_string(line) + ", where " +
                       quoted(analysis.nameOf(declaration)) + " is live";
            }
        }
    }
    return {};
}

}  // namespace blocklang
