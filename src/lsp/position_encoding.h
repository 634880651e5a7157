// SPDX-License-Identifier: MIT
// Columns as the client counts them. The analysis speaks byte offsets; a
// client speaks UTF-16 code units unless it offered UTF-8. Bytes that are
// not valid UTF-8 count as the client's decoder shows them: each maximal
// ill-formed part is one replacement character, one UTF-16 unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace blocklang {

enum class PositionEncoding : std::uint8_t { utf16, utf8 };

/// The number of code units the bytes of text take in encoding.
[[nodiscard]] std::uint32_t codeUnitsOf(std::string_view text, PositionEncoding encoding);

/// The byte offset in line at which the code unit units begins; the end of
/// line when units lies past it, and the start of the character when units
/// falls inside one (the second half of a surrogate pair).
[[nodiscard]] std::size_t byteOffsetOf(std::string_view line, std::uint32_t units,
                                       PositionEncoding encoding);

/// Counts the code units of a line's prefixes, going on from the prefix it
/// counted last, so that converting a line's positions in the text's order
/// reads its bytes once. It keeps a mark every few hundred bytes it has
/// passed, so a step back resumes from the mark before it, not from the
/// line's start.
class UnitCursor {
public:
    /// The code units of line's bytes [0, offset), offset within line: what
    /// codeUnitsOf(line.substr(0, offset), utf16) gives. line is the same
    /// line at every call until reset.
    [[nodiscard]] std::uint32_t unitsTo(std::string_view line, std::size_t offset);

    /// Forgets the line: the next count starts from its beginning.
    void reset();

private:
    struct Mark {
        std::size_t offset;  // always where a character begins
        std::uint32_t units;
    };

    Mark at{0, 0};
    std::vector<Mark> marks{Mark{0, 0}};  // in the line's order
};

}  // namespace blocklang
