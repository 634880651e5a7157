// SPDX-License-Identifier: MIT
#include "storage/symbol_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "storage/name_sum.h"

namespace blocklang {
namespace {

// A bucket's variables as "name=value@line", newest first.
std::vector<std::string> entriesOf(const SymbolTable& table, std::int32_t bucket) {
    std::vector<std::string> shown;
    table.visitBucket(bucket, [&](const Variable& variable) {
        shown.push_back(variable.name + '=' + std::to_string(variable.value) + '@' +
                        std::to_string(variable.declaredLine));
    });
    return shown;
}

// The value of the variable called name, or nothing when it is absent.
std::optional<std::int32_t> valueOf(const SymbolTable& table, std::string_view name) {
    const VariableHandle found = table.lookup(name);
    return found ? std::optional(table.variable(found).value) : std::nullopt;
}

// Removes the variable called name, if there is one, as a block's end does.
void removeName(SymbolTable& table, std::string_view name) {
    if (const VariableHandle found = table.lookup(name)) {
        table.remove(found);
    }
}

std::vector<std::string> namesIn(const SymbolTable& table, std::int32_t bucket) {
    std::vector<std::string> names;
    table.visitBucket(bucket, [&](const Variable& variable) { names.push_back(variable.name); });
    return names;
}

TEST(SymbolTableHash, MatchesTheWorkedExamples) {
    const SymbolTable table(10);
    const struct {
        const char* name;
        int bucket;
    } cases[] = {
        {"x", 0}, {"n", 0}, {"a", 7}, {"ab", 3}, {"ba", 2}, {"total", 4}, {"count", 2}, {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.bucketOf(c.name), c.bucket) << c.name;
    }
}

TEST(SymbolTableHash, NegativeSumsLandInRange) {
    const SymbolTable table(10);
    // "\xff" is -1: remainder -1, brought up to 9.
    EXPECT_EQ(table.bucketOf("\xff"), 9);
    // "\x80\x80" is -128 - 256 = -384: remainder -4, brought up to 6.
    EXPECT_EQ(table.bucketOf("\x80\x80"), 6);
    // A long name whose sum wraps past 2^31 still lands in range.
    const std::string longName(70'000, 'z');
    const std::int32_t bucket = table.bucketOf(longName);
    EXPECT_GE(bucket, 0);
    EXPECT_LT(bucket, 10);
}

// Two tables hash names under keys of their own, so that what one run's
// collisions are tells nothing of another's. All four names hashing alike
// under both keys would be a chance of 2^-128.
TEST(SymbolTable, EachTableHashesUnderAKeyOfItsOwn) {
    const SymbolTable first(10);
    const SymbolTable second(10);
    int equal = 0;
    for (const char* name : {"x", "total", "m123456", "a rather longer name than most"}) {
        equal += first.keyed(name).keyedHash == second.keyed(name).keyedHash ? 1 : 0;
    }
    EXPECT_LT(equal, 4);
}

TEST(SymbolTable, BucketsListNewestFirstAndAnUpdateMovesToTheHead) {
    SymbolTable table(10);
    table.add({"x", 1, 1});
    table.add({"n", 2, 2});
    table.add({"a", 3, 3});
    EXPECT_EQ(entriesOf(table, 0), (std::vector<std::string>{"n=2@2", "x=1@1"}));

    table.update(table.lookup("x"), 4);
    EXPECT_EQ(entriesOf(table, 0), (std::vector<std::string>{"x=4@1", "n=2@2"}));
    table.update(table.lookup("x"), 5);  // already the newest
    EXPECT_EQ(entriesOf(table, 0), (std::vector<std::string>{"x=5@1", "n=2@2"}));

    removeName(table, "x");
    EXPECT_EQ(entriesOf(table, 0), (std::vector<std::string>{"n=2@2"}));
    EXPECT_FALSE(table.lookup("x"));
    EXPECT_EQ(entriesOf(table, 7), (std::vector<std::string>{"a=3@3"}));
    EXPECT_EQ(table.size(), 2U);
}

TEST(SymbolTable, AnUpdateTakesTheVariableFoundBeforeOtherLookups) {
    // An update line looks its target up, then the names of its expression.
    SymbolTable table(10);
    table.add({"x", 1});
    table.add({"n", 2});
    const VariableHandle target = table.lookup("x");
    ASSERT_TRUE(table.lookup("n"));
    EXPECT_FALSE(table.lookup("nosuch"));
    table.update(target, 9);
    EXPECT_EQ(valueOf(table, "x"), 9);
    EXPECT_EQ(valueOf(table, "n"), 2);
}

// Each pair has equal sums, so it shares a bucket and only its bytes tell
// its names apart. In the last pair the names differ only in their last
// byte, at position 2^25, where a byte difference of 128 adds 2^32 to the
// sum, which wraps to nothing.
TEST(SymbolTable, NamesWithEqualSumsAreToldApart) {
    std::string longName(std::size_t{1} << 25U, 'q');
    longName.back() = '\x00';
    std::string longTwin = longName;
    longTwin.back() = '\x80';
    const struct {
        std::string first;
        std::string second;
    } pairs[] = {
        {"ad", "cc"},
        {std::string("a\0b", 3), std::string("d\0a", 3)},
        {std::move(longName), std::move(longTwin)},
    };
    for (const auto& pair : pairs) {
        ASSERT_EQ(nameSum(pair.first), nameSum(pair.second)) << pair.first.size();
        SymbolTable table(10);
        table.add({pair.first, 1});
        table.add({pair.second, 2});
        EXPECT_EQ(valueOf(table, pair.first), 1);
        EXPECT_EQ(valueOf(table, pair.second), 2);
        removeName(table, pair.second);
        EXPECT_EQ(valueOf(table, pair.second), std::nullopt);
        EXPECT_EQ(valueOf(table, pair.first), 1);
        EXPECT_EQ(table.size(), 1U);
    }
}

TEST(SymbolTable, AOneBucketTableHoldsEverythingAndNoOtherBucket) {
    for (const std::int32_t count : {1, 0, -5}) {
        SymbolTable table(count);
        EXPECT_EQ(table.bucketCount(), 1);
        table.add({"a", 1});
        table.add({"\xff", 2});
        EXPECT_EQ(namesIn(table, 0), (std::vector<std::string>{"\xff", "a"}));
        EXPECT_TRUE(namesIn(table, 1).empty());
        EXPECT_TRUE(namesIn(table, -1).empty());
    }
}

// The plain table the indexed one must look like: ten lists of variables,
// newest first, searched from the head.
class ModelTable {
public:
    explicit ModelTable(const SymbolTable& table)
        : shape(table), buckets(static_cast<std::size_t>(table.bucketCount())) {}

    [[nodiscard]] const Variable* lookup(const std::string& name) const {
        const auto& list = listOf(name);
        const auto found = std::find_if(list.begin(), list.end(), [&](const Variable& variable) {
            return variable.name == name;
        });
        return found == list.end() ? nullptr : &*found;
    }

    void add(const Variable& variable) { listOf(variable.name).push_front(variable); }

    void update(const std::string& name, std::int32_t value) {
        auto& list = listOf(name);
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const Variable& variable) { return variable.name == name; });
        found->value = value;
        list.splice(list.begin(), list, found);
    }

