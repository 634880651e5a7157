// SPDX-License-Identifier: MIT
#include "lsp/language_server.h"

#include <gtest/gtest.h>

#include "failing_allocator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace blocklang {
namespace {

using Json = nlohmann::json;

// The id makes this a request, which the server has to answer with the same id. The text is the
// bare message body, as handle and receive take it.
std::string request(int id, std::string_view method, const Json& params = Json::object()) {
    return Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump();
}

// Without an id there can be no answer, not even an error, so a notification that is refused or
// unknown shows only as an empty result.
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

// Gives the error code if there is exactly one reply and it is an error. No reply, several replies
// and a success all give 0, so comparing with a code checks the number of replies too.
int errorOf(const std::vector<Json>& replies) {
    return replies.size() == 1 && replies[0].contains("error")
               ? replies[0]["error"]["code"].get<int>()
               : 0;
}

// Takes one server through its whole life, so the order of the calls matters: the same hover
// request is refused with -32002 before initialize and with -32600 after shutdown.
TEST(LanguageServer, FollowsTheLifecycle) {
    LanguageServer server;
    EXPECT_EQ(errorOf(parsed(server.handle(request(1, "textDocument/hover")))), -32002);
    EXPECT_TRUE(server.handle(notification("textDocument/didOpen")).empty());
    EXPECT_EQ(errorOf(parsed(server.handle("{not json"))), -32700);
    // This is JSON but no valid request, since an id cannot be an array; the line before it fails
    // earlier, in the parser, and so has another code.
    EXPECT_EQ(errorOf(parsed(server.handle(R"({"jsonrpc":"2.0","id":[1],"method":"x"})"))), -32600);

    const std::vector<Json> initialized = parsed(server.handle(request(2, "initialize")));
    ASSERT_EQ(initialized.size(), 1U);
    EXPECT_EQ(initialized[0]["result"]["capabilities"]["positionEncoding"], "utf-16");
    // Initialization happens once; repeating it is an invalid request.
    EXPECT_EQ(errorOf(parsed(server.handle(request(3, "initialize")))), -32600);
    EXPECT_TRUE(server.handle(notification("initialized")).empty());
    // The protocol lets a receiver ignore notifications whose method begins with $/, while the
    // unknown request below must be told that its method does not exist.
    EXPECT_TRUE(server.handle(notification("$/someday")).empty());
    EXPECT_EQ(errorOf(parsed(server.handle(request(4, "workspace/unknown")))), -32601);

    EXPECT_EQ(parsed(server.handle(request(5, "shutdown")))[0]["result"], nullptr);
    EXPECT_EQ(errorOf(parsed(server.handle(request(6, "textDocument/hover")))), -32600);
    // Shutdown only stops the serving of requests. It is the exit notification that ends the
    // server, with status 0 because shutdown came first.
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

// The client names utf-16 first and still gets utf-8, so the order of its list does not decide. A
// client that offers nothing gets utf-16, as the lifecycle test shows.
TEST(LanguageServer, TakesUtf8WhenOffered) {
    LanguageServer server;
    const Json params{
        {"capabilities", {{"general", {{"positionEncodings", {"utf-16", "utf-8"}}}}}}};
    const std::vector<Json> replies = parsed(server.handle(request(1, "initialize", params)));
    EXPECT_EQ(replies[0]["result"]["capabilities"]["positionEncoding"], "utf-8");
}

// Uses receive, processQueue and takeOutgoing one by one instead of handle. As receive only
// queues, the open, all changes, both hovers and the cancellation are waiting when the work
// begins, and the cancellation can reach a request queued before it.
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
    // One error for the cancelled request, one answer, and a single publication for the open and
    // its 100 changes together.
    ASSERT_EQ(replies.size(), 3U);
    EXPECT_EQ(replies[0]["id"], 7);
    EXPECT_EQ(replies[0]["error"]["code"], -32800);
    EXPECT_EQ(replies[1]["id"], 8);
    EXPECT_NE(replies[1]["result"]["contents"]["value"].get<std::string>().find(": 101."),
              std::string::npos);
    EXPECT_EQ(replies[2]["method"], "textDocument/publishDiagnostics");
    // Changes carry the versions 2 to 101, so the one publication belongs to the last of them.
    EXPECT_EQ(replies[2]["params"]["version"], 101);
}

// Diagnostics whose analysis a waiting message stopped stay due; after that
// message, the analysis goes on from where it stopped and they are
// published, the same as a server never stopped publishes.
TEST(LanguageServer, PublishesAfterTheMessageThatStoppedItsAnalysis) {
    std::string text;
    for (int line = 0; line < 1000; ++line) {
        text += line % 100 == 0 ? "VAR v" + std::to_string(line) + " = 1\n" : "PRINT w\n";
    }
    const Json document{
        {"uri", "file:///a.bl"}, {"languageId", "blocklang"}, {"version", 1}, {"text", text}};
    const std::string open = notification("textDocument/didOpen", {{"textDocument", document}});
    // This message touches no document; it only gives the server an occasion to go on with the
    // analysis.
    const std::string trace = notification("$/setTrace", {{"value", "off"}});
    LanguageServer stopped;
    int stops = 0;
    // Says yes the first two times it is asked and no from then on. The open is stopped, the first
    // trace message is stopped again, and the second one lets the analysis finish and publish.
    stopped.interruptAnalysisWhen([&stops] { return ++stops <= 2; });
    static_cast<void>(stopped.handle(request(1, "initialize")));
    EXPECT_TRUE(stopped.handle(open).empty());
    EXPECT_TRUE(stopped.handle(trace).empty());
    const std::vector<std::string> published = stopped.handle(trace);

    LanguageServer plain;
    static_cast<void>(plain.handle(request(1, "initialize")));
    // The texts are compared whole, so resuming may neither lose, repeat nor reorder a diagnostic.
    EXPECT_EQ(published, plain.handle(open));
}

// A request whose answer needs more memory than there is gets RequestFailed,
// and the next request is served. (The small blocks stay available, as they
// do when a large one fails.)
TEST(LanguageServer, AnswersARequestThatRunsOutOfMemoryAndGoesOn) {
    std::string text;
    // Every line has surplus blanks and so needs an edit of its own, which makes the formatting
    // answer large.
    for (int line = 0; line < 100'000; ++line) {
        text += "PRINT    1\n";
    }
    LanguageServer server;
    static_cast<void>(server.handle(request(1, "initialize")));
    static_cast<void>(
        server.handle(notification("textDocument/didOpen", {{"textDocument",
                                                             {{"uri", "file:///a.bl"},
                                                              {"languageId", "blocklang"},
                                                              {"version", 1},
                                                              {"text", text}}}})));
    const Json formatting{{"textDocument", {{"uri", "file:///a.bl"}}},
                          {"options", {{"tabSize", 4}, {"insertSpaces", true}}}};
    // The request is queued before allocations begin to fail, so that only its processing meets
    // the failure.
    ASSERT_TRUE(server.receive(request(2, "textDocument/formatting", formatting)));
    {
        // The limit is 1 << 20, or 1,048,576 bytes. The braces end the failing before the test
        // parses the replies, which needs memory itself.
        const FailingAllocations failing(0, FailingAllocations::forever, std::size_t{1} << 20);
        server.processQueue();
    }
    const std::vector<Json> replies = parsed(server.takeOutgoing());
    ASSERT_EQ(replies.size(), 1U);
    EXPECT_EQ(replies[0]["id"], 2);
    EXPECT_EQ(replies[0]["error"]["code"], -32803);
    const std::vector<Json> formatted =
        parsed(server.handle(request(3, "textDocument/formatting", formatting)));
    // The document outlived the failed request: the same question now brings one edit for each of
    // the 100,000 lines.
    EXPECT_EQ(formatted[0]["result"].size(), 100'000U);
}

// An editor of every feature with one document open: it asks for a feature
// at a position (client lines and columns, 0-based) and gets the result.
class Editor {
public:
    // Announces the client abilities that shape the answers read below, such as nested symbols
    // with children and code actions that carry their edit. The diagnostics sent on opening are
    // dropped, so later replies belong to the requests alone.
    explicit Editor(std::string_view text) {
        const Json everyFeature{
            {"capabilities",
             {{"workspace", {{"applyEdit", true}}},
              {"textDocument",
               {{"hover", {{"contentFormat", {"markdown", "plaintext"}}}},
                {"documentSymbol", {{"hierarchicalDocumentSymbolSupport", true}}},
                {"codeAction", {{"codeActionLiteralSupport", Json::object()}}},
                {"publishDiagnostics",
                 {{"relatedInformation", true}, {"tagSupport", {{"valueSet", {1, 2}}}}}},
                {"semanticTokens", {{"requests", {{"full", true}}}}},
                {"inlayHint", Json::object()}}}}}};
        static_cast<void>(server.handle(request(1, "initialize", everyFeature)));
        static_cast<void>(
            server.handle(notification("textDocument/didOpen", {{"textDocument",
                                                                 {{"uri", uri},
                                                                  {"languageId", "blocklang"},
                                                                  {"version", 1},
                                                                  {"text", std::string(text)}}}})));
    }

    /// The raw answer's body to method with params on the document.
    std::string body(std::string_view method, Json params = Json::object()) {
        // The parameters came by value, so adding the document here leaves the caller's object as
        // it was.
        params["textDocument"] = {{"uri", uri}};
        // The initialize request had id 1, so the first request here has id 2.
        const std::vector<std::string> replies = server.handle(request(++id, method, params));
        return replies.empty() ? std::string() : replies.back();
    }

    // An error reply has no result member, and looking it up in the parsed temporary gives null
    // instead of throwing. A missing reply does throw, because an empty text is not JSON.
    Json result(std::string_view method, Json params = Json::object()) {
        return Json::parse(body(method, std::move(params)))["result"];
    }

    // Makes parameters with only a position; a test adds a context or a new name where the method
    // wants one, and body adds the document.
    static Json at(int line, int character) {
        return Json{{"position", {{"line", line}, {"character", character}}}};
    }

private:
    static constexpr std::string_view uri = "file:///a.bl";
    LanguageServer server;
    int id = 1;
};

// A range as "line:start-line:end".
std::string spanOf(const Json& range) {
    const auto point = [](const Json& position) {
        return std::to_string(position["line"].get<int>()) + ":" +
               std::to_string(position["character"].get<int>());
    };
    return point(range["start"]) + "-" + point(range["end"]);
}

// Each occurrence keeps its role: the declaration and the writes are
// writes, the reads reads, and leaving the declaration out keeps the rest.
// The answer is the JSON library's own text, byte for byte.
TEST(LanguageServer, FindsEveryOccurrenceWithItsRole) {
    Editor editor("VAR x = 1\nx = x + 1\nPRINT x\n");
    const std::vector<std::string> all{"0:4-0:5", "1:0-1:1", "1:4-1:5", "2:6-2:7"};
    for (const bool withDeclaration : {true, false}) {
        Json params = Editor::at(2, 6);
        params["context"] = {{"includeDeclaration", withDeclaration}};
        const std::string body = editor.body("textDocument/references", params);
        // The library writes object keys sorted and without blanks, so parsing and writing again
        // gives the same text only if the server follows that key order, spacing and escaping.
        EXPECT_EQ(body, Json::parse(body).dump());
        std::vector<std::string> found;
        // The reply needs a name of its own: a loop over an element of a temporary would run after
        // the temporary is gone.
        const Json reply = Json::parse(body);
        for (const Json& location : reply["result"]) {
            EXPECT_EQ(location["uri"], "file:///a.bl");
            found.push_back(spanOf(location["range"]));
        }
        // The declaration is the first of the expected spans, so starting one later leaves out
        // just that one. The comparison also fixes the order, which is that of the text.
        EXPECT_EQ(found,
                  std::vector<std::string>(all.begin() + (withDeclaration ? 0 : 1), all.end()))
            << "includeDeclaration " << withDeclaration;
    }
    const std::string body = editor.body("textDocument/documentHighlight", Editor::at(1, 4));
    EXPECT_EQ(body, Json::parse(body).dump());
    std::vector<std::pair<std::string, int>> kinds;
    const Json reply = Json::parse(body);
    for (const Json& highlight : reply["result"]) {
        kinds.emplace_back(spanOf(highlight["range"]), highlight["kind"].get<int>());
    }
    // The numbers are the protocol's highlight kinds, in which 1 would be plain text.
    const int read = 2;
    const int write = 3;
    EXPECT_EQ(kinds, (std::vector<std::pair<std::string, int>>{
                         {all[0], write}, {all[1], write}, {all[2], read}, {all[3], read}}));
}

// Rename edits every occurrence, in the JSON library's own text; a name
// with a quote in it is written escaped.
TEST(LanguageServer, RenamesEveryOccurrence) {
    Editor editor("VAR x = 1\nx = x + 1\nPRINT x\n");
    for (const std::string newName : {"total", "it\"s"}) {
        // The request points at the read in x + 1, not at the declaration, and must still reach
        // all four places.
        Json params = Editor::at(1, 4);
        params["newName"] = newName;
        const std::string body = editor.body("textDocument/rename", params);
        EXPECT_EQ(body, Json::parse(body).dump());
        const Json reply = Json::parse(body);
        std::vector<std::string> edits;
        for (const Json& edit : reply["result"]["changes"]["file:///a.bl"]) {
            // The name is compared after parsing, so it must come back whole however it was
            // escaped on the way.
            EXPECT_EQ(edit["newText"], newName);
            edits.push_back(spanOf(edit["range"]));
        }
        EXPECT_EQ(edits, (std::vector<std::string>{"0:4-0:5", "1:0-1:1", "1:4-1:5", "2:6-2:7"}))
            << newName;
    }
}

// Each quick fix of the range comes with its diagnostic and its edit, in
// the JSON library's own text.
TEST(LanguageServer, OffersTheQuickFixesOfARange) {
    Editor editor("PRINT 2*3 4+5\nVAR x=1\n");
    Json params{
        {"range",
         {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 13}}}}},
        {"context", {{"diagnostics", Json::array()}}}};
    const std::string body = editor.body("textDocument/codeAction", params);
    EXPECT_EQ(body, Json::parse(body).dump());
    const Json reply = Json::parse(body);
    std::vector<std::string> fixes;
    for (const Json& action : reply["result"]) {
        ASSERT_EQ(action["diagnostics"].size(), 1U);
        const Json& edit = action["edit"]["changes"]["file:///a.bl"][0];
        fixes.push_back(spanOf(edit["range"]) + " " + edit["newText"].get<std::string>());
        // The edit replaces exactly the text that its diagnostic marks.
        EXPECT_EQ(spanOf(action["diagnostics"][0]["range"]), spanOf(edit["range"]));
    }
    EXPECT_EQ(fixes, (std::vector<std::string>{"0:6-0:9 2 * 3", "0:10-0:13 4 + 5"}));
}

