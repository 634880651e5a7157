// SPDX-License-Identifier: MIT
// Columns as the client counts them. The analysis speaks byte offsets; a
// client speaks UTF-16 code units unless it offered UTF-8. Bytes that are
// not valid UTF-8 count as the client's decoder shows them: each maximal
// ill-formed part is one replacement character, one UTF-16 unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace blocklang {

enum class PositionEncoding : std::uint8_t { utf16, utf8 };

/// The number of code units the bytes of text take in encoding.
[[nodiscard]] std::uint32_t codeUnitsOf(std::string_view text, PositionEncoding encoding);

/// The byte offset in line at which the code unit units begins; the end of
/// line when units lies past it, and the start of the character when units
/// falls inside one (the second half of a surrogate pair).
[[nodiscard]] std::size_t byteOffsetOf(std::string_view line, std::uint32_t units,
                                       PositionEncoding encoding);

}  // namespace blocklang
