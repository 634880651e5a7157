// SPDX-License-Identifier: MIT
#include "eval/evaluator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "capture_output.h"
#include "eval/diagnostics.h"

namespace blocklang {
namespace {

std::optional<std::int32_t> evaluate(const SymbolTable& table, const std::string& text) {
    std::int32_t result = 0;
    if (!evaluateExpression(table, text, result)) {
        return std::nullopt;
    }
    return result;
}

std::optional<std::int32_t> evaluate(const std::string& text) {
    return evaluate(SymbolTable(10), text);
}

struct ValueCase {
    const char* text;
    std::int32_t value;
};

TEST(Evaluator, PrecedenceAndAssociativity) {
    const ValueCase cases[] = {
        {"2 + 3 * 4", 14},     {"2 * 3 + 4", 10}, {"10 - 3", 7},     {"10 - 3 - 2", 5},
        {"7 / 2", 3},          {"-7 / 2", -3},    {"2 ^ 3", 8},      {"1 + 2 ^ 3", 27},
        {"2 ^ 3 + 1", 9},      {"2 * 3 ^ 2", 36}, {"2 ^ 3 * 2", 64}, {"100 / 10 / 5", 2},
        {"2 - 3 * 4 + 1", -9}, {"1 2", 2},        {"3 -5", -5},      {"1 2 3 4 5 6 7 8 9 10", 10},
        {"1 + 2 3", 5},        {"5", 5},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(evaluate(c.text), c.value) << c.text;
    }
}

TEST(Evaluator, NumberRule) {
    const ValueCase cases[] = {
        {"2+3", 2},
        {"3x", 3},
        {"007", 7},
        {"-5", -5},
        {"+7", 7},
        {"0x1F", 0},
        {"1e5", 1},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"+2147483647", 2147483647},
        {"00000000000000000000042", 42},
        {"-12abc", -12},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(evaluate(c.text), c.value) << c.text;
    }
}

TEST(Evaluator, WordsThatAreNotNumbersAreLookedUpAsNames) {
    for (const char* word : {"2147483648", "-2147483649", "99999999999999999999", "+-5", "-+5",
                             "--5", "++", "x1", "(", ")", "+x"}) {
        const std::string output = captureOutput([&] {
            lineNumber = 4;
            EXPECT_EQ(evaluate(word), std::nullopt) << word;
        });
        EXPECT_EQ(output, std::string("LINE 4:") + word + " IS UNDEFINED\n");
    }
}

TEST(Evaluator, WrappingArithmetic) {
    const ValueCase cases[] = {
        {"2147483647 + 1", INT32_MIN},
        {"-2147483648 - 1", 2147483647},
        {"65536 * 65536", 0},
        {"2147483647 * 2", -2},
        {"-2147483648 / -1", INT32_MIN},
        {"-2147483648 * -1", INT32_MIN},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(evaluate(c.text), c.value) << c.text;
    }
}

TEST(Evaluator, PowerIsTruncatedAndMustFit) {
    const ValueCase cases[] = {
        {"2 ^ -1", 0},  {"0 ^ 0", 1},  {"-2 ^ 31", INT32_MIN},  {"2 ^ 30", 1073741824},
        {"-2 ^ 3", -8}, {"1 ^ -5", 1}, {"-1 ^ 2147483647", -1},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(evaluate(c.text), c.value) << c.text;
    }
    EXPECT_EQ(evaluate("2 ^ 31"), std::nullopt);
    EXPECT_EQ(evaluate("0 ^ -1"), std::nullopt);
    EXPECT_EQ(evaluate("3 ^ 21"), std::nullopt);
    EXPECT_EQ(evaluate("-3 ^ 21"), std::nullopt);
}

TEST(Evaluator, MalformedExpressionsFailSilently) {
    for (const char* text :
         {"", "   ", "+ 1", "1 +", "*", "1 + + 2", "1 / 0", "5 - 1 / 0", "1 / 0 + nosuch"}) {
        const std::string output =
            captureOutput([&] { EXPECT_EQ(evaluate(text), std::nullopt) << text; });
        EXPECT_EQ(output, "") << text;
    }
}

TEST(Evaluator, NamesReadTheTable) {
    SymbolTable table(10);
    table.set({"x", 4});
    table.set({"++", 9});
    table.set({"(", 1});
    EXPECT_EQ(evaluate(table, "x * x - 1"), 15);
    EXPECT_EQ(evaluate(table, "++ + 1"), 10);
    EXPECT_EQ(evaluate(table, "( + x"), 5);
}

TEST(Evaluator, AnUndefinedNameIsReportedOnceAndStopsTheEvaluation) {
    SymbolTable table(10);
    table.set({"x", 4});
    std::int32_t result = 99;
    const std::string output = captureOutput([&] {
        lineNumber = 12;
        EXPECT_FALSE(evaluateExpression(table, "1 + y + z", result));
    });
    EXPECT_EQ(output, "LINE 12:y IS UNDEFINED\n");
    EXPECT_EQ(result, 99);
}

TEST(Evaluator, WordsSplitOnTheSixBlanksOnly) {
    EXPECT_EQ(evaluate("1\t+\v2\f*\r3\n"), 7);
    SymbolTable table(10);
    table.set({std::string("a\0b", 3), 1});
    table.set({"\xc3\xa9", 2});
    EXPECT_EQ(evaluate(table, std::string("a\0b + \xc3\xa9", 8)), 3);
}

// Stress: expressions of a million operands, generated here.
TEST(EvaluatorStress, AMillionOperandsWithoutOperatorsGiveTheLastOne) {
    std::string text;
    for (int operand = 1; operand <= 1'000'000; ++operand) {
        text += std::to_string(operand);
        text += ' ';
    }
    EXPECT_EQ(evaluate(text), 1'000'000);
}

TEST(EvaluatorStress, AMillionOperandsBetweenOperators) {
    // Each group adds 5: (acc + 6 / 2 * 2 - 5) ^ 1 + 7 - 3 * 2 / 2. All five
    // operators, both precedences; 1 + 9 x 111,111 = 1,000,000 operands.
    std::string text = "0";
    for (int group = 0; group < 111'111; ++group) {
        text += " + 6 / 2 * 2 - 5 ^ 1 + 7 - 3 * 2 / 2";
    }
    EXPECT_EQ(evaluate(text), 555'555);
}

TEST(Evaluator, OperatorTable) {
    EXPECT_EQ(precedence('*'), 3);
    EXPECT_EQ(precedence('/'), 3);
    EXPECT_EQ(precedence('+'), 2);
    EXPECT_EQ(precedence('-'), 2);
    EXPECT_EQ(precedence('^'), 2);
    EXPECT_EQ(precedence('%'), -1);
    EXPECT_EQ(precedence('x'), -1);
    std::int32_t result = 0;
    EXPECT_FALSE(applyOperator('%', 1, 2, result));
    EXPECT_TRUE(applyOperator('-', 10, 3, result));
    EXPECT_EQ(result, 7);
}

}  // namespace
}  // namespace blocklang
