#include "storage/variable_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blocklang {
namespace {

std::vector<std::string> namesOf(const VariableList& list) {
    std::vector<std::string> names;
    for (const VariableNode* node = list.first(); node != nullptr; node = node->next.get()) {
        names.push_back(node->data.name);
    }
    return names;
}

VariableList listOfABC() {
    VariableList list;
    list.pushFront({"a", 1});
    list.pushFront({"b", 2});
    list.pushFront({"c", 3});
    return list;
}

TEST(VariableList, PushFrontKeepsNewestFirstAndFindWalksToOldest) {
    const VariableList list = listOfABC();
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"c", "b", "a"}));
    Variable found;
    ASSERT_TRUE(list.find("a", found));
    EXPECT_EQ(found.name, "a");
    EXPECT_EQ(found.value, 1);
}

TEST(VariableList, RemoveUnlinksOnlyTheNamedNode) {
    struct Case {
        const char* removed;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"c", {"b", "a"}},       // the head
        {"b", {"c", "a"}},       // the middle
        {"a", {"c", "b"}},       // the last
        {"z", {"c", "b", "a"}},  // absent
    };
    for (const Case& c : cases) {
        VariableList list = listOfABC();
        list.remove(c.removed);
        EXPECT_EQ(namesOf(list), c.left) << "removing " << c.removed;
    }
}

TEST(VariableList, FindAndRemoveActOnTheNewerOfTwoEqualNames) {
    VariableList list;
    list.pushFront({"x", 1});
    list.pushFront({"x", 2});
    Variable found;
    ASSERT_TRUE(list.find("x", found));
    EXPECT_EQ(found.value, 2);
    list.remove("x");
    ASSERT_TRUE(list.find("x", found));
    EXPECT_EQ(found.value, 1);
}

TEST(VariableList, FailedFindLeavesOutUnchanged) {
    const VariableList list = listOfABC();
    Variable out{"keep", 42};
    EXPECT_FALSE(list.find("zz", out));
    EXPECT_EQ(out.name, "keep");
    EXPECT_EQ(out.value, 42);
}

TEST(VariableList, EmptyListContainsNothingAndRemoveIsHarmless) {
    VariableList list;
    EXPECT_FALSE(list.contains("a"));
    list.remove("a");
    EXPECT_EQ(list.first(), nullptr);
}

TEST(VariableList, NamesCompareWholeAndCaseSensitively) {
    VariableList list;
    list.pushFront({"ab", 1});
    EXPECT_TRUE(list.contains("ab"));
    EXPECT_FALSE(list.contains("a"));
    EXPECT_FALSE(list.contains("abc"));
    EXPECT_FALSE(list.contains("AB"));
}

TEST(VariableList, AMillionNodesAreFreedWithoutDeepRecursion) {
    VariableList list;
    for (int i = 0; i < 1'000'000; ++i) {
        list.pushFront({"v", i});
    }
    // Leaving the scope destroys the list; a recursive destructor would
    // overflow the stack here.
}

}  // namespace
}  // namespace blocklang
