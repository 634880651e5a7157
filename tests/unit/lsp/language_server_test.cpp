// SPDX-License-Identifier: MIT
#include "lsp/language_server.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace blocklang {
namespace {

using Json = nlohmann::json;

std::string request(int id, std::string_view method, const Json& params = Json::object()) {
    return Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump();
}

std::string notification(std::string_view method, const Json& params = Json::object()) {
    return Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}.dump();
}

std::vector<Json> parsed(const std::vector<std::string>& bodies) {
    std::vector<Json> messages;
    for (const std::string& body : bodies) {
        messages.push_back(Json::parse(body));
    }
    return messages;
}

int errorOf(const std::vector<Json>& replies) {
    return replies.size() == 1 && replies[0].contains("error")
               ? replies[0]["error"]["code"].get<int>()
               : 0;
}

TEST(LanguageServer, FollowsTheLifecycle) {
    LanguageServer server;
    EXPECT_EQ(errorOf(parsed(server.handle(request(1, "textDocument/hover")))), -32002);
    EXPECT_TRUE(server.handle(notification("textDocument/didOpen")).empty());
    EXPECT_EQ(errorOf(parsed(server.handle("{not json"))), -32700);
    EXPECT_EQ(errorOf(parsed(server.handle(R"({"jsonrpc":"2.0","id":[1],"method":"x"})"))), -32600);

    const std::vector<Json> initialized = parsed(server.handle(request(2, "initialize")));
    ASSERT_EQ(initialized.size(), 1U);
    EXPECT_EQ(initialized[0]["result"]["capabilities"]["positionEncoding"], "utf-16");
    EXPECT_EQ(errorOf(parsed(server.handle(request(3, "initialize")))), -32600);
    EXPECT_TRUE(server.handle(notification("initialized")).empty());
    EXPECT_TRUE(server.handle(notification("$/someday")).empty());
    EXPECT_EQ(errorOf(parsed(server.handle(request(4, "workspace/unknown")))), -32601);

    EXPECT_EQ(parsed(server.handle(request(5, "shutdown")))[0]["result"], nullptr);
    EXPECT_EQ(errorOf(parsed(server.handle(request(6, "textDocument/hover")))), -32600);
    EXPECT_FALSE(server.exited());
    EXPECT_TRUE(server.handle(notification("exit")).empty());
    EXPECT_TRUE(server.exited());
    EXPECT_EQ(server.exitStatus(), 0);
}

TEST(LanguageServer, ExitsWithOneWithoutShutdown) {
    LanguageServer server;
    static_cast<void>(server.handle(request(1, "initialize")));
    static_cast<void>(server.handle(notification("exit")));
    EXPECT_TRUE(server.exited());
    EXPECT_EQ(server.exitStatus(), 1);
}

TEST(LanguageServer, TakesUtf8WhenOffered) {
    LanguageServer server;
    const Json params{
        {"capabilities", {{"general", {{"positionEncodings", {"utf-16", "utf-8"}}}}}}};
    const std::vector<Json> replies = parsed(server.handle(request(1, "initialize", params)));
    EXPECT_EQ(replies[0]["result"]["capabilities"]["positionEncoding"], "utf-8");
}

TEST(LanguageServer, CancelsAQueuedRequestAndAnalysesABurstOnce) {
    LanguageServer server;
    static_cast<void>(server.handle(request(1, "initialize")));
    const Json document{{"uri", "file:///a.bl"},
                        {"languageId", "blocklang"},
                        {"version", 1},
                        {"text", "VAR x = 1\n"}};
    ASSERT_TRUE(server.receive(notification("textDocument/didOpen", {{"textDocument", document}})));
    for (int change = 0; change < 100; ++change) {
        const Json range{{"start", {{"line", 1}, {"character", 0}}},
                         {"end", {{"line", 1}, {"character", 0}}}};
        ASSERT_TRUE(server.receive(
            notification("textDocument/didChange",
                         {{"textDocument", {{"uri", "file:///a.bl"}, {"version", change + 2}}},
                          {"contentChanges", {{{"range", range}, {"text", "x ++\n"}}}}})));
    }
    const Json position{{"textDocument", {{"uri", "file:///a.bl"}}},
                        {"position", {{"line", 100}, {"character", 0}}}};
    ASSERT_TRUE(server.receive(request(7, "textDocument/hover", position)));
    ASSERT_TRUE(server.receive(request(8, "textDocument/hover", position)));
    ASSERT_TRUE(server.receive(notification("$/cancelRequest", {{"id", 7}})));
    server.processQueue();
    const std::vector<Json> replies = parsed(server.takeOutgoing());
    ASSERT_EQ(replies.size(), 3U);
    EXPECT_EQ(replies[0]["id"], 7);
    EXPECT_EQ(replies[0]["error"]["code"], -32800);
    EXPECT_EQ(replies[1]["id"], 8);
    EXPECT_NE(replies[1]["result"]["contents"]["value"].get<std::string>().find(": 101."),
              std::string::npos);
    EXPECT_EQ(replies[2]["method"], "textDocument/publishDiagnostics");
    EXPECT_EQ(replies[2]["params"]["version"], 101);
}

}  // namespace
}  // namespace blocklang
