// SPDX-License-Identifier: MIT
#include "report/escaped_text.h"

#include <gtest/gtest.h>

#include <string>

namespace blocklang {
namespace {

// What a terminal would act on is escaped, byte by byte; well-formed UTF-8
// and tabs are kept, and the columns are those of the escaped text.
TEST(EscapedText, EscapesWhatATerminalWouldActOn) {
    const struct {
        std::string text;
        std::string shown;
        std::size_t columns;
    } cases[] = {
        {"PRINT area", "PRINT area", 10},
        {"a\tb", "a\tb", 3},
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07", 16},
        {std::string("a\0b", 3), "a\\x00b", 6},
        {"\r\x7f", "\\x0d\\x7f", 8},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", 3},                        // é t é
        {"\xe4\xb8\xad\xf0\x9f\x98\x80", "\xe4\xb8\xad\xf0\x9f\x98\x80", 2},  // CJK, emoji
        {"\xc2\x9b[2J", "\\xc2\\x9b[2J", 11},                                 // C1 CSI as UTF-8
        {"\x9b[2J", "\\x9b[2J", 7},                                           // C1 CSI as one byte
        {"a\xc2\x80\xc2\x9f\xc2\xa0", "a\\xc2\\x80\\xc2\\x9f\xc2\xa0", 18},   // C1's ends, NBSP
        // The bidirectional controls, byte by byte; their neighbours are shown.
        {"x\xe2\x80\xaey", "x\\xe2\\x80\\xaey", 14},  // U+202E
        {"\xe2\x80\xaa\xe2\x81\xa6\xe2\x81\xa9", "\\xe2\\x80\\xaa\\xe2\\x81\\xa6\\xe2\\x81\\xa9",
         36},
        {"\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa", 4},
        {"\xff\xc3", "\\xff\\xc3", 8},  // not UTF-8, cut sequence
        {"\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80", "\\xc0\\xaf\\xed\\xa0\\x80\\xf4\\x90\\x80\\x80",
         36},
    };
    for (const auto& c : cases) {
        std::string shown;
        appendEscaped(c.text, shown);
        EXPECT_EQ(shown, c.shown) << c.shown;
        EXPECT_EQ(escapedColumns(c.text), c.columns) << c.shown;
    }
}

}  // namespace
}  // namespace blocklang