// A name offered where an expression goes has the value it holds when the
// line runs, not the value the line gives it.
TEST(LanguageServer, CompletesANameWithItsValueAtTheLine) {
    Editor editor("VAR x = 1\nx = 7\nPRINT x\n");
    const struct {
        int line;
        int character;
        std::string detail;
    } cases[] = {{1, 4, "= 1"}, {2, 6, "= 7"}};
    for (const auto& each : cases) {
        const Json items = editor.result("textDocument/completion",
                                         Editor::at(each.line, each.character))["items"];
        // x is the only name in the program, so a second item would be something that does not
        // belong there.
        ASSERT_EQ(items.size(), 1U) << each.line;
        EXPECT_EQ(items[0]["label"], "x");
        EXPECT_EQ(items[0]["detail"], each.detail) << each.line;
    }
}

// Tokens after a lone carriage return (a line break for the client, a blank
// for the run) start at the client's next line.
TEST(LanguageServer, ColoursTheWordsAfterALoneCarriageReturnWhereTheyAre) {
    // The client sees four lines here: VAR x = 1, PRINT x, COM a and b. The comment runs on over
    // the lone carriage return, so it has to come as two tokens, 2:0+5 and 3:0+1.
    Editor editor("VAR x = 1\rPRINT x\r\nCOM a\rb\n");
    const Json data = editor.result("textDocument/semanticTokens/full")["data"];
    std::vector<std::string> tokens;  // "line:start+length"
    int line = 0;
    int start = 0;
    // Each token is five numbers, of which the first three are read: the lines since the previous
    // token, the start and the length.
    for (std::size_t at = 0; at + 5 <= data.size(); at += 5) {
        line += data[at].get<int>();
        // The start counts from the previous token's start on the same line, but from 0 on a new
        // one. After 0:0, the pair 0, 4 gives 0:4, while 1, 0 after 0:8 gives 1:0.
        start =
            data[at].get<int>() == 0 ? start + data[at + 1].get<int>() : data[at + 1].get<int>();
        tokens.push_back(std::to_string(line) + ":" + std::to_string(start) + "+" +
                         std::to_string(data[at + 2].get<int>()));
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"0:0+3", "0:4+1", "0:6+1", "0:8+1", "1:0+5",
                                                "1:6+1", "2:0+5", "3:0+1"}));
}

