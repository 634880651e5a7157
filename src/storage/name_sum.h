// SPDX-License-Identifier: MIT
// The sum a name hashes by, and a name paired with its sum.
//
// The symbol table picks a bucket from the sum, and every list node keeps the
// sum of its name, so that a walk along a list compares one integer before it
// compares any bytes. Both must use the same sum, and it is defined here once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/wrapping.h"

namespace blocklang {

/// The wrapping sum of each byte of name, taken as a signed 8-bit value,
/// times its position counted from 1.
[[nodiscard]] constexpr std::int32_t nameSum(std::string_view name) {
    std::int32_t sum = 0;
    std::int32_t position = 0;
    for (const char byte : name) {
        position = wrappingAdd(position, 1);
        sum = wrappingAdd(sum, wrappingMultiply(static_cast<std::int8_t>(byte), position));
    }
    return sum;
}

/// True when the two names have the same bytes. Names are short, and a loop
/// the compiler sees through beats a call to memcmp for them.
[[nodiscard]] constexpr bool sameName(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (left[i] != right[i]) {
            return false;
        }
    }
    return true;
}

/// A name with its sum, computed once for a lookup that needs both.
struct NameKey {
    /// The key of name; the view must outlive the key.
    [[nodiscard]] static constexpr NameKey of(std::string_view name) {
        return {name, nameSum(name)};
    }

    std::string_view name;
    std::int32_t sum;
};

}  // namespace blocklang
