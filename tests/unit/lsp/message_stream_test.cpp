// SPDX-License-Identifier: MIT
#include "lsp/message_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/language_server.h"

namespace blocklang {
namespace {

// A refused message is answered to its id when its body names one; one
// whose id is not known is answered with a null id and logged.
TEST(MessageStream, RefusedMessagesAreAnsweredOrLogged) {
    LanguageServer server;
    MessageReader reader;
    const std::string request = R"({"jsonrpc":"2.0","id":4,"method":"initialize"})";
    reader.feed("Content-Length: " + std::to_string(request.size()) + "\r\n" + request);
    reader.feed("Content-Length: 999999999999\r\n\r\n");
    std::string unanswered;
    deliverMessages(reader, server, unanswered);
    const std::vector<std::string> replies = server.takeOutgoing();
    ASSERT_EQ(replies.size(), 2U);
    EXPECT_EQ(replies[0],
              R"({"error":{"code":-32600,"message":"header without the blank line that ends it"},)"
              R"("id":4,"jsonrpc":"2.0"})");
    EXPECT_NE(replies[1].find(R"("id":null)"), std::string::npos);
    EXPECT_EQ(unanswered, "message longer than the largest taken, 64 MiB\n");
}

}  // namespace
}  // namespace blocklang
