// SPDX-License-Identifier: MIT
#include "eval/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>  // std::pow, the reference for the power
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "recording_sink.h"

namespace blocklang {
namespace {

// Evaluates text as the expression of a "PRINT" line numbered line.
std::optional<std::int32_t> evaluate(const SymbolTable& table, std::string_view text,
                                     RecordingSink& sink, std::int64_t line = 1,
                                     RunObserver* observer = nullptr) {
    // The context and both slices passed below are views into this string, so it must be a named
    // local that lives until the evaluation ends. The prefix is six characters long, which puts
    // the first character of text at column 7.
    const std::string full = "PRINT " + std::string(text);
    const std::string_view view(full);
    const LineContext context{sink, line, view, observer};
    std::int32_t result = 0;
    // The word "PRINT" is passed along as the place to blame when the expression has no words,
    // giving column 1. A failure becomes nullopt, so it can't be mistaken for a computed 0.
    if (!evaluateExpression(table, context, view.substr(6), view.substr(0, 5), result)) {
        return std::nullopt;
    }
    return result;
}

// The sink is dropped on return, so a test using this form can check the value or the failure but
// not the diagnostics.
std::optional<std::int32_t> evaluate(const SymbolTable& table, std::string_view text) {
    RecordingSink sink;
    return evaluate(table, text, sink);
}

// With no names defined, a word that is neither a number nor an operator makes the result nullopt.
std::optional<std::int32_t> evaluate(std::string_view text) {
    return evaluate(SymbolTable(10), text);
}

void addAll(SymbolTable& table, std::initializer_list<Variable> variables) {
    for (const Variable& variable : variables) {
        table.add(variable);
    }
}

struct ValueCase {
    const char* text;
    std::int32_t value;
};

TEST(Evaluator, PrecedenceAndAssociativity) {
    // "^" ranks with "+" and "-" and groups to the left, so "1 + 2 ^ 3" is (1 + 2) ^ 3 = 27 and "2
    // * 3 ^ 2" is 6 ^ 2 = 36. Operands with no operator between them just stack up, and the top
    // one is the result. In "1 + 2 3" the "+" therefore takes the top two, 2 and 3, and gives 5.
    // Division truncates toward zero: -7 / 2 is -3.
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
    // A word's value is its longest numeric start after at most one sign, so "2+3" without blanks
    // is 2 and "0x1F" is 0. Leading zeros don't count toward the range limit, however many there
    // are.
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
    // A number out of range is neither clipped nor wrapped: the whole word becomes a name. Two
    // signs in a row don't start a number either, and parentheses don't group.
    for (const char* word : {"2147483648", "-2147483649", "99999999999999999999", "+-5", "-+5",
                             "--5", "++", "x1", "(", ")", "+x"}) {
        RecordingSink sink;
        EXPECT_EQ(evaluate(SymbolTable(10), word, sink, 4), std::nullopt) << word;
        EXPECT_EQ(sink.classic, std::string("LINE 4:") + word + " IS UNDEFINED\n");
    }
}

TEST(Evaluator, WrappingArithmetic) {
    // Results are kept modulo 2^32: 2147483647 * 2 = 4294967294 reads back as -2. The quotient of
    // INT32_MIN and -1 is 2147483648, which a plain int32 division can't represent, so that case
    // has to be handled apart to give INT32_MIN.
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
    // The sign belongs to the number's word, so "-2 ^ 31" raises -2 and exactly reaches INT32_MIN.
    // 2 ^ -1 is 0.5 and truncates to 0.
    const ValueCase cases[] = {
        {"2 ^ -1", 0},  {"0 ^ 0", 1},  {"-2 ^ 31", INT32_MIN},  {"2 ^ 30", 1073741824},
        {"-2 ^ 3", -8}, {"1 ^ -5", 1}, {"-1 ^ 2147483647", -1},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(evaluate(c.text), c.value) << c.text;
    }
    EXPECT_EQ(evaluate("2 ^ 31"), std::nullopt);
    EXPECT_EQ(evaluate("0 ^ -1"), std::nullopt);
    // 3 ^ 21 is 10460353203. Wrapped to 32 bits it would be 1870418611, a plausible positive
    // value, so checking the sign alone would not notice the overflow.
    EXPECT_EQ(evaluate("3 ^ 21"), std::nullopt);
    EXPECT_EQ(evaluate("-3 ^ 21"), std::nullopt);
}

// The power is computed on integers; it must agree with truncating the
// double power, result or no result, at and around every edge.
TEST(Evaluator, PowerAgreesWithTheTruncatedDoublePower) {
    // The values sit on both sides of the limits: 46340 squared is 2147395600 and fits, 46341
    // squared is 2147488281 and doesn't. Likewise 1290 cubed fits and 1291 cubed doesn't.
    const std::int32_t bases[] = {INT32_MIN, -65536, -46341, -46340, -1291,    -1290, -3,
                                  -2,        -1,     0,      1,      2,        3,     1290,
                                  1291,      46340,  46341,  65536,  INT32_MAX};
    // The extremes come in odd and even pairs because a base of -1 gives -1 for the odd ones and 1
    // for the even ones.
    std::vector<std::int32_t> exponents = {INT32_MIN, -2147483647, INT32_MAX, 2147483646};
    for (std::int32_t e = -3; e <= 33; ++e) {
        exponents.push_back(e);
    }
    for (const std::int32_t base : bases) {
        for (const std::int32_t exponent : exponents) {
            const double exact = std::trunc(std::pow(base, exponent));
            std::optional<std::int32_t> expected;
            // The range is tested before the cast, since converting a double that doesn't fit is
            // undefined. Infinity, as from 0 to a negative power, leaves expected empty.
            if (std::isfinite(exact) && exact >= INT32_MIN && exact <= INT32_MAX) {
                expected = static_cast<std::int32_t>(exact);
            }
            const std::string text = std::to_string(base) + " ^ " + std::to_string(exponent);
            EXPECT_EQ(evaluate(text), expected) << text;
        }
    }
}

// Each failure is reported once, at the word concerned (its column counts
// from the start of "PRINT "), and the classic session shows none of them.
TEST(Evaluator, EachFailureSaysWhyAndWhere) {
    // An operator is applied only when a later word or the end forces it, and the blame falls on
    // the operator applied. In "2 * 3 - * 4" the "-" finds too few operands when the end is
    // reached, so column 13 is reported, not the "*". In "1 / 0 + nosuch" the "+" forces the
    // division first, so the name is never looked up.
    const struct {
        const char* text;
        DiagnosticKind kind;
        std::size_t column;
        const char* word;
    } cases[] = {
        {"", DiagnosticKind::emptyExpression, 1, "PRINT"},
        {"   ", DiagnosticKind::emptyExpression, 1, "PRINT"},
        {"+ 1", DiagnosticKind::missingOperand, 7, "+"},
        {"1 +", DiagnosticKind::missingOperand, 9, "+"},
        {"*", DiagnosticKind::missingOperand, 7, "*"},
        {"1 + + 2", DiagnosticKind::missingOperand, 9, "+"},
        {"2 * 3 - * 4", DiagnosticKind::missingOperand, 13, "-"},
        {"1 / 0", DiagnosticKind::divisionByZero, 9, "/"},
        {"8 / 2 + 5 - 1 / 0", DiagnosticKind::divisionByZero, 21, "/"},
        {"1 / 0 + nosuch", DiagnosticKind::divisionByZero, 9, "/"},
        {"2 ^ 31", DiagnosticKind::powerOutOfRange, 9, "^"},
        {"2 * 0 ^ -1", DiagnosticKind::powerOutOfRange, 13, "^"},
        {"1 + nosuch / 0", DiagnosticKind::undefinedName, 11, "nosuch"},
    };
    for (const auto& c : cases) {
        RecordingSink sink;
        EXPECT_EQ(evaluate(SymbolTable(10), c.text, sink, 3), std::nullopt) << c.text;
        // This must be an ASSERT, because the next line indexes the first event.
        ASSERT_EQ(sink.events.size(), 1U) << c.text;
        const Event& event = sink.events[0];
        EXPECT_EQ(event.kind, c.kind) << c.text;
        EXPECT_EQ(event.line, 3) << c.text;
        EXPECT_EQ(event.column, c.column) << c.text;
        EXPECT_EQ(event.word, c.word) << c.text;
        const bool shownByClassic = c.kind == DiagnosticKind::undefinedName;
        EXPECT_EQ(sink.classic.empty(), !shownByClassic) << c.text;
    }
}

TEST(Evaluator, AWordReadOnlyInPartAsANumberIsAWarning) {
    RecordingSink sink;
    // The words count as 2, 4 and 5, so the sum is 1 + 2 + 4 + 5 = 12: a warning doesn't stop the
    // evaluation.
    EXPECT_EQ(evaluate(SymbolTable(10), "1 + 2*3 + 4x + +5=", sink), 12);
    ASSERT_EQ(sink.warnings().size(), 3U);
    EXPECT_EQ(sink.warnings()[0].kind, DiagnosticKind::partialNumber);
    EXPECT_EQ(sink.warnings()[0].word, "2*3");
    EXPECT_EQ(sink.warnings()[0].valueRead, 2);
    EXPECT_EQ(sink.warnings()[0].column, 11);
    // Only an operator in the part not read makes the hint: not "=", and
    // not the sign the number was read with.
    EXPECT_TRUE(sink.warnings()[0].gluedOperator);
    EXPECT_EQ(sink.warnings()[1].word, "4x");
    EXPECT_FALSE(sink.warnings()[1].gluedOperator);
    EXPECT_EQ(sink.warnings()[2].word, "+5=");
    EXPECT_FALSE(sink.warnings()[2].gluedOperator);
    EXPECT_TRUE(sink.errors().empty());
    EXPECT_EQ(sink.classic, "");
}

TEST(Evaluator, AnUndefinedNameThatHoldsAnOperatorLooksGlued) {
    // Unlike in a partly read number, "=" and a leading sign do count as operators here. "++" in
    // the second list doesn't, although it consists of nothing else.
    for (const char* word : {"a+b", "x*2", "n=1", "-x"}) {
        RecordingSink sink;
        EXPECT_EQ(evaluate(SymbolTable(10), word, sink), std::nullopt);
        ASSERT_EQ(sink.events.size(), 2U) << word;
        EXPECT_EQ(sink.events[0].kind, DiagnosticKind::undefinedName);
        EXPECT_EQ(sink.events[1].kind, DiagnosticKind::gluedExpression);
    }
    for (const char* word : {"ab", "x1", "(", "++"}) {
        RecordingSink sink;
        EXPECT_EQ(evaluate(SymbolTable(10), word, sink), std::nullopt);
        EXPECT_EQ(sink.events.size(), 1U) << word;
    }
}

// The watched walk keeps operator words; its results and reports must equal
// the plain walk's.
class StackRecorder final : public RunObserver {
public:
    StackRecorder() : RunObserver(RunObserver::watchStacks) {}
    // Each step becomes one line of text, with operands from the bottom of the stack to the top.
    // Copying into a string means no view of the evaluator's stacks is kept after the call.
    void stacks(std::string_view word, std::span<const std::int32_t> operands,
                std::string_view operators) override {
        std::string line(word);
        line += " |";
        for (const std::int32_t operand : operands) {
            line += ' ' + std::to_string(operand);
        }
        line += " | ";
        line += operators;
        steps.push_back(line);
    }

