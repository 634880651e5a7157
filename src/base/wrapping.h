// SPDX-License-Identifier: MIT
// Two's-complement 32-bit arithmetic that wraps on overflow by definition.
//
// The language's integers wrap around at the ends of the 32-bit range. Signed
// overflow is undefined in C++, so every operation that may overflow is done
// on std::uint32_t, where it is modular, and converted back, which C++20
// defines as the value congruent modulo 2^32.
#pragma once

#include <cstdint>

namespace blocklang {

[[nodiscard]] constexpr std::int32_t wrappingAdd(std::int32_t left, std::int32_t right) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(left) +
                                     static_cast<std::uint32_t>(right));
}

[[nodiscard]] constexpr std::int32_t wrappingSubtract(std::int32_t left, std::int32_t right) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(left) -
                                     static_cast<std::uint32_t>(right));
}

[[nodiscard]] constexpr std::int32_t wrappingMultiply(std::int32_t left, std::int32_t right) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(left) *
                                     static_cast<std::uint32_t>(right));
}

/// The negation of value; the negation of -2147483648 is itself.
[[nodiscard]] constexpr std::int32_t wrappingNegate(std::int32_t value) {
    return wrappingSubtract(0, value);
}

}  // namespace blocklang