// Folds: a run of COM lines, and a block, also one left open at the end,
// which then reaches the last line, as its symbol does.
TEST(LanguageServer, FoldsCommentRunsAndBlocksOpenOrClosed) {
    Editor editor(
        "COM a\nCOM b\nVAR x = 1\nSTART\nPRINT x\nFINISH\nCOM alone\nSTART\nVAR y = 2\nPRINT y\n");
    std::vector<std::string> folds;
    const Json ranges = editor.result("textDocument/foldingRange");
    for (const Json& range : ranges) {
        // A fold's kind is optional in the protocol, so one without it is listed with an empty
        // kind rather than looked up.
        const std::string kind = range.contains("kind") ? range["kind"].get<std::string>() : "";
        folds.push_back(std::to_string(range["startLine"].get<int>()) + "-" +
                        std::to_string(range["endLine"].get<int>()) + " " + kind);
    }
    // Sorting makes the test independent of the order in which folds are sent. Sorting them as
    // text works because every line number here has one digit.
    std::sort(folds.begin(), folds.end());
    EXPECT_EQ(folds, (std::vector<std::string>{"0-1 comment", "3-5 region", "7-9 region"}));
    const Json symbols = editor.result("textDocument/documentSymbol");
    // The top level holds x, the closed block and the open one; y belongs to the open block and
    // appears as its child.
    ASSERT_EQ(symbols.size(), 3U);
    EXPECT_EQ(spanOf(symbols[2]["range"]), "7:0-9:7") << "the open block reaches the end";
    ASSERT_EQ(symbols[2]["children"].size(), 1U);
    EXPECT_EQ(symbols[2]["children"][0]["name"], "y");
}

