// SPDX-License-Identifier: MIT
#include "eval/evaluator.h"

#include <array>
#include <cmath>  // std::pow, std::trunc, std::isfinite
#include <cstddef>

#include "eval/diagnostics.h"
#include "eval/int_stack.h"
#include "eval/words.h"
#include "storage/wrapping.h"

namespace blocklang {
namespace {

using Operation = bool (*)(std::int32_t left, std::int32_t right, std::int32_t& result);

bool add(std::int32_t left, std::int32_t right, std::int32_t& result) {
    result = wrappingAdd(left, right);
    return true;
}

bool subtract(std::int32_t left, std::int32_t right, std::int32_t& result) {
    result = wrappingSubtract(left, right);
    return true;
}

bool multiply(std::int32_t left, std::int32_t right, std::int32_t& result) {
    result = wrappingMultiply(left, right);
    return true;
}

// Truncates toward zero. -2147483648 / -1 wraps to itself, as "*" would,
// instead of trapping in the hardware divide.
bool divide(std::int32_t left, std::int32_t right, std::int32_t& result) {
    if (right == 0) {
        return false;
    }
    result = right == -1 ? wrappingNegate(left) : left / right;
    return true;
}

// Computed on doubles and truncated toward zero; a value that is not finite
// or whose truncation does not fit in 32 bits has no integer result.
bool power(std::int32_t left, std::int32_t right, std::int32_t& result) {
    const double value =
        std::trunc(std::pow(static_cast<double>(left), static_cast<double>(right)));
    if (!std::isfinite(value) || value < -2147483648.0 || value > 2147483647.0) {
        return false;
    }
    result = static_cast<std::int32_t>(value);
    return true;
}

struct Operator {
    char word;
    int precedence;
    Operation apply;
};

constexpr std::array<Operator, 5> operatorTable{{
    {'*', 3, multiply},
    {'/', 3, divide},
    {'+', 2, add},
    {'-', 2, subtract},
    {'^', 2, power},
}};

// For each byte value, the position of its operator in operatorTable plus
// one, or 0 for a byte that is not an operator: one load classifies a word.
constexpr std::array<std::uint8_t, 256> makeOperatorSlots() {
    std::array<std::uint8_t, 256> slots{};
    for (std::size_t i = 0; i < operatorTable.size(); ++i) {
        slots[static_cast<unsigned char>(operatorTable[i].word)] = static_cast<std::uint8_t>(i + 1);
    }
    return slots;
}

constexpr std::array<std::uint8_t, 256> operatorSlots = makeOperatorSlots();

const Operator* findOperator(int c) {
    if (c < 0 || c >= static_cast<int>(operatorSlots.size())) {
        return nullptr;
    }
    const std::uint8_t slot = operatorSlots[static_cast<std::size_t>(c)];
    return slot == 0 ? nullptr : &operatorTable[slot - 1U];
}

constexpr bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

// One step: pops an operator and two operands, pushes the result. Fails
// when fewer than two operands are pending or the operation has no result.
bool reduce(IntStack& operands, IntStack& operators) {
    if (operands.size() < 2) {
        return false;
    }
    const std::int32_t op = operators.pop();
    const std::int32_t right = operands.pop();
    const std::int32_t left = operands.pop();
    std::int32_t value = 0;
    if (!applyOperator(op, left, right, value)) {
        return false;
    }
    operands.push(value);
    return true;
}

// Reduces every pending operator whose precedence is at least minimum.
bool reduceWhile(IntStack& operands, IntStack& operators, int minimum) {
    while (!operators.isEmpty() && precedence(operators.peek()) >= minimum) {
        if (!reduce(operands, operators)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int precedence(int c) {
    const Operator* entry = findOperator(c);
    return entry == nullptr ? -1 : entry->precedence;
}

bool applyOperator(int op, std::int32_t left, std::int32_t right, std::int32_t& result) {
    const Operator* entry = findOperator(op);
    return entry != nullptr && entry->apply(left, right, result);
}

bool parseNumber(std::string_view word, std::int32_t& value) {
    std::size_t position = 0;
    const bool negative = !word.empty() && word[0] == '-';
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
        position = 1;
    }
    if (position == word.size() || !isDigit(word[position])) {
        return false;
    }
    // The magnitude is bounded by 2^31 as it grows, so it never overflows.
    constexpr std::int64_t largestMagnitude = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; position < word.size() && isDigit(word[position]); ++position) {
        magnitude = magnitude * 10 + (word[position] - '0');
        if (magnitude > largestMagnitude) {
            return false;
        }
    }
    if (!negative && magnitude == largestMagnitude) {
        return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool evaluateExpression(const SymbolTable& table, std::string_view text, std::int32_t& result) {
    IntStack operands;
    IntStack operators;
    std::string_view rest = text;
    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
        std::int32_t number = 0;
        if (parseNumber(word, number)) {
            operands.push(number);
            continue;
        }
        const int wordPrecedence = word.size() == 1 ? precedence(word[0]) : -1;
        if (wordPrecedence != -1) {
            if (!reduceWhile(operands, operators, wordPrecedence)) {
                return false;
            }
            operators.push(word[0]);
            continue;
        }
        const Variable* variable = table.lookup(word);
        if (variable == nullptr) {
            reportUndefined(word);
            return false;
        }
        operands.push(variable->value);
    }
    if (!reduceWhile(operands, operators, -1) || operands.isEmpty()) {
        return false;
    }
    result = operands.pop();
    return true;
}

}  // namespace blocklang
