// SPDX-License-Identifier: MIT
// What a run reports, as data: every diagnostic leaves the core as a kind, a
// place (line and byte column) and the word concerned, and becomes text in
// exactly one place per front end. The core never writes text itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace blocklang {

enum class DiagnosticKind : std::uint8_t {
    // Errors of evaluation. The word is the name, or the operator concerned;
    // for an empty expression, the statement's keyword or target.
    undefinedName,
    divisionByZero,
    powerOutOfRange,
    missingOperand,
    emptyExpression,
    // Errors of a "VAR" line. The word is "VAR" when the name is missing,
    // the name when it is already declared, and the third word (or the name,
    // when there is none) when "=" is missing.
    missingName,
    alreadyDeclared,
    missingAssign,
    // A "VAR" line failed for one of the causes above, already reported,
    // and the run ends. The word is the whole line.
    declarationFailed,
    // Warnings: the program runs, but likely not as its author meant.
    partialNumber,          // "2*3" is read as the number 2
    unknownUpdateOperator,  // "x += 1" changes nothing; the word is "+="
    missingUpdateOperator,  // a line of only a variable's name; the word is the name
    ignoredWords,           // the first word after "++" or "--"
    gluedExpression,        // an undefined name such as "a+b"
    unclosedBlocks,         // the outermost "START" still open at the end
};

[[nodiscard]] constexpr bool isWarning(DiagnosticKind kind) {
    return kind >= DiagnosticKind::partialNumber;
}

struct Diagnostic {
    DiagnosticKind kind;
    std::int64_t line = 0;         // 1-based
    std::size_t column = 0;        // 1-based byte column of word in lineText
    std::string_view word;         // valid for the duration of the report
    std::string_view lineText;     // the whole line as read; empty for unclosedBlocks
    std::int64_t relatedLine = 0;  // alreadyDeclared: where the name was declared
    std::int64_t count = 0;        // partialNumber: the value read; unclosedBlocks: how many
};

/// Where a run's results go: printed values and diagnostics, in the order the
/// program produces them. Each front end formats them its own way.
class RunSink {
public:
    RunSink() = default;
    RunSink(const RunSink&) = delete;
    RunSink& operator=(const RunSink&) = delete;

    /// A "PRINT" line's value.
    virtual void value(std::int32_t value) = 0;

    /// A diagnostic; its views are valid only during the call.
    virtual void report(const Diagnostic& diagnostic) = 0;

protected:
    RunSink(RunSink&&) = default;
    RunSink& operator=(RunSink&&) = default;
    ~RunSink() = default;
};

}  // namespace blocklang
