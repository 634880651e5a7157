// SPDX-License-Identifier: MIT
#include "driver/statements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/words.h"
#include "driver/keywords.h"
#include "recording_sink.h"

namespace blocklang {
namespace {

// Tests the statements that declare and update variables one line at a time, without a Run around
// them. declare and assign split off the first word with nextWord, pass the rest on with the whole
// line in a LineContext, and return whether the statement ran; its effects are then read from the
// table, the scopes and the sink. The lines of one test share these three, while the framework
// builds a fresh fixture for each test. The line number passed is 7 throughout.
class Statements : public ::testing::Test {
protected:
    // Runs line as its run would: the first word cut off, the rest handed on.
    bool declare(std::string_view line) {
        std::string_view rest = line;
        const std::string_view first = nextWord(rest);
        return declareVariable(table, scopes, LineContext{sink, 7, line}, first, rest);
    }

    // The scopes are not passed, since an update adds nothing to a block.
    bool assign(std::string_view line) {
        std::string_view rest = line;
        const std::string_view first = nextWord(rest);
        return assignVariable(table, LineContext{sink, 7, line}, first, rest);
    }

    std::int32_t valueOf(const char* name) const {
        const VariableHandle variable = table.lookup(name);
        EXPECT_TRUE(variable) << name;
        // EXPECT_TRUE does not stop the test, so an empty handle gives 0 here instead of being
        // used.
        return variable ? table.variable(variable).value : 0;
    }

    // visitBucket starts at the newest entry, so the first name seen is the head; an empty bucket
    // gives an empty string.
    std::string headOf(std::int32_t bucket) const {
        std::vector<std::string> names;
        table.visitBucket(bucket,
                          [&](const Variable& variable) { names.push_back(variable.name); });
        return names.empty() ? std::string() : names.front();
    }

    std::vector<std::string> innermostNames() const {
        std::vector<std::string> names;
        // Blocks are counted from 0, so depth() - 1 is the innermost; with no START run it is the
        // outermost level.
        scopes.visitBlock(scopes.depth() - 1, table,
                          [&](const Variable& variable) { names.push_back(variable.name); });
        return names;
    }

