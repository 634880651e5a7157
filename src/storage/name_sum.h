// SPDX-License-Identifier: MIT
// The byte sum of a name, and the bucket of the table it chooses.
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

/// The bucket, 0 .. buckets - 1, that a name of the given sum is listed in,
/// of a table of buckets (at least 1) buckets.
[[nodiscard]] constexpr std::int32_t bucketOfSum(std::int32_t sum, std::int32_t buckets) {
    // A negative sum (bytes above 0x7F, or a long name) leaves a negative
    // truncating remainder; one more bucket count brings it into range.
    const std::int32_t remainder = sum % buckets;
    return remainder < 0 ? remainder + buckets : remainder;
}

}  // namespace blocklang
