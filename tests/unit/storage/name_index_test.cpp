// SPDX-License-Identifier: MIT
#include "storage/name_index.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace blocklang {
namespace {

NodeIndex findNode(const NameIndex& index, std::uint32_t hash, NodeIndex wanted) {
    return index.find(hash, [wanted](NodeIndex node) { return node == wanted; });
}

// Hashes whose home slots coincide and, at the top of the range, lie in the
// last slots whatever the size, so that probe runs collide and wrap around
// the end of the array.
constexpr std::uint32_t top = 0xFFFF'FFFFU;

TEST(NameIndex, ARemovalLeavesEveryOtherEntryOfItsRunFindable) {
    const std::vector<std::vector<std::uint32_t>> cases = {
        {3, 3, 3, 3},
        {3, 4, 3, 5, 4, 3},
        {top - 1, top, top, top - 1, 0, 1, 0},
        {top, 0, top, 0, top},
    };
    for (const auto& hashes : cases) {
        for (std::size_t removed = 0; removed < hashes.size(); ++removed) {
            NameIndex index;
            index.reserve(hashes.size());
            for (std::size_t node = 0; node < hashes.size(); ++node) {
                index.insert(hashes[node], static_cast<NodeIndex>(node));
            }
            index.erase(hashes[removed], static_cast<NodeIndex>(removed));
            index.erase(hashes[removed], 99);  // absent: nothing happens
            for (std::size_t node = 0; node < hashes.size(); ++node) {
                const NodeIndex expected = node == removed ? noNode : static_cast<NodeIndex>(node);
                EXPECT_EQ(findNode(index, hashes[node], static_cast<NodeIndex>(node)), expected)
                    << "case of " << hashes.size() << ", removed " << removed << ", node " << node;
            }
        }
    }
}

// Many entries on a few hashes: long runs, growth while they are long, and
// removals in any order, checked against the list of what was entered.
TEST(NameIndex, RandomInsertsAndRemovalsOnFewHashesKeepEveryEntryFindable) {
    NameIndex index;
    std::vector<std::uint32_t> hashOf;  // by node; entered nodes have entered[node]
    std::vector<bool> entered;
    std::size_t live = 0;
    std::mt19937 random(7U);
    for (int step = 0; step < 20'000; ++step) {
        const auto node = static_cast<NodeIndex>(random() % 600);
        if (node >= hashOf.size()) {
            hashOf.resize(node + 1);
            entered.resize(node + 1);
        }
        if (entered[node]) {
            index.erase(hashOf[node], node);
            entered[node] = false;
            --live;
        } else {
            const std::uint32_t low = random() % 8;
            hashOf[node] = random() % 2 == 0 ? low : top - low;
            index.reserve(live + 1);
            index.insert(hashOf[node], node);
            entered[node] = true;
            ++live;
        }
        if (step % 500 == 0) {
            for (NodeIndex check = 0; check < hashOf.size(); ++check) {
                ASSERT_EQ(findNode(index, hashOf[check], check) == check, entered[check])
                    << "node " << check << ", step " << step;
            }
        }
    }
}

}  // namespace
}  // namespace blocklang
