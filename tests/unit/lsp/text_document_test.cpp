// SPDX-License-Identifier: MIT
#include "lsp/text_document.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace blocklang {
namespace {

constexpr PositionEncoding utf16 = PositionEncoding::utf16;

TEST(TextDocument, CutsLinesAsTheClientDoes) {
    const TextDocument document("a\r\nb\rc\nd");
    EXPECT_EQ(document.lineCount(), 4U);
    EXPECT_EQ(document.offsetOf({1, 0}, utf16), 3U);
    EXPECT_EQ(document.offsetOf({2, 0}, utf16), 5U) << "a lone CR ends a line";
    EXPECT_EQ(document.offsetOf({1, 9}, utf16), 4U) << "clamped to the line";
    EXPECT_EQ(document.offsetOf({9, 0}, utf16), 8U);
    EXPECT_EQ(document.positionOf(4, utf16).line, 1U);
    EXPECT_EQ(document.positionOf(4, utf16).character, 1U);
    EXPECT_EQ(document.endPosition(utf16).line, 3U);
}

// Every change keeps the lines exactly as cutting the whole text again
// would, also when a change joins or parts a "\r" and a "\n".
TEST(TextDocument, KeepsItsLinesThroughChanges) {
    std::mt19937 random(17);
    constexpr std::string_view pieces[] = {"\r", "\n", "\r\n", "x", "VAR y = 1", ""};
    TextDocument edited("COM\r\nVAR x = 1\rPRINT x\n\nFINISH");
    for (int round = 0; round < 2000; ++round) {
        const std::size_t size = edited.text().size();
        const std::size_t begin = random() % (size + 1);
        const std::size_t end = begin + random() % (size - begin + 1) % 4;
        const std::string_view piece = pieces[random() % std::size(pieces)];
        edited.replace(begin, end, piece);
        const TextDocument fresh(edited.text());
        ASSERT_EQ(edited.lineCount(), fresh.lineCount()) << round;
        for (std::uint32_t line = 0; line < fresh.lineCount(); ++line) {
            ASSERT_EQ(edited.offsetOf({line, 0}, utf16), fresh.offsetOf({line, 0}, utf16))
                << "round " << round << ", line " << line;
        }
    }
}

// Positions converted before a change never count for the text after it.
TEST(TextDocument, ConvertsAfterAChangeFromTheNewText) {
    TextDocument document("VAR \xc3\xa9 = 1\n");
    EXPECT_EQ(document.positionOf(9, PositionEncoding::utf16).character, 8U);
    document.replace(0, 0, "\xf0\x9f\x98\x80");  // one character, two units, before it all
    EXPECT_EQ(document.positionOf(13, PositionEncoding::utf16).character, 10U);
    document.assign("ab\n");
    EXPECT_EQ(document.positionOf(2, PositionEncoding::utf16).character, 2U);
}

}  // namespace
}  // namespace blocklang
