// SPDX-License-Identifier: MIT
// The operator-precedence evaluator of expressions.
//
// One left-to-right pass over the words of an expression with two stacks:
// operand values and pending operators. An operator word first reduces every
// pending operator of equal or higher precedence, which makes all operators
// left-associative. "^" shares precedence 2 with "+" and "-".
//
// A plain run keeps only operator characters on the stack. Only when an
// operator fails is the expression walked again, keeping each operator's
// word, so that the diagnostic can point at it: the common path pays nothing
// for the places of rare failures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "eval/line_context.h"
#include "storage/symbol_table.h"

namespace blocklang {

/// Evaluates the words of text, which lies within line.text. Returns true
/// and sets result to the operand on top of the stack at the end. Returns
/// false, leaving result unchanged, after reporting why to line's sink: a
/// name the table does not hold, an operator without two operands, a
/// division by zero, a power outside the 32-bit range, or an empty
/// expression (reported at owner, the statement's keyword or target). No
/// word after the failure is examined. A word read only in part as a number
/// is reported as a warning, and evaluation goes on.
[[nodiscard]] bool evaluateExpression(const SymbolTable& table, const LineContext& line,
                                      std::string_view text, std::string_view owner,
                                      std::int32_t& result);

/// Reports name as undefined, and also as a likely glued expression when it
/// holds an operator character beside other bytes ("a+b").
void reportUndefinedName(const LineContext& line, std::string_view name);

/// The precedence of operator character c (3 for "*" and "/", 2 for "+",
/// "-" and "^"), or -1 when c is not an operator.
[[nodiscard]] int precedence(int c);

/// True when byte is one of the operator characters ("*", "/", "+", "-",
/// "^").
[[nodiscard]] inline bool isOperatorByte(char byte) {
    return precedence(static_cast<unsigned char>(byte)) != -1;
}

/// True when word is an operator: one operator character alone.
[[nodiscard]] inline bool isOperatorWord(std::string_view word) {
    return word.size() == 1 && isOperatorByte(word[0]);
}

/// Sets result to left op right and returns true; returns false for a
/// division by zero, a power that is not finite or does not fit in 32 bits,
/// or a character that is not an operator.
[[nodiscard]] bool applyOperator(int op, std::int32_t left, std::int32_t right,
                                 std::int32_t& result);

/// Reads the decimal integer at the start of word: one optional sign, at
/// least one digit, stopping at the first non-digit. Returns the number of
/// bytes read and sets value; returns 0, leaving value unchanged, when there
/// is no digit or the value lies outside the 32-bit range.
[[nodiscard]] std::size_t parseNumber(std::string_view word, std::int32_t& value);

}  // namespace blocklang
