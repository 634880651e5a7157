// SPDX-License-Identifier: MIT
#include "interactive/history_format.h"

#include <gtest/gtest.h>

#include <string>

namespace blocklang {
namespace {

// Checks the text form of a history entry: encodeHistoryLine writes blanks and unprintable bytes
// as a backslash with three octal digits and doubles a backslash, and decodeHistoryLine undoes
// this and reads further escapes as well.
TEST(HistoryFormat, EveryByteComesBack) {
    std::string typed;
    for (int byte = 0; byte < 256; ++byte) {
        typed += static_cast<char>(byte);
    }
    const std::string stored = encodeHistoryLine(typed);
    // A raw newline would split one entry into two lines of the file.
    EXPECT_EQ(stored.find('\n'), std::string::npos);
    EXPECT_EQ(decodeHistoryLine(stored), typed);
}

TEST(HistoryFormat, PrintableBytesStayReadable) {
    EXPECT_EQ(encodeHistoryLine("VAR a\\b = 1"), "VAR\\040a\\\\b\\040=\\0401");
    EXPECT_EQ(encodeHistoryLine(std::string("a\0b\xff", 4)), "a\\000b\\377");
}

TEST(HistoryFormat, ReadsTheEscapesOfOlderFiles) {
    // The \M forms set the high bit: a is 0x61 and becomes 0xe1, ^A is 0x01 and becomes 0x81, ^?
    // is 0x7f and becomes 0xff.
    const struct {
        const char* stored;
        std::string typed;
    } cases[] = {
        {"VAR\\040x\\040=\\0401", "VAR x = 1"},
        {"a\\^Ab\\^?",
         "a\x01"
         "b\x7f"},
        // A caret escape takes either case, and its neighbours in ASCII.
        {"\\^a\\^z\\^@\\^[\\^_", std::string("\x01\x1a\x00\x1b\x1f", 5)},
        {"\\M-a\\M^A\\M^a\\M^?\\M-\\", "\xe1\x81\x81\xff\xdc"},
        {"\\s\\t\\n\\E\\\\", " \t\n\x1b\\"},
        {"\\r\\b\\a\\v\\f", "\r\b\a\v\f"},
        {"\\7x", "\x07x"},
        // A backslash that starts no escape stands for itself.
        {"a\\qb\\", "a\\qb\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeHistoryLine(c.stored), c.typed) << c.stored;
    }
}

}  // namespace
}  // namespace blocklang
