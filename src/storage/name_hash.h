// SPDX-License-Identifier: MIT
// The strong hash that finds a name in the table's index, and a name paired
// with it.
//
// Every byte of the name reaches every bit of the result: the name is read
// eight bytes at a time (a short one in two overlapping loads), each piece
// is folded in with a multiply, and a final mix spreads the bits. The length
// is mixed in first, so that names a zero byte longer differ. Only the
// index sees the value, so it may change at any time without changing what a
// program does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>  // std::memcpy, the defined way to load unaligned bytes
#include <string_view>

namespace blocklang {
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

[[nodiscard]] constexpr std::uint64_t foldIn(std::uint64_t state, std::uint64_t word) {
    const std::uint64_t mixed = (state ^ word) * 0x9E3779B97F4A7C15ULL;
    return mixed ^ (mixed >> 32U);
}

// The finaliser of splitmix64: every input bit flips about half the output.
[[nodiscard]] constexpr std::uint64_t spread(std::uint64_t state) {
    state = (state ^ (state >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    state = (state ^ (state >> 27U)) * 0x94D049BB133111EBULL;
    return state ^ (state >> 31U);
}

}  // namespace detail

/// A 32-bit hash of all of name's bytes.
[[nodiscard]] inline std::uint32_t nameHash(std::string_view name) {
    const char* bytes = name.data();
    std::size_t left = name.size();
    std::uint64_t state = detail::foldIn(0x243F6A8885A308D3ULL, left);
    // The last eight bytes are read by the final load, overlapping the
    // previous piece when the length is not a multiple of eight.
    while (left > 8) {
        state = detail::foldIn(state, detail::loadBytes8(bytes));
        bytes += 8;
        left -= 8;
    }
    const std::uint64_t last = name.size() >= 8 ? detail::loadBytes8(name.data() + name.size() - 8)
                                                : detail::loadPiece(bytes, left);
    return static_cast<std::uint32_t>(detail::spread(detail::foldIn(state, last)));
}

/// A name with its hash, computed once for every use of the name.
struct HashedName {
    /// The view must outlive the result.
    [[nodiscard]] static HashedName of(std::string_view name) { return {name, nameHash(name)}; }

    std::string_view name;
    std::uint32_t hash;
};

}  // namespace blocklang
