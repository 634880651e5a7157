// SPDX-License-Identifier: MIT
// The operator-precedence evaluator of expressions.
//
// One left-to-right pass over the words of an expression with two stacks:
// operand values and pending operators. An operator word first reduces every
// pending operator of equal or higher precedence, which makes all operators
// left-associative. "^" shares precedence 2 with "+" and "-".
#pragma once

#include <cstdint>
#include <string_view>

#include "storage/symbol_table.h"

namespace blocklang {

/// Evaluates the words of text. Returns true and sets result to the operand
/// on top of the stack at the end. Returns false, leaving result unchanged,
/// for a name the table does not hold (after writing its diagnostic), an
/// operator without two operands, an empty expression, a division by zero or
/// a power outside the 32-bit range; no word after the failure is examined.
[[nodiscard]] bool evaluateExpression(const SymbolTable& table, std::string_view text,
                                      std::int32_t& result);

/// The precedence of operator character c (3 for "*" and "/", 2 for "+",
/// "-" and "^"), or -1 when c is not an operator.
[[nodiscard]] int precedence(int c);

/// Sets result to left op right and returns true; returns false for a
/// division by zero, a power that is not finite or does not fit in 32 bits,
/// or a character that is not an operator.
[[nodiscard]] bool applyOperator(int op, std::int32_t left, std::int32_t right,
                                 std::int32_t& result);

/// Reads word as a decimal integer: one optional sign, at least one digit,
/// stopping at the first non-digit. Returns false when there is no digit or
/// the value lies outside the 32-bit range.
[[nodiscard]] bool parseNumber(std::string_view word, std::int32_t& value);

}  // namespace blocklang
