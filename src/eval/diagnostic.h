// SPDX-License-Identifier: MIT
// What a run reports, as data: every diagnostic leaves the core as a kind, a
// place (line and byte column) and the word there, with the other facts its
// message needs in fields of their own, all decided where the cause is
// known. It becomes text in exactly one place per front end, which only
// formats: it never cuts the line into words again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace blocklang {

// The kinds, grouped here for the reader; their order means nothing. Each
// kind's severity, message and code are its row in the one table of
// report/diagnostic_kinds.cpp.
enum class DiagnosticKind : std::uint8_t {
    // Errors of evaluation. The word is the name, or the operator concerned;
    // for an empty expression, the statement's keyword or target.
    undefinedName,
    divisionByZero,
    powerOutOfRange,
    missingOperand,
    emptyExpression,
    // Errors of a "VAR" line, which then ends the input of a program file.
    missingName,          // the word is "VAR"
    alreadyDeclared,      // the word is the name; relatedLine where it was declared
    missingAssign,        // nothing follows the name, which is the word
    wordInsteadOfAssign,  // the word stands where "=" belongs
    // Warnings: the program runs, but likely not as its author meant.
    partialNumber,          // "2*3" is read as the number 2 (valueRead)
    unknownUpdateOperator,  // "x += 1" changes nothing; the word is "+="
    missingUpdateOperator,  // a line of only a variable's name; the word is the name
    ignoredWords,           // the first word after "++" or "--"
    gluedExpression,        // an undefined name such as "a+b"
    unclosedBlocks,         // the outermost "START" still open at the end (openBlocks)
    // Notes: what helps to read the diagnostic before them. They show no
    // source line of their own.
    runEndsAtFailedDeclaration,   // the word is "VAR" of the line that ended the run
    keywordInOtherCase,           // the undefined first word "print" spells keyword "PRINT"
    bareExpression,               // a line of only an expression; the word is its first
    fileEndsAtFailedDeclaration,  // as runEndsAtFailedDeclaration, in a file a session follows
    sessionEndWord,               // "exit" or "quit" typed as a line; the word is it
    similarName,                  // the undefined word; suggestion the live name close to it
    // The last kind, so that the table of kinds can tell it has a row for each.
    lastKind = similarName,
};

enum class Severity : std::uint8_t { error, warning, note };

struct Diagnostic {
    DiagnosticKind kind;
    std::int64_t line = 0;          // 1-based
    std::size_t column = 0;         // 1-based byte column of word in lineText
    std::string_view word{};        // the word the diagnostic points at
    std::string_view lineText{};    // the whole line as read; empty for unclosedBlocks
    std::int32_t valueRead = 0;     // partialNumber: the number read from the word's start
    std::string_view keyword{};     // keywordInOtherCase: the keyword the word spells
    std::int64_t relatedLine = 0;   // alreadyDeclared: the line where the name was declared
    std::size_t openBlocks = 0;     // unclosedBlocks: how many are open inside the outermost
    std::string_view suggestion{};  // similarName: the live name the word may misspell
    // partialNumber, missingAssign, wordInsteadOfAssign: an operator (or
    // "=") glued to other bytes made the word, so the message says that
    // operators must stand apart as words.
    bool gluedOperator = false;
};

}  // namespace blocklang
