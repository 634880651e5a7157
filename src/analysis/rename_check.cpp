// SPDX-License-Identifier: MIT
#include "analysis/rename_check.h"

#include <algorithm>

#include "base/quoted.h"
#include "base/words.h"
#include "driver/keywords.h"
#include "eval/evaluator.h"

namespace blocklang {
namespace {

// A control character at the start of text: a C0 byte, DEL, a C1 control
// (U+0080-U+009F) or a bidirectional control (U+202A-U+202E,
// U+2066-U+2069). A NUL makes the file binary, which a run refuses; the
// others would reach a terminal or an editor as commands, or make the
// line read differently from how it runs.
bool startsWithControl(std::string_view text) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    if (byte(0) < 0x20 || byte(0) == 0x7F) {
        return true;
    }
    if (text.size() >= 2 && byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) {
        return true;
    }
    if (text.size() >= 3 && byte(0) == 0xE2 && byte(1) == 0x80 && byte(2) >= 0xAA &&
        byte(2) <= 0xAE) {
        return true;
    }
    return text.size() >= 3 && byte(0) == 0xE2 && byte(1) == 0x81 && byte(2) >= 0xA6 &&
           byte(2) <= 0xA9;
}

bool holdsControl(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (startsWithControl(text.substr(at))) {
            return true;
        }
    }
    return false;
}

// What the word rule and the evaluator would make of newName, if not a name.
std::string formProblem(std::string_view newName) {
    if (newName.empty() || std::any_of(newName.begin(), newName.end(), isBlank)) {
        return "the new name must be one word";
    }
    if (holdsControl(newName)) {
        return "the new name must not hold a control character";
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
