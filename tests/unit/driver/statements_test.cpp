// SPDX-License-Identifier: MIT
#include "driver/statements.h"

#include <gtest/gtest.h>

#include <string>

#include "capture_output.h"
#include "eval/diagnostics.h"

namespace blocklang {
namespace {

class Statements : public ::testing::Test {
protected:
    void SetUp() override { lineNumber = 7; }

    std::int32_t valueOf(const char* name) const {
        Variable variable;
        EXPECT_TRUE(table.find(name, variable)) << name;
        return variable.value;
    }

    SymbolTable table{10};
    VariableList scope;
};

TEST_F(Statements, DeclarationStoresInTheTableAndTheScope) {
    ASSERT_TRUE(declareVariable(table, scope, "VAR total = 2 + 3 * 4"));
    EXPECT_EQ(valueOf("total"), 14);
    EXPECT_EQ(table.bucket(4).first()->data.name, "total");
    ASSERT_NE(scope.first(), nullptr);
    EXPECT_EQ(scope.first()->data.name, "total");
    EXPECT_EQ(scope.first()->data.value, 14);
}

TEST_F(Statements, FailedDeclarationsChangeNothing) {
    table.set({"x", 1});
    const struct {
        const char* line;
        const char* output;
    } cases[] = {
        {"VAR", ""},
        {"VAR x = 2", ""},  // exists
        {"VAR x = y", ""},  // the duplicate test comes first
        {"VAR y 5", ""},
        {"VAR y", ""},
        {"VAR y := 1", ""},
        {"VAR y=1", ""},
        {"VAR y =", ""},
        {"VAR y = 1 +", ""},
        {"VAR y = 1 / 0", ""},
        {"VAR y = z", "LINE 7:z IS UNDEFINED\n"},
        {"VAR y = y", "LINE 7:y IS UNDEFINED\n"},  // not visible in its own value
    };
    for (const auto& c : cases) {
        const std::string output =
            captureOutput([&] { EXPECT_FALSE(declareVariable(table, scope, c.line)) << c.line; });
        EXPECT_EQ(output, c.output) << c.line;
    }
    EXPECT_FALSE(table.contains("y"));
    EXPECT_EQ(valueOf("x"), 1);
    EXPECT_EQ(scope.first(), nullptr);
}

TEST_F(Statements, AnyWordCanBeDeclaredAsAName) {
    EXPECT_TRUE(declareVariable(table, scope, "VAR 5 = 1"));
    EXPECT_TRUE(declareVariable(table, scope, "VAR VAR = 2"));
    EXPECT_TRUE(assignVariable(table, "5 ++"));
    EXPECT_EQ(valueOf("5"), 2);
    EXPECT_EQ(valueOf("VAR"), 2);
}

TEST_F(Statements, Updates) {
    table.set({"x", 5});
    const struct {
        const char* line;
        std::int32_t value;
    } steps[] = {
        {"x ++", 6},   {"x --", 5},   {"x --", 4},           {"x = x + 1", 5},
        {"x += 1", 5}, {"x ++ 5", 6}, {"x = 2 * 3 ^ 2", 36}, {"  x\t=\t-7", -7},
    };
    for (const auto& step : steps) {
        const std::string output =
            captureOutput([&] { EXPECT_TRUE(assignVariable(table, step.line)) << step.line; });
        EXPECT_EQ(output, "");
        EXPECT_EQ(valueOf("x"), step.value) << step.line;
    }
}

TEST_F(Statements, IncrementAndDecrementWrap) {
    table.set({"high", INT32_MAX});
    table.set({"low", INT32_MIN});
    EXPECT_TRUE(assignVariable(table, "high ++"));
    EXPECT_TRUE(assignVariable(table, "low --"));
    EXPECT_EQ(valueOf("high"), INT32_MIN);
    EXPECT_EQ(valueOf("low"), INT32_MAX);
}

TEST_F(Statements, FailedUpdatesLeaveTheVariableUnchanged) {
    table.set({"x", 5});
    const struct {
        const char* line;
        const char* output;
    } cases[] = {
        {"", ""},
        {" \t ", ""},
        {"x", ""},
        {"x =", ""},
        {"x = 1 / 0", ""},
        {"x = y + 1", "LINE 7:y IS UNDEFINED\n"},
        {"y = x", "LINE 7:y IS UNDEFINED\n"},
        {"y = z", "LINE 7:y IS UNDEFINED\n"},  // the target is looked up first
        {"y", "LINE 7:y IS UNDEFINED\n"},
    };
    for (const auto& c : cases) {
        const std::string output =
            captureOutput([&] { EXPECT_FALSE(assignVariable(table, c.line)) << c.line; });
        EXPECT_EQ(output, c.output) << c.line;
    }
    EXPECT_EQ(valueOf("x"), 5);
}

TEST_F(Statements, AnUpdateMovesTheVariableToTheHeadOfItsBucket) {
    table.set({"x", 1});
    table.set({"n", 2});
    EXPECT_TRUE(assignVariable(table, "x += 0"));
    EXPECT_EQ(table.bucket(0).first()->data.name, "x");
}

}  // namespace
}  // namespace blocklang
