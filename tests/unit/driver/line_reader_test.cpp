// SPDX-License-Identifier: MIT
#include "driver/line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>  // ::pipe, ::write, ::close

#include <string>
#include <thread>
#include <vector>

namespace blocklang {
namespace {

// Checks how a LineReader cuts its input into lines, from text in memory and from a descriptor.
// The tests collect lines with linesOf, which calls nextLine until it returns false and copies
// each view into a string of its own, so the result outlives the reader. linesThroughPipe sends
// text through a descriptor, so that both kinds of input can be held to the same expected lines.
std::vector<std::string> linesOf(LineReader& reader) {
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.nextLine(line)) {
        lines.emplace_back(line);
    }
    return lines;
}

std::vector<std::string> linesOf(std::string_view text) {
    LineReader reader(text);
    return linesOf(reader);
}

// Feeds text through a pipe, so that the reader sees the bytes in many reads.
std::vector<std::string> linesThroughPipe(const std::string& text) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    // A pipe holds only a limited amount, so a long text must be written while the reader drains
    // it; writing it all first would block forever.
    std::thread writer([&] {
        std::size_t written = 0;
        // write may take only part of what it is offered, so the loop goes on from the bytes
        // already taken.
        while (written < text.size()) {
            const ssize_t count = ::write(ends[1], text.data() + written, text.size() - written);
            // Leaving the loop on failure still reaches the close below, without which the reader
            // would wait for more.
            if (count <= 0) {
                break;
            }
            written += static_cast<std::size_t>(count);
        }
        ::close(ends[1]);
    });
    LineReader reader(ends[0]);
    std::vector<std::string> lines = linesOf(reader);
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(reader.readError(), 0);
    return lines;
}

using Lines = std::vector<std::string>;

// Only the one carriage return directly before a line feed is dropped: of two in a row the first
// stays, and so does one at the end of the text.
TEST(LineReader, CutsAtLineFeedsAndDropsACarriageReturnBeforeThem) {
    EXPECT_EQ(linesOf(""), Lines{});
    EXPECT_EQ(linesOf("\n"), Lines{""});
    EXPECT_EQ(linesOf("a\nb\n"), (Lines{"a", "b"}));
    EXPECT_EQ(linesOf("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(linesOf("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(linesOf("a\r\r\n\rb\r"), (Lines{"a\r", "\rb\r"}));
    EXPECT_EQ(linesOf("\n\n x \n"), (Lines{"", "", " x "}));
    // The length is given because a literal alone would end at its zero byte.
    EXPECT_EQ(linesOf(std::string_view("a\0b\n\xff", 5)), (Lines{std::string("a\0b", 3), "\xff"}));
}

TEST(LineReader, AFileReadInBlocksGivesTheSameLines) {
    std::string text;
    Lines expected;
    for (int i = 0; i < 50'000; ++i) {
        expected.push_back("PRINT " + std::to_string(i));
        text += expected.back() + (i % 2 == 0 ? "\r\n" : "\n");
    }
    expected.push_back(std::string(300'000, 'w'));  // longer than one block
    text += expected.back() + "\n";
    expected.emplace_back("last");
    text += "last";
    EXPECT_EQ(linesThroughPipe(text), expected);
}

// Stress: a line of 16 MiB, from memory and from a descriptor read in blocks.
TEST(LineReaderStress, ALineOfSixteenMebibytesComesWhole) {
    const std::string longLine(std::size_t{16} << 20, 'x');
    const Lines expected{"first", longLine, "last"};
    const std::string text = "first\n" + longLine + "\r\nlast\n";
    EXPECT_EQ(linesOf(text), expected);
    EXPECT_EQ(linesThroughPipe(text), expected);
}

TEST(LineReader, ANegativeDescriptorYieldsNoLines) {
    LineReader reader(-1);
    EXPECT_EQ(linesOf(reader), Lines{});
    EXPECT_EQ(reader.readError(), 0);
}

}  // namespace
}  // namespace blocklang
