// SPDX-License-Identifier: MIT
#include "lsp/position_encoding.h"

#include <algorithm>  // std::upper_bound

namespace blocklang {
namespace {

struct Character {
    std::size_t bytes;  // how many bytes it takes, at least 1
    std::uint32_t utf16Units;
};

// The continuation bytes a lead byte allows first; the rest are 0x80-0xBF.
bool allowedSecond(unsigned char lead, unsigned char second) {
    switch (lead) {
    case 0xE0:
        return second >= 0xA0 && second <= 0xBF;
    case 0xED:
        return second >= 0x80 && second <= 0x9F;
    case 0xF0:
        return second >= 0x90 && second <= 0xBF;
    case 0xF4:
        return second >= 0x80 && second <= 0x8F;
    default:
        return second >= 0x80 && second <= 0xBF;
    }
}

std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// The character at the start of text (not empty). An ill-formed sequence
// yields its maximal part that could begin a character, as one
// replacement character, or one byte when no part could.
Character characterAt(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = sequenceLength(lead);
    if (length <= 1) {
        return {1, 1};
    }
    std::size_t read = 1;
    while (read < length && read < text.size()) {
        const auto next = static_cast<unsigned char>(text[read]);
        const bool fits = read == 1 ? allowedSecond(lead, next) : next >= 0x80 && next <= 0xBF;
        if (!fits) {
            return {read, 1};
        }
        ++read;
    }
    if (read < length) {
        return {read, 1};
    }
    return {length, length == 4 ? 2U : 1U};
}

}  // namespace

std::uint32_t codeUnitsOf(std::string_view text, PositionEncoding encoding) {
    if (encoding == PositionEncoding::utf8) {
        return static_cast<std::uint32_t>(text.size());
    }
    std::uint32_t units = 0;
    while (!text.empty()) {
        const Character character = characterAt(text);
        units += character.utf16Units;
        text.remove_prefix(character.bytes);
    }
    return units;
}

std::size_t byteOffsetOf(std::string_view line, std::uint32_t units, PositionEncoding encoding) {
    if (encoding == PositionEncoding::utf8) {
        return units < line.size() ? units : line.size();
    }
    std::size_t offset = 0;
    std::uint32_t counted = 0;
    while (offset < line.size()) {
        const Character character = characterAt(line.substr(offset));
        if (counted + character.utf16Units > units) {
            break;
        }
        counted += character.utf16Units;
        offset += character.bytes;
    }
    return offset;
}

// Whole characters only move the cursor: a character that the prefix cuts
// counts as the prefix would decode it, and the next count resumes before it.
std::uint32_t UnitCursor::unitsTo(std::string_view line, std::size_t offset) {
    constexpr std::size_t markSpacing = 256;
    if (offset < at.offset) {
        const auto after = std::upper_bound(
            marks.begin(), marks.end(), offset,
            [](std::size_t wanted, const Mark& mark) { return wanted < mark.offset; });
        at = *(after - 1);
    }
    while (at.offset < offset) {
        const Character character = characterAt(line.substr(at.offset));
        if (at.offset + character.bytes > offset) {
            break;
        }
        at.offset += character.bytes;
        at.units += character.utf16Units;
        if (at.offset >= marks.back().offset + markSpacing) {
            marks.push_back(at);
        }
    }
    return at.units +
           codeUnitsOf(line.substr(at.offset, offset - at.offset), PositionEncoding::utf16);
}

void UnitCursor::reset() {
    at = Mark{0, 0};
    marks.assign(1, Mark{0, 0});
}

}  // namespace blocklang
