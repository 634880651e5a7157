// SPDX-License-Identifier: MIT
#include "framing/message_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blocklang {
namespace {

// What the reader makes of bytes fed one at a time: bodies, and "!" for
// each bad header, followed by what may be its message's body.
std::vector<std::string> readAll(std::string_view bytes) {
    MessageReader reader;
    std::vector<std::string> seen;
    for (const char byte : bytes) {
        reader.feed(std::string_view(&byte, 1));
        std::string body;
        std::string problem;
        for (MessageReader::Result result = reader.next(body, problem);
             result != MessageReader::Result::needMore; result = reader.next(body, problem)) {
            seen.push_back(result == MessageReader::Result::message ? body : "!" + body);
        }
    }
    return seen;
}

TEST(MessageReader, CutsFramedMessagesAndSkipsBadHeaders) {
    const struct {
        std::string_view bytes;
        std::vector<std::string> messages;
    } cases[] = {
        {"Content-Length: 2\r\n\r\n{}Content-Length: 3\r\n\r\n[1]", {"{}", "[1]"}},
        {"content-length:2\r\nContent-Type: x\r\n\r\n{}", {"{}"}},
        {"Content-Type: x\r\n\r\nContent-Length: 2\r\n\r\n{}", {"!", "{}"}},
        {"Content-Length: x2\r\n\r\nContent-Length: 2\r\n\r\n{}", {"!", "{}"}},
        {"garbage\r\n\r\nContent-Length: 2\r\n\r\n{}", {"!", "{}"}},
        {"\r\n\r\nContent-Length: 2\r\n\r\n{}", {"{}"}},
        {"Content-Length: 2\n\n{}", {"{}"}},
        // No blank line after the header: the body is refused, and the next
        // message is read.
        {"Content-Length: 2\r\n{}Content-Length: 3\r\n\r\n[1]", {"!{}", "[1]"}},
        {"Content-Length: 9\r\n{}Content-Length: 3\r\n\r\n[1]", {"!{}", "[1]"}},
        {"Content-Type: x\r\n[1]Content-Length: 2\r\n\r\n{}", {"!", "{}"}},
        {"Content-L, x\r\n\r\nContent-Length: 2\r\n\r\n{}", {"!", "{}"}},
        // Two lengths: the message is refused, whichever was meant.
        {"Content-Length: 2\r\nContent-Length: 3\r\n\r\n[1]Content-Length: 2\r\n\r\n{}",
         {"![1", "{}"}},
        {"Content-Length: 3\r\ncontent-length: 3\r\n\r\n[1]Content-Length: 2\r\n\r\n{}",
         {"![1]", "{}"}},
        // Above the largest body, the reader goes on at the next header
        // rather than wait for the bytes announced.
        {"Content-Length: 999999999999\r\n\r\n{\"id\":1}Content-Length: 2\r\n\r\n{}", {"!", "{}"}},
        {"Content-Length: 99999999999999999999999\r\n\r\nContent-Length: 2\r\n\r\n{}", {"!", "{}"}},
        {"Content-Length: 67108865\r\n\r\n[1]Content-Length: 2\r\n\r\n{}", {"!", "{}"}},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(readAll(each.bytes), each.messages) << each.bytes;
    }
}

TEST(MessageReader, GivesBackAHeaderThatALongBodySwallowed) {
    MessageReader reader;
    reader.feed("Content-Length: 12\r\n\r\n{}Content-Length: 3\r\n\r\n[1]");
    std::string body;
    std::string problem;
    ASSERT_EQ(reader.next(body, problem), MessageReader::Result::message);
    EXPECT_EQ(body, "{}Content-Le");
    ASSERT_TRUE(reader.takeBackHeader(body));
    EXPECT_EQ(body, "{}");
    ASSERT_EQ(reader.next(body, problem), MessageReader::Result::message);
    EXPECT_EQ(body, "[1]");
}

}  // namespace
}  // namespace blocklang
