// SPDX-License-Identifier: MIT
#include "storage/variable_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "storage/list_names.h"

namespace blocklang {
namespace {

// Checks the variable list through its public calls: the newest node comes first, and lookups and
// removals act on the first match from the head. Most tests start from the three nodes built here,
// which read c, b, a from the head, and compare the order through namesOf. The last test runs the
// list beside a plain deque and compares names, values and order at the end.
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
    // Each case builds its own list, because a removal changes it for the next.
    for (const Case& c : cases) {
        VariableList list = listOfABC();
        list.remove(c.removed);
        EXPECT_EQ(namesOf(list), c.left) << "removing " << c.removed;
    }
}

// pushFront does not look for an equal name, so both nodes stay. Removing x takes only the newer,
// with value 2, and the older one, with value 1, can be found again.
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
    // Filled with a name and value that the list does not hold, so that a write by the failed
    // search would show.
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
    // One name is the start of the stored name and another continues it, so comparing only the
    // shorter length would wrongly match.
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

TEST(VariableList, MoveToFrontActsAsRemoveThenPushFront) {
    VariableList list = listOfABC();
    EXPECT_TRUE(list.moveToFront(NameKey::of("a"), 7));
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"a", "c", "b"}));
    Variable found;
    ASSERT_TRUE(list.find("a", found));
    EXPECT_EQ(found.value, 7);
    // For an absent name nothing is pushed: the call returns false and the order stays as it was.
    EXPECT_FALSE(list.moveToFront(NameKey::of("z"), 1));
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"a", "c", "b"}));
}

// Long lists move nodes by appending them, leave holes when nodes go, and
// squeeze the holes out from time to time; short lists relink in place.
// Whatever the list does inside, it must keep behaving as the plain list of
// copies, newest first, that it stands for. Checked against such a list over
// a long pseudo-random run at several sizes.
TEST(VariableList, ManyMixedOperationsMatchAPlainNewestFirstList) {
    for (const int names : {3, 60, 300}) {
        VariableList list;
        std::deque<Variable> model;  // newest first
        std::uint32_t seed = 12345;
        const auto random = [&seed](std::uint32_t bound) {
            // The low bits of this generator repeat quickly, so the shift drops them. Each step
            // draws a name, then an operation; taken modulo 4 without the shift, the operations
            // would only alternate between 3 and 1, and nothing would ever be pushed.
            seed = seed * 1664525U + 1013904223U;
            return (seed >> 8U) % bound;
        };
        for (int step = 0; step < 20'000; ++step) {
            std::string name = "n";
            name += std::to_string(random(static_cast<std::uint32_t>(names)));
            // The step number is a different value for each write, so nodes with equal names can
            // still be told apart in the final comparison.
            const auto value = static_cast<std::int32_t>(step);
            // Searching from the front finds the newest of equal names, the one the list must act
            // on too. The iterator is good only until the deque changes, so each case uses it
            // before or in its own change; the push does not use it at all.
            const auto inModel = std::find_if(
                model.begin(), model.end(), [&name](const Variable& v) { return v.name == name; });
            switch (random(4)) {
            case 0:
                list.pushFront({name, value});
                model.push_front({name, value});
                break;
            case 1:
                list.remove(name);
                if (inModel != model.end()) {
                    model.erase(inModel);
                }
                break;
            default:
                // A mismatch ends the test here, since from then on the list and the model would
                // no longer hold the same nodes.
                ASSERT_EQ(list.moveToFront(NameKey::of(name), value), inModel != model.end());
                if (inModel != model.end()) {
                    inModel->value = value;
                    // Brings the found element to the front and shifts those before it back by
                    // one, keeping their order: with b found, c, b, a becomes b, c, a.
                    std::rotate(model.begin(), inModel, inModel + 1);
                }
                break;
            }
        }
        std::vector<std::string> expected;
        std::vector<std::string> actual;
        for (const Variable& v : model) {
            expected.push_back(v.name);
            expected.back() += '=';
            expected.back() += std::to_string(v.value);
        }
        for (const VariableNode* node = list.first(); node != nullptr; node = list.after(*node)) {
            actual.push_back(node->data.name);
            actual.back() += '=';
            actual.back() += std::to_string(node->data.value);
        }
        EXPECT_EQ(actual, expected) << names << " names";
        // The walk above follows the links; this checks that a search by key also reaches every
        // name still held.
        for (const Variable& v : model) {
            EXPECT_NE(list.lookup(NameKey::of(v.name)), nullptr) << v.name;
        }
    }
}

}  // namespace
}  // namespace blocklang
