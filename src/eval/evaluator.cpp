// SPDX-License-Identifier: MIT
#include "eval/evaluator.h"

#include <algorithm>  // std::min_element
#include <array>
#include <string>
#include <vector>

#include "base/words.h"
#include "base/wrapping.h"
#include "eval/glued_operators.h"
#include "eval/int_stack.h"

namespace blocklang {
namespace {

struct Operator {
    char word;
    int precedence;
};

// The one list of operator words and their precedences; what each does is
// applyOperator's switch, a direct branch per operator.
constexpr std::array<Operator, 5> operatorTable{{
    {'*', 3},
    {'/', 3},
    {'+', 2},
    {'-', 2},
    {'^', 2},
}};

// The precedence of each byte value, -1 for a byte that is not an operator:
// one load classifies a one-byte word.
constexpr std::array<std::int8_t, 256> makePrecedences() {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (const Operator& entry : operatorTable) {
        table[static_cast<unsigned char>(entry.word)] = static_cast<std::int8_t>(entry.precedence);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> precedences = makePrecedences();

// Below every operator's precedence: reducing down to it reduces them all.
constexpr int belowEveryOperator =
    std::min_element(operatorTable.begin(), operatorTable.end(),
                     [](const Operator& left, const Operator& right) {
                         return left.precedence < right.precedence;
                     })
        ->precedence -
    1;

constexpr int precedenceOf(char c) {
    return precedences[static_cast<unsigned char>(c)];
}

constexpr bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

constexpr bool mayStartNumber(char byte) {
    return isDigit(byte) || byte == '-' || byte == '+';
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

// The power of integers truncated toward zero: to a negative exponent, 1
// and -1 give 1 or -1 and any larger base 0, while 0 has no finite power. A
// result outside 32 bits has no integer result. Exact integer steps give what
// truncating the double power would (every result that fits is exact in a
// double) without the maths library, which would be one more library to
// load at start.
bool power(std::int32_t left, std::int32_t right, std::int32_t& result) {
    if (right < 0) {
        if (left == 0) {
            return false;
        }
        const bool odd = (right & 1) != 0;
        result = left == 1 ? 1 : left == -1 ? (odd ? -1 : 1) : 0;
        return true;
    }
    if (left == 0 || left == 1 || left == -1) {
        result = right == 0 ? 1 : left == -1 && (right & 1) == 0 ? 1 : left;
        return true;
    }
    // |left| >= 2, so 32 factors already leave 32 bits.
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    std::int64_t value = 1;
    for (std::int32_t factor = 0; factor < right; ++factor) {
        value *= left;
        if (value > limit || value < -limit) {
            return false;
        }
    }
    if (value == limit) {
        return false;
    }
    result = static_cast<std::int32_t>(value);
    return true;
}

enum class Failure : std::uint8_t { none, reported, emptyExpression, missingOperand, noResult };

// Pending operators as their characters: all that computing needs.
class OperatorChars {
public:
    static constexpr bool keepsWords = false;

    void push(std::string_view word) { chars.push(word[0]); }
    void pop() { static_cast<void>(chars.pop()); }
    [[nodiscard]] char top() const { return static_cast<char>(chars.peek()); }
    [[nodiscard]] bool isEmpty() const { return chars.isEmpty(); }

private:
    IntStack chars;
};

// Pending operators as their words, so that a failure can name its place
// and an observer can see them.
class OperatorWords {
public:
    static constexpr bool keepsWords = true;

    void push(std::string_view word) {
        words.push_back(word);
        chars.push_back(word[0]);
    }
    void pop() {
        words.pop_back();
        chars.pop_back();
    }
    [[nodiscard]] char top() const { return chars.back(); }
    [[nodiscard]] bool isEmpty() const { return words.empty(); }
    [[nodiscard]] std::string_view topWord() const { return words.back(); }
    [[nodiscard]] std::string_view characters() const { return chars; }

private:
    std::vector<std::string_view> words;
    std::string chars;
};

template <typename Operators>
class Evaluation {
public:
    /// An evaluation in line; reportWords is false for a second walk, whose
    /// undefined names and partial numbers the first walk has reported.
    Evaluation(const SymbolTable& variables, const LineContext& context, bool reportsWords)
        : table(variables), line(context), reportWords(reportsWords) {}

    [[nodiscard]] Failure run(std::string_view text, std::int32_t& result);

    /// The word of the operator whose reduction failed, when words are kept.
    [[nodiscard]] std::string_view failedWord() const { return failedAt; }

private:
    [[nodiscard]] Failure handle(std::string_view word);
    [[nodiscard]] Failure reduce();
    [[nodiscard]] Failure reduceWhile(int minimum);
    [[nodiscard]] bool pushNumber(std::string_view word);
    void observe(std::string_view word) const;

    const SymbolTable& table;
    const LineContext& line;
    bool reportWords;
    IntStack operands;
    Operators operators;
    char failedChar = 0;
    std::string_view failedAt;
};

template <typename Operators>
Failure Evaluation<Operators>::run(std::string_view text, std::int32_t& result) {
    std::string_view rest = text;
    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
        const Failure failure = handle(word);
        if (failure != Failure::none) {
            return failure;
        }
        observe(word);
    }
    const Failure failure = reduceWhile(belowEveryOperator);
    if (failure != Failure::none) {
        return failure;
    }
    if (operands.isEmpty()) {
        return Failure::emptyExpression;
    }
    observe({});
    result = operands.pop();
    return Failure::none;
}

template <typename Operators>
Failure Evaluation<Operators>::handle(std::string_view word) {
    // A word of one byte, as most operands and every operator are, is told
    // apart by that byte alone.
    if (word.size() == 1) {
        if (isDigit(word[0])) {
            operands.push(word[0] - '0');
            return Failure::none;
        }
        if (const int wordPrecedence = precedenceOf(word[0]); wordPrecedence != -1) {
            const Failure failure = reduceWhile(wordPrecedence);
            if (failure == Failure::none) {
                operators.push(word);
            }
            return failure;
        }
    } else if (mayStartNumber(word[0]) && pushNumber(word)) {
        return Failure::none;
    }
    const VariableHandle variable = table.lookup(word);
    if constexpr (Operators::keepsWords) {
        if (reportWords && line.observer->wants(RunObserver::watchNames)) {
            line.observer->used(line.columnOf(word), word,
                                variable ? table.variable(variable).declaredLine : 0);
        }
    }
    if (!variable) {
        if (reportWords) {
            reportUndefinedName(line, word);
        }
        return Failure::reported;
    }
    operands.push(table.variable(variable).value);
    return Failure::none;
}

template <typename Operators>
bool Evaluation<Operators>::pushNumber(std::string_view word) {
    std::int32_t number = 0;
    const std::size_t length = parseNumber(word, number);
    if (length == 0) {
        return false;
    }
    if (length != word.size() && reportWords) {
        Diagnostic partial = line.at(DiagnosticKind::partialNumber, word);
        partial.valueRead = number;
        partial.gluedOperator = holdsOperator(word.substr(length));
        line.sink.report(partial);
    }
    operands.push(number);
    return true;
}

// One step: pops an operator and two operands, pushes the result.
template <typename Operators>
Failure Evaluation<Operators>::reduce() {
    failedChar = operators.top();
    if constexpr (Operators::keepsWords) {
        failedAt = operators.topWord();
    }
    operators.pop();
    if (operands.size() < 2) {
        return Failure::missingOperand;
    }
    const std::int32_t right = operands.pop();
    const std::int32_t left = operands.pop();
    std::int32_t value = 0;
    if (!applyOperator(failedChar, left, right, value)) {
        return Failure::noResult;
    }
    operands.push(value);
    return Failure::none;
}

// Reduces every pending operator whose precedence is at least minimum.
template <typename Operators>
Failure Evaluation<Operators>::reduceWhile(int minimum) {
    while (!operators.isEmpty() && precedenceOf(operators.top()) >= minimum) {
        const Failure failure = reduce();
        if (failure != Failure::none) {
            return failure;
        }
    }
    return Failure::none;
}

template <typename Operators>
void Evaluation<Operators>::observe(std::string_view word) const {
    if constexpr (Operators::keepsWords) {
        if (line.observer != nullptr && line.observer->wants(RunObserver::watchStacks)) {
            line.observer->stacks(word, operands.elements(), operators.characters());
        }
    }
}

DiagnosticKind kindOf(Failure failure, char op) {
    if (failure == Failure::missingOperand) {
        return DiagnosticKind::missingOperand;
    }
    return op == '/' ? DiagnosticKind::divisionByZero : DiagnosticKind::powerOutOfRange;
}

// Reports a failure that the walk that met it has not reported yet. An
// operator's failure is found again by a walk that keeps operator words.
void reportFailure(const SymbolTable& table, const LineContext& line, std::string_view text,
                   std::string_view owner, Failure failure, std::string_view failedWord) {
    if (failure == Failure::emptyExpression) {
        line.report(DiagnosticKind::emptyExpression, owner);
        return;
    }
    if (failure == Failure::reported) {
        return;
    }
    if (failedWord.empty()) {
        Evaluation<OperatorWords> again(table, line, false);
        std::int32_t unused = 0;
        static_cast<void>(again.run(text, unused));
        failedWord = again.failedWord();
    }
    line.report(kindOf(failure, failedWord[0]), failedWord);
}

}  // namespace

void reportUndefinedName(const LineContext& line, std::string_view name) {
    line.report(DiagnosticKind::undefinedName, name);
    if (looksGlued(name)) {
        line.report(DiagnosticKind::gluedExpression, name);
    }
}

int precedence(int c) {
    if (c < 0 || c > 255) {
        return -1;
    }
    return precedences[static_cast<std::size_t>(c)];
}

bool applyOperator(int op, std::int32_t left, std::int32_t right, std::int32_t& result) {
    switch (op) {
    case '*':
        result = wrappingMultiply(left, right);
        return true;
    case '/':
        return divide(left, right, result);
    case '+':
        result = wrappingAdd(left, right);
        return true;
    case '-':
        result = wrappingSubtract(left, right);
        return true;
    case '^':
        return power(left, right, result);
    default:
        return false;
    }
}

std::size_t parseNumber(std::string_view word, std::int32_t& value) {
    std::size_t position = 0;
    const bool negative = !word.empty() && word[0] == '-';
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
        position = 1;
    }
    if (position == word.size() || !isDigit(word[position])) {
        return 0;
    }
    // The magnitude is bounded by 2^31 as it grows, so it never overflows.
    constexpr std::int64_t largestMagnitude = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; position < word.size() && isDigit(word[position]); ++position) {
        magnitude = magnitude * 10 + (word[position] - '0');
        if (magnitude > largestMagnitude) {
            return 0;
        }
    }
    if (!negative && magnitude == largestMagnitude) {
        return 0;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return position;
}

bool evaluateExpression(const SymbolTable& table, const LineContext& line, std::string_view text,
                        std::string_view owner, std::int32_t& result) {
    if (line.observer != nullptr) {
        Evaluation<OperatorWords> watched(table, line, true);
        const Failure failure = watched.run(text, result);
        if (failure != Failure::none) {
            reportFailure(table, line, text, owner, failure, watched.failedWord());
        }
        return failure == Failure::none;
    }
    Evaluation<OperatorChars> plain(table, line, true);
    const Failure failure = plain.run(text, result);
    if (failure != Failure::none) {
        reportFailure(table, line, text, owner, failure, {});
    }
    return failure == Failure::none;
}

}  // namespace blocklang
