// SPDX-License-Identifier: MIT
#include "report/escaped_text.h"

namespace blocklang {
namespace {

constexpr std::size_t escapeColumns = 4;  // "\xHH"

unsigned char byteAt(std::string_view text, std::size_t offset) {
    return static_cast<unsigned char>(text[offset]);
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

// The length of the well-formed UTF-8 sequence of two or more bytes that
// starts at offset, or 0. Overlong forms, surrogates and code points past
// U+10FFFF are not well formed; the second byte's range says so.
std::size_t sequenceLength(std::string_view text, std::size_t offset) {
    const unsigned char lead = byteAt(text, offset);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - offset < length) {
        return 0;
    }
    const unsigned char second = byteAt(text, offset + 1);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(byteAt(text, offset + i))) {
            return 0;
        }
    }
    return length;
}

// U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
bool isControlSequence(std::string_view text, std::size_t offset) {
    return byteAt(text, offset) == 0xC2 && byteAt(text, offset + 1) <= 0x9F;
}

// The bidirectional embeddings, overrides and isolates: U+202A to U+202E
// (E2 80 AA to E2 80 AE) and U+2066 to U+2069 (E2 81 A6 to E2 81 A9). Shown
// as they are, they reorder the text around them, so that a line reads
// otherwise than it runs.
bool isBidiControl(std::string_view text, std::size_t offset) {
    if (byteAt(text, offset) != 0xE2) {
        return false;
    }
    const unsigned char second = byteAt(text, offset + 1);
    const unsigned char third = byteAt(text, offset + 2);
    return (second == 0x80 && third >= 0xAA && third <= 0xAE) ||
           (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

}  // namespace

ShownUnit shownUnitAt(std::string_view text, std::size_t offset) {
    const unsigned char byte = byteAt(text, offset);
    if (byte < 0x80) {
        const bool shown = byte == '\t' || (byte >= 0x20 && byte != 0x7F);
        return shown ? ShownUnit{1, 1, false} : ShownUnit{1, escapeColumns, true};
    }
    const std::size_t length = sequenceLength(text, offset);
    if (length == 0 || (length == 2 && isControlSequence(text, offset)) ||
        (length == 3 && isBidiControl(text, offset))) {
        return ShownUnit{1, escapeColumns, true};
    }
    return ShownUnit{length, 1, false};
}

void appendEscaped(std::string_view text, std::string& out) {
    constexpr std::string_view digits = "0123456789abcdef";
    for (std::size_t offset = 0; offset < text.size();) {
        const ShownUnit unit = shownUnitAt(text, offset);
        if (unit.escaped) {
            const unsigned char byte = byteAt(text, offset);
            out += "\\x";
            out += digits[byte >> 4U];
            out += digits[byte & 0x0FU];
        } else {
            out.append(text, offset, unit.bytes);
        }
        offset += unit.bytes;
    }
}

std::size_t escapedColumns(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const ShownUnit unit = shownUnitAt(text, offset);
        columns += unit.columns;
        offset += unit.bytes;
    }
    return columns;
}

}  // namespace blocklang