// A line's value is shown where its last word ends, before any blanks.
TEST(LanguageServer, HintsAValueAfterTheLastWord) {
    Editor editor("VAR x = 1   \nPRINT x\t\n");
    std::vector<std::string> hints;
    // No range is sent, and the hints of both lines are expected back. The loop runs over the
    // returned value itself, which lives until the loop ends.
    for (const Json& hint : editor.result("textDocument/inlayHint")) {
        hints.push_back(std::to_string(hint["position"]["line"].get<int>()) + ":" +
                        std::to_string(hint["position"]["character"].get<int>()) + " " +
                        hint["label"].get<std::string>());
    }
    // VAR x = 1 ends at character 9, before three blanks, and PRINT x at 7, before a tab.
    EXPECT_EQ(hints, (std::vector<std::string>{"0:9 = 1", "1:7 → 1"}));
}

// Hover on a line after the run ended says that the line never runs.
TEST(LanguageServer, HoverSaysALineNeverRuns) {
    Editor editor("VAR x = 1\nVAR x = 2\nPRINT x\nCOM after\n");
    const struct {
        int line;
        int character;
        bool neverRuns;
    } cases[] = {{0, 4, false}, {2, 0, true}, {2, 6, true}, {3, 0, true}};
    for (const auto& each : cases) {
        const Json hover =
            editor.result("textDocument/hover", Editor::at(each.line, each.character));
        // A position with nothing to show answers null, which is read as an empty text and so as
        // not saying that the line never runs.
        const std::string text =
            hover.is_null() ? "" : hover["contents"]["value"].get<std::string>();
        EXPECT_EQ(text.find("never runs") != std::string::npos, each.neverRuns)
            << each.line << ":" << each.character << " " << text;
    }
}

}  // namespace
}  // namespace blocklang