    std::vector<std::string> steps;
};

TEST(Evaluator, AnObserverSeesBothStacksAfterEachWord) {
    StackRecorder recorder;
    RecordingSink sink;
    EXPECT_EQ(evaluate(SymbolTable(10), "2 + 3 * 4 - 1", sink, 1, &recorder), 13);
    // Reading "-" first applies "*" (3 * 4 = 12) and then the waiting "+" (2 + 12 = 14), hence "-
    // | 14 | -". The last entry has an empty word: it is the step at the end of the expression
    // that applies what is left.
    const std::vector<std::string> expected = {
        "2 | 2 | ",       "+ | 2 | +",  "3 | 2 3 | +",  "* | 2 3 | +*",
        "4 | 2 3 4 | +*", "- | 14 | -", "1 | 14 1 | -", " | 13 | ",
    };
    // This comparison has to come before the next evaluation, which appends to the same recorder.
    EXPECT_EQ(recorder.steps, expected);
    RecordingSink watched;
    EXPECT_EQ(evaluate(SymbolTable(10), "1 + 1 / 0", watched, 1, &recorder), std::nullopt);
    ASSERT_EQ(watched.events.size(), 1U);
    EXPECT_EQ(watched.events[0].kind, DiagnosticKind::divisionByZero);
    EXPECT_EQ(watched.events[0].column, 13);
}

TEST(Evaluator, NamesReadTheTable) {
    SymbolTable table(10);
    // Names may look like operators or brackets. Since "++" and "(" are single words, "++ + 1" is
    // 9 + 1 and "( + x" is 1 + 4.
    addAll(table, {{"x", 4}, {"++", 9}, {"(", 1}});
    EXPECT_EQ(evaluate(table, "x * x - 1"), 15);
    EXPECT_EQ(evaluate(table, "++ + 1"), 10);
    EXPECT_EQ(evaluate(table, "( + x"), 5);
}

TEST(Evaluator, AnUndefinedNameIsReportedOnceAndStopsTheEvaluation) {
    SymbolTable table(10);
    addAll(table, {{"x", 4}});
    RecordingSink sink;
    // Evaluation ends at y, so z, which is undefined too, produces no second report.
    EXPECT_EQ(evaluate(table, "1 + y + z", sink, 12), std::nullopt);
    EXPECT_EQ(sink.classic, "LINE 12:y IS UNDEFINED\n");
    EXPECT_EQ(sink.events.size(), 1U);
}

TEST(Evaluator, WordsSplitOnTheSixBlanksOnly) {
    EXPECT_EQ(evaluate("1\t+\v2\f*\r3\n"), 7);
    SymbolTable table(10);
    // The explicit lengths keep the zero byte, which would otherwise end the literal. Neither it
    // nor the bytes above 0x7f separate words.
    addAll(table, {{std::string("a\0b", 3), 1}, {"\xc3\xa9", 2}});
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
    // Here "^ 1" applies to the whole running total, and an exponent of 1 leaves it unchanged. The
    // groups add up to 111,111 x 5 = 555,555.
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
    // Equal rank with "+" and "-" is what makes "1 + 2 ^ 3" come to 27.
    EXPECT_EQ(precedence('^'), 2);
    EXPECT_EQ(precedence('%'), -1);
    EXPECT_EQ(precedence('x'), -1);
    std::int32_t result = 0;
    EXPECT_FALSE(applyOperator('%', 1, 2, result));
    // The left operand is passed first; swapped, the result would be -7.
    EXPECT_TRUE(applyOperator('-', 10, 3, result));
    EXPECT_EQ(result, 7);
}

}  // namespace
}  // namespace blocklang
