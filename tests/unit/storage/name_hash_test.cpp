// SPDX-License-Identifier: MIT
#include "storage/name_hash.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace blocklang {
namespace {

const HashKey keys[] = {HashKey::fromSeed(0), HashKey::fromSeed(1), HashKey::random()};

// A hash that skipped a byte, or a piece of a name, would give two of these
// names one value: each differs from a base name of its length in one byte.
TEST(NameHash, EveryByteOfANameCounts) {
    for (const HashKey& key : keys) {
        for (std::size_t length = 1; length <= 40; ++length) {
            const std::string base(length, 'a');
            std::set<std::uint32_t> seen = {nameHash(base, key)};
            for (std::size_t at = 0; at < length; ++at) {
                for (const char byte : {'\0', 'b', '\x7f', '\x80', '\xff'}) {
                    std::string name = base;
                    name[at] = byte;
                    EXPECT_TRUE(seen.insert(nameHash(name, key)).second)
                        << "length " << length << ", byte " << at;
                }
            }
        }
    }
}

TEST(NameHash, TrailingZeroBytesCount) {
    for (const HashKey& key : keys) {
        std::set<std::uint32_t> seen;
        for (std::size_t length = 0; length <= 40; ++length) {
            EXPECT_TRUE(seen.insert(nameHash(std::string(length, '\0'), key)).second) << length;
        }
    }
}

}  // namespace
}  // namespace blocklang