    void remove(const std::string& name) {
        listOf(name).remove_if([&](const Variable& variable) { return variable.name == name; });
    }

    [[nodiscard]] std::vector<std::string> bucket(std::int32_t index) const {
        std::vector<std::string> shown;
        for (const Variable& variable : buckets[static_cast<std::size_t>(index)]) {
            shown.push_back(variable.name + '=' + std::to_string(variable.value) + '@' +
                            std::to_string(variable.declaredLine));
        }
        return shown;
    }

    [[nodiscard]] std::size_t size() const {
        std::size_t count = 0;
        for (const auto& list : buckets) {
            count += list.size();
        }
        return count;
    }

private:
    [[nodiscard]] std::list<Variable>& listOf(const std::string& name) {
        return buckets[static_cast<std::size_t>(shape.bucketOf(name))];
    }
    [[nodiscard]] const std::list<Variable>& listOf(const std::string& name) const {
        return buckets[static_cast<std::size_t>(shape.bucketOf(name))];
    }

    const SymbolTable& shape;
    std::vector<std::list<Variable>> buckets;
};

// Names for the random runs: many per bucket, some with equal sums, some
// with bytes above 0x7F or a zero byte, some long, one empty.
std::vector<std::string> alphabet(std::size_t count) {
    std::vector<std::string> names = {"",
                                      "ad",
                                      "cc",
                                      "\xff",
                                      std::string("a\0b", 3),
                                      std::string("d\0a", 3),
                                      std::string(40, 'w')};
    names.back() += '1';
    for (std::size_t index = names.size(); index < count; ++index) {
        names.emplace_back("m");
        names.back() += std::to_string(index);
    }
    names.resize(count);
    return names;
}

void expectSameTables(const SymbolTable& table, const ModelTable& model, int step) {
    ASSERT_EQ(table.size(), model.size()) << "step " << step;
    for (std::int32_t bucket = 0; bucket < table.bucketCount(); ++bucket) {
        ASSERT_EQ(entriesOf(table, bucket), model.bucket(bucket))
            << "bucket " << bucket << ", step " << step;
    }
}

// Random adds, updates, removals and lookups over a few names (so that
// names collide in buckets and come back after removal) and over many (so
// that the index grows and its probe runs form and break up), compared
// with the plain model after every step or, for the large alphabet, at
// checkpoints. Each run goes once under each of two index keys: the model
// knows no key, so what the table shows does not depend on it.
TEST(SymbolTable, RandomOperationsMatchAPlainTableOfLists) {
    const struct {
        std::size_t names;
        int steps;
        int compareEvery;
        std::uint64_t seed;
    } runs[] = {{6, 5'000, 1, 1},   {6, 5'000, 1, 2},          {40, 20'000, 1, 1},
                {40, 20'000, 1, 2}, {3'000, 60'000, 1'000, 1}, {3'000, 60'000, 1'000, 2}};
    for (const auto& run : runs) {
        SymbolTable table(10, HashKey::fromSeed(run.seed));
        ModelTable model(table);
        const std::vector<std::string> names = alphabet(run.names);
        std::mt19937 random(20240601U);
        for (int step = 1; step <= run.steps; ++step) {
            const std::string& name = names[random() % names.size()];
            const Variable* expected = model.lookup(name);
            const VariableHandle found = table.lookup(name);
            ASSERT_EQ(static_cast<bool>(found), expected != nullptr) << name << ", step " << step;
            if (found) {
                ASSERT_EQ(table.variable(found).value, expected->value)
                    << name << ", step " << step;
            }
            const auto value = static_cast<std::int32_t>(random());
            switch (random() % 4) {
            case 0:
            case 1:
                if (!found) {
                    table.add({name, value, step});
                    model.add({name, value, step});
                } else {
                    // Other lookups come between an update's lookup and its store.
                    static_cast<void>(table.lookup(names[random() % names.size()]));
                    table.update(found, value);
                    model.update(name, value);
                }
                break;
            case 2:
                removeName(table, name);
                model.remove(name);
                break;
            default:
                break;
            }
            if (step % run.compareEvery == 0) {
                expectSameTables(table, model, step);
            }
        }
        expectSameTables(table, model, run.steps);
    }
}

}  // namespace
}  // namespace blocklang
