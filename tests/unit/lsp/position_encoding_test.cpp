// SPDX-License-Identifier: MIT
#include "lsp/position_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace blocklang {
namespace {

// Each row: a line, a byte offset in it, and the column a client counts
// there in UTF-16 and in UTF-8.
TEST(PositionEncoding, ConvertsByteColumnsBothWays) {
    const struct {
        std::string_view line;
        std::size_t byte;
        std::uint32_t utf16;
        std::uint32_t utf8;
    } cases[] = {
        {"VAR x = 1", 4, 4, 4},
        {"VAR é = 1", 7, 6, 7},                     // é: 2 bytes, 1 unit
        {"VAR € = 1", 8, 6, 8},                     // €: 3 bytes, 1 unit
        {"VAR 😀 = 1", 9, 7, 9},                     // 😀: 4 bytes, a surrogate pair
        {"VAR \xff = 1", 6, 6, 6},                  // a byte that begins nothing: one U+FFFD
        {"VAR \xe2\x82 = 1", 7, 6, 7},              // a cut 3-byte sequence: one U+FFFD
        {"VAR \xe2\x82\xe2\x82\xac x", 10, 7, 10},  // cut sequence, then a whole one
        {"VAR \xed\xa0\x80 x", 8, 8, 8},            // an encoded surrogate: three U+FFFD
        {"VAR \xf0\x9f\x98", 7, 5, 7},              // a 4-byte sequence cut by the line's end
        {"a\rb", 3, 3, 3},                          // a lone CR is one unit of the line
    };
    for (const auto& each : cases) {
        const std::string_view before = each.line.substr(0, each.byte);
        EXPECT_EQ(codeUnitsOf(before, PositionEncoding::utf16), each.utf16) << each.line;
        EXPECT_EQ(codeUnitsOf(before, PositionEncoding::utf8), each.utf8) << each.line;
        EXPECT_EQ(byteOffsetOf(each.line, each.utf16, PositionEncoding::utf16), each.byte)
            << each.line;
        EXPECT_EQ(byteOffsetOf(each.line, each.utf8, PositionEncoding::utf8), each.byte)
            << each.line;
    }
}

TEST(PositionEncoding, ClampsColumnsOutsideTheLine) {
    EXPECT_EQ(byteOffsetOf("😀x", 1, PositionEncoding::utf16), 0U) << "inside a surrogate pair";
    EXPECT_EQ(byteOffsetOf("ab", 99, PositionEncoding::utf16), 2U);
    EXPECT_EQ(byteOffsetOf("ab", 99, PositionEncoding::utf8), 2U);
}

// The cursor must give what counting from the line's start gives, at any
// offset and in any order: forward, back across its marks, and into the
// middle of a character (which it must not step past).
TEST(PositionEncoding, CursorCountsAsFromTheLineStart) {
    std::string line;
    for (int piece = 0; piece < 200; ++piece) {
        line += "x \xc3\xa9 \xf0\x9f\x98\x80 \xe2\x82 \xff ";
    }
    const auto expected = [&](std::size_t offset) {
        return codeUnitsOf(std::string_view(line).substr(0, offset), PositionEncoding::utf16);
    };
    UnitCursor cursor;
    for (std::size_t offset = 0; offset <= line.size(); ++offset) {
        ASSERT_EQ(cursor.unitsTo(line, offset), expected(offset)) << "forward to " << offset;
    }
    for (std::size_t offset = line.size() + 1; offset-- > 0;) {
        ASSERT_EQ(cursor.unitsTo(line, offset), expected(offset)) << "back to " << offset;
    }
    for (std::size_t step = 0; step < line.size(); step += 37) {
        const std::size_t offset = (step * 7919) % (line.size() + 1);
        ASSERT_EQ(cursor.unitsTo(line, offset), expected(offset)) << "jump to " << offset;
    }
}

}  // namespace
}  // namespace blocklang
