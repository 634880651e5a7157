// SPDX-License-Identifier: MIT
// The sum a name hashes by, which chooses the name's bucket.
//
// The sum is part of what the table shows: it decides which bucket a name
// is listed in. It tells names apart poorly (50,000 generated names share
// 420 sums), so finding a name goes through the keyed hash of name_hash.h
// instead, and the sum is computed only when a name is added.
#pragma once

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

}  // namespace blocklang
