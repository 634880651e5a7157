// SPDX-License-Identifier: MIT
// The keyed hash that finds a name in the table's index, and a name paired
// with it.
//
// A program may be written to make names collide in the index, which would
// make every lookup walk one long probe run. So the hash takes a secret key,
// drawn at random for each table, and a program cannot know which names
// share a value. The hash is a multiply-fold: the name is read sixteen bytes
// at a time (a short one in overlapping loads) as two words, each combined
// with key material, and their full 128-bit product is folded to 64 bits.
// Both factors depend on the key, so no difference between two names passes
// through the product the same way under every key (with a constant factor,
// a flipped top bit does). It costs one multiply per sixteen bytes and a
// final mix, about what an unkeyed hash costs; SipHash-1-3 would take four
// rounds of some fifteen operations even for a short name, on every name of
// every line. Only the index sees the value: it changes from run to run
// without changing what a program does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>  // std::memcpy, the defined way to load unaligned bytes
#include <string_view>

namespace blocklang {

/// The secret of one table's hash: two words drawn from one random seed.
struct HashKey {
    /// The key a seed gives; different seeds give different keys.
    [[nodiscard]] static HashKey fromSeed(std::uint64_t seed);

    /// A key from a seed drawn from the system's random source.
    [[nodiscard]] static HashKey random();

    std::uint64_t first;
    std::uint64_t second;
};

namespace detail {

[[nodiscard]] inline std::uint64_t loadBytes8(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

[[nodiscard]] inline std::uint64_t loadBytes4(const char* bytes) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

/// The bytes of a piece of 0 to 8 bytes as one word; two pieces of the same
/// length give the same word only when their bytes are equal.
[[nodiscard]] inline std::uint64_t loadPiece(const char* bytes, std::size_t length) {
    if (length >= 4) {
        return (loadBytes4(bytes) << 32U) | loadBytes4(bytes + length - 4);
    }
    if (length == 0) {
        return 0;
    }
    const auto byteAt = [bytes](std::size_t at) -> std::uint64_t {
        return static_cast<unsigned char>(bytes[at]);
    };
    return (byteAt(0) << 16U) | (byteAt(length / 2) << 8U) | byteAt(length - 1);
}

/// The 128-bit product of a and b, its halves folded together.
[[nodiscard]] inline std::uint64_t multiplyFold(std::uint64_t a, std::uint64_t b) {
    __extension__ using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64U);
}

// The finaliser of splitmix64: every input bit flips about half the output.
[[nodiscard]] constexpr std::uint64_t spread(std::uint64_t state) {
    state = (state ^ (state >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    state = (state ^ (state >> 27U)) * 0x94D049BB133111EBULL;
    return state ^ (state >> 31U);
}

}  // namespace detail

/// A 32-bit hash of all of name's bytes under key.
[[nodiscard]] inline std::uint32_t nameHash(std::string_view name, const HashKey& key) {
    const char* bytes = name.data();
    std::size_t left = name.size();
    // The length enters first, so that names a zero byte longer differ; its
    // product needs none of the bytes, so it overlaps their loads.
    std::uint64_t state = key.second ^ (left * 0xD6E8FEB86659FD93ULL);
    while (left > 16) {
        state = detail::multiplyFold(detail::loadBytes8(bytes) ^ key.first,
                                     detail::loadBytes8(bytes + 8) ^ state);
        bytes += 16;
        left -= 16;
    }
    // The last sixteen bytes (or fewer, in a short name) as two words; the
    // loads overlap the previous piece when the length is not a multiple.
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    const char* end = name.data() + name.size();
    if (name.size() >= 16) {
        low = detail::loadBytes8(end - 16);
        high = detail::loadBytes8(end - 8);
    } else if (left >= 8) {
        low = detail::loadBytes8(bytes);
        high = detail::loadBytes8(end - 8);
    } else {
        low = detail::loadPiece(bytes, left);
    }
    state = detail::multiplyFold(low ^ key.first, high ^ state);
    return static_cast<std::uint32_t>(detail::spread(state));
}

/// A name with its keyed hash, computed once for every use of the name.
struct KeyedName {
    std::string_view name;
    std::uint32_t keyedHash;
};

}  // namespace blocklang