    // The bucket numbers in the tests, such as 4 for total and 0 for x and n, hold for ten
    // buckets.
    SymbolTable table{10};
    ScopeStack scopes;
    RecordingSink sink;
};

TEST_F(Statements, DeclarationStoresInTheTableAndTheBlock) {
    ASSERT_TRUE(declare("VAR total = 2 + 3 * 4"));
    EXPECT_EQ(valueOf("total"), 14);
    const VariableHandle total = table.lookup("total");
    ASSERT_TRUE(total);
    EXPECT_EQ(table.variable(total).declaredLine, 7);
    EXPECT_EQ(headOf(4), "total");
    EXPECT_EQ(innermostNames(), std::vector<std::string>{"total"});
}

// Each failed declaration names its own cause at its own word, and changes
// nothing; the classic session shows only undefined names.
TEST_F(Statements, FailedDeclarationsSayWhyAndChangeNothing) {
    ASSERT_TRUE(declare("VAR x = 1"));
    // Columns count from 1. When the line stops before its "=", the name is pointed at: y at
    // column 5 for VAR y. In VAR y= 1 the name is taken as y=, so the word found in place of "="
    // is 1 at column 8.
    const struct {
        const char* line;
        DiagnosticKind kind;
        std::size_t column;
        const char* word;
        bool glued = false;  // "=" glued to the name or the value
    } cases[] = {
        {"VAR", DiagnosticKind::missingName, 1, "VAR"},
        {"VAR x = 2", DiagnosticKind::alreadyDeclared, 5, "x"},
        {"VAR x = y", DiagnosticKind::alreadyDeclared, 5, "x"},  // the duplicate test comes first
        {"VAR y 5", DiagnosticKind::wordInsteadOfAssign, 7, "5"},
        {"VAR y", DiagnosticKind::missingAssign, 5, "y"},
        {"VAR y := 1", DiagnosticKind::wordInsteadOfAssign, 7, ":="},
        {"VAR y=1", DiagnosticKind::missingAssign, 5, "y=1", true},
        {"VAR y =1", DiagnosticKind::wordInsteadOfAssign, 7, "=1", true},
        {"VAR y= 1", DiagnosticKind::wordInsteadOfAssign, 8, "1", true},
        {"VAR y =", DiagnosticKind::emptyExpression, 5, "y"},
        {"VAR y = 1 +", DiagnosticKind::missingOperand, 11, "+"},
        {"VAR y = 1 / 0", DiagnosticKind::divisionByZero, 11, "/"},
        {"VAR y = z", DiagnosticKind::undefinedName, 9, "z"},
        {"VAR y = y", DiagnosticKind::undefinedName, 9, "y"},  // not visible in its own value
    };
    for (const auto& c : cases) {
        // Cleared for each case so that index 0 is its own event; sink.classic is left to build up
        // for the check after the loop.
        sink.events.clear();
        EXPECT_FALSE(declare(c.line)) << c.line;
        ASSERT_EQ(sink.events.size(), 1U) << c.line;
        EXPECT_EQ(sink.events[0].kind, c.kind) << c.line;
        EXPECT_EQ(sink.events[0].column, c.column) << c.line;
        EXPECT_EQ(sink.events[0].word, c.word) << c.line;
        EXPECT_EQ(sink.events[0].gluedOperator, c.glued) << c.line;
    }
    EXPECT_EQ(sink.events[0].line, 7);
    EXPECT_FALSE(table.lookup("y"));
    EXPECT_EQ(valueOf("x"), 1);
    EXPECT_EQ(innermostNames(), std::vector<std::string>{"x"});
    EXPECT_EQ(sink.classic, "LINE 7:z IS UNDEFINED\nLINE 7:y IS UNDEFINED\n");
}

TEST_F(Statements, ARedeclarationSaysWhereTheNameWasDeclared) {
    ASSERT_TRUE(declare("VAR x = 1"));
    EXPECT_FALSE(declare("VAR x = 2"));
    ASSERT_EQ(sink.events.size(), 1U);
    EXPECT_EQ(sink.events[0].relatedLine, 7);
}

TEST_F(Statements, AnyWordCanBeDeclaredAsAName) {
    EXPECT_TRUE(declare("VAR 5 = 1"));
    EXPECT_TRUE(declare("VAR VAR = 2"));
    // 5 is looked up as a name here, not read as a number, so its value goes from 1 to 2.
    EXPECT_TRUE(assign("5 ++"));
    EXPECT_EQ(valueOf("5"), 2);
    EXPECT_EQ(valueOf("VAR"), 2);
}

TEST_F(Statements, Updates) {
    ASSERT_TRUE(declare("VAR x = 5"));
    // The steps build on each other. 2 * 3 ^ 2 gives 36, not 18, so the power is not taken before
    // the product.
    const struct {
        const char* line;
        std::int32_t value;
    } steps[] = {
        {"x ++", 6},      {"x --", 5},           {"x --", 4},
        {"x = x + 1", 5}, {"x = 2 * 3 ^ 2", 36}, {"  x\t=\t-7", -7},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(assign(step.line)) << step.line;
        EXPECT_EQ(valueOf("x"), step.value) << step.line;
    }
    EXPECT_TRUE(sink.events.empty());
}

// Lines that do less than they seem to: each is a warning, the value stays
// what the classic session has always made of it.
TEST_F(Statements, SuspectUpdatesAreWarnings) {
    ASSERT_TRUE(declare("VAR x = 5"));
    // x carries over between the cases: += leaves 5, ++ makes 6, -- brings back 5. Only the lone x
    // counts as not run; extra words do not stop the update.
    const struct {
        const char* line;
        bool ran;
        std::int32_t value;
        DiagnosticKind kind;
        const char* word;
    } cases[] = {
        {"x += 1", true, 5, DiagnosticKind::unknownUpdateOperator, "+="},
        {"x ++ 5", true, 6, DiagnosticKind::ignoredWords, "5"},
        {"x -- 1 2", true, 5, DiagnosticKind::ignoredWords, "1"},
        {"x", false, 5, DiagnosticKind::missingUpdateOperator, "x"},
    };
    for (const auto& c : cases) {
        sink.events.clear();
        EXPECT_EQ(assign(c.line), c.ran) << c.line;
        EXPECT_EQ(valueOf("x"), c.value) << c.line;
        ASSERT_EQ(sink.warnings().size(), 1U) << c.line;
        EXPECT_EQ(sink.warnings()[0].kind, c.kind) << c.line;
        EXPECT_EQ(sink.warnings()[0].word, c.word) << c.line;
    }
    EXPECT_TRUE(sink.errors().empty());
    EXPECT_EQ(sink.classic, "");
}

TEST_F(Statements, IncrementAndDecrementWrap) {
    // Both go straight into the table at the ends of the range, so one step takes each to the
    // opposite end.
    table.add({"high", INT32_MAX});
    table.add({"low", INT32_MIN});
    EXPECT_TRUE(assign("high ++"));
    EXPECT_TRUE(assign("low --"));
    EXPECT_EQ(valueOf("high"), INT32_MIN);
    EXPECT_EQ(valueOf("low"), INT32_MAX);
}

TEST_F(Statements, FailedUpdatesLeaveTheVariableUnchanged) {
    table.add({"x", 5});
    const struct {
        const char* line;
        const char* output;
    } cases[] = {
        {"x =", ""},
        {"x = 1 / 0", ""},
        {"x = y + 1", "LINE 7:y IS UNDEFINED\n"},
        {"y = x", "LINE 7:y IS UNDEFINED\n"},
        {"y = z", "LINE 7:y IS UNDEFINED\n"},  // the target is looked up first
        {"y", "LINE 7:y IS UNDEFINED\n"},
    };
    for (const auto& c : cases) {
        sink.classic.clear();
        EXPECT_FALSE(assign(c.line)) << c.line;
        EXPECT_EQ(sink.classic, c.output) << c.line;
    }
    EXPECT_EQ(valueOf("x"), 5);
}

TEST_F(Statements, AnUpdateMovesTheVariableToTheHeadOfItsBucket) {
    table.add({"x", 1});
    table.add({"n", 2});
    // n was added last and is at the head. += is not a known operator and leaves the value alone,
    // yet the line still moves x to the front.
    EXPECT_TRUE(assign("x += 0"));
    EXPECT_EQ(headOf(0), "x");
}

// The notes that teach: a keyword in the wrong case is named, and a line of
// only an expression is told apart from an update.
TEST(Hints, MistypedKeywordsAndBareExpressions) {
    // The whole word has to match a keyword apart from its case, so PRINTS names none. A lone word
    // is bare, and so is one followed by an expression operator; prin x is not, nor is a line with
    // an update operator.
    const struct {
        const char* line;
        std::string_view keyword;
        bool bare;
    } cases[] = {
        {"print x", keyword::print, false},
        {"Var y = 1", keyword::declare, false},
        {"com note", keyword::comment, false},
        {"finish", keyword::finish, false},
        {"PRINTS", {}, true},
        {"prin x", {}, false},
        {"2 + 2", {}, true},
        {"x", {}, true},
        {"x - 1", {}, true},
        {"x += 1", {}, false},
        {"x ++", {}, false},
        {"x = 1", {}, false},
    };
    for (const auto& c : cases) {
        std::string_view rest = c.line;
        const std::string_view first = nextWord(rest);
        EXPECT_EQ(keywordInOtherCase(first), c.keyword) << c.line;
        EXPECT_EQ(isBareExpression(first, rest), c.bare) << c.line;
    }
}

}  // namespace
}  // namespace blocklang
