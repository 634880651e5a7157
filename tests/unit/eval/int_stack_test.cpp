// SPDX-License-Identifier: MIT
#include "eval/int_stack.h"

#include <gtest/gtest.h>

namespace blocklang {
namespace {

TEST(IntStack, GrowsWhenAPushFillsItAndKeepsTheOrder) {
    IntStack stack;
    EXPECT_EQ(stack.allocated(), 10U);
    for (int i = 1; i <= 9; ++i) {
        stack.push(i);
    }
    EXPECT_EQ(stack.allocated(), 10U);
    // The push that fills the last slot doubles the storage at once, without waiting for the next
    // push. The tenth value takes it from 10 to 20, the twentieth from 20 to 40.
    stack.push(10);
    EXPECT_EQ(stack.allocated(), 20U);
    for (int i = 11; i <= 20; ++i) {
        stack.push(i);
    }
    EXPECT_EQ(stack.allocated(), 40U);
    for (int i = 20; i >= 1; --i) {
        EXPECT_EQ(stack.pop(), i);
    }
    EXPECT_TRUE(stack.isEmpty());
}

TEST(IntStack, PopsInReverseAndPeekLeavesTheTop) {
    IntStack stack;
    stack.push(1);
    stack.push(2);
    stack.push(3);
    EXPECT_EQ(stack.peek(), 3);
    EXPECT_EQ(stack.size(), 3U);
    EXPECT_EQ(stack.pop(), 3);
    EXPECT_EQ(stack.pop(), 2);
    EXPECT_EQ(stack.pop(), 1);
    EXPECT_TRUE(stack.isEmpty());
}

// A 0 from an empty stack looks the same as a stored 0, so only isEmpty or size tells them apart.
TEST(IntStack, EmptyPopAndPeekYieldZeroAndChangeNothing) {
    IntStack stack;
    EXPECT_EQ(stack.pop(), 0);
    EXPECT_EQ(stack.peek(), 0);
    EXPECT_TRUE(stack.isEmpty());
    // Had the empty pop moved the size below zero, this value would not come back.
    stack.push(5);
    EXPECT_EQ(stack.pop(), 5);
    EXPECT_EQ(stack.pop(), 0);
    EXPECT_EQ(stack.size(), 0U);
}

}  // namespace
}  // namespace blocklang
