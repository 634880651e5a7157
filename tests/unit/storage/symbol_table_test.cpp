// SPDX-License-Identifier: MIT
#include "storage/symbol_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/list_names.h"

namespace blocklang {
namespace {

TEST(SymbolTableHash, MatchesTheWorkedExamples) {
    const SymbolTable table(10);
    const struct {
        const char* name;
        int bucket;
    } cases[] = {
        {"x", 0}, {"n", 0}, {"a", 7}, {"ab", 3}, {"ba", 2}, {"total", 4}, {"count", 2}, {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.hash(c.name), c.bucket) << c.name;
    }
}

TEST(SymbolTableHash, NegativeSumsLandInRange) {
    const SymbolTable table(10);
    // "\xff" is -1: remainder -1, brought up to 9.
    EXPECT_EQ(table.hash("\xff"), 9);
    // "\x80\x80" is -128 - 256 = -384: remainder -4, brought up to 6.
    EXPECT_EQ(table.hash("\x80\x80"), 6);
    // A long name whose sum wraps past 2^31 still lands in range.
    const std::string longName(70'000, 'z');
    const std::int32_t bucket = table.hash(longName);
    EXPECT_GE(bucket, 0);
    EXPECT_LT(bucket, 10);
}

TEST(SymbolTable, TwoNamesInOneBucketStayFindableAfterEitherIsRemoved) {
    SymbolTable table(10);
    table.set({"x", 1});
    table.set({"n", 2});
    EXPECT_EQ(namesOf(table.bucket(0)), (std::vector<std::string>{"n", "x"}));

    Variable found;
    table.remove("n");
    EXPECT_TRUE(table.find("x", found));
    EXPECT_FALSE(table.contains("n"));

    table.set({"n", 2});
    table.remove("x");
    EXPECT_TRUE(table.find("n", found));
    EXPECT_EQ(found.value, 2);
}

TEST(SymbolTable, SetReplacesAndMovesToTheHeadOfItsBucket) {
    SymbolTable table(10);
    table.set({"x", 1});
    table.set({"n", 2});
    table.set({"x", 3});
    EXPECT_EQ(namesOf(table.bucket(0)), (std::vector<std::string>{"x", "n"}));
    Variable found;
    ASSERT_TRUE(table.find("x", found));
    EXPECT_EQ(found.value, 3);
}

TEST(SymbolTable, FailedFindLeavesOutUnchanged) {
    const SymbolTable table(10);
    Variable out{"keep", 7};
    EXPECT_FALSE(table.find("x", out));
    EXPECT_EQ(out.name, "keep");
    EXPECT_EQ(out.value, 7);
}

TEST(SymbolTable, RemoveAllTakesOutTheListedNamesAndSkipsAbsentOnes) {
    SymbolTable table(10);
    table.set({"a", 1});
    table.set({"b", 2});
    table.set({"keep", 3});
    VariableList scope;
    scope.pushFront({"a", 1});
    scope.pushFront({"gone", 0});
    scope.pushFront({"b", 2});

    table.removeAll(VariableList{});
    EXPECT_TRUE(table.contains("a"));

    table.removeAll(scope);
    EXPECT_FALSE(table.contains("a"));
    EXPECT_FALSE(table.contains("b"));
    EXPECT_TRUE(table.contains("keep"));
    EXPECT_EQ(namesOf(scope), (std::vector<std::string>{"b", "gone", "a"}));
}

TEST(SymbolTable, AOneBucketTableHoldsEverything) {
    SymbolTable table(1);
    table.set({"a", 1});
    table.set({"\xff", 2});
    EXPECT_EQ(namesOf(table.bucket(0)), (std::vector<std::string>{"\xff", "a"}));
}

}  // namespace
}  // namespace blocklang
