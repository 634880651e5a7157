// SPDX-License-Identifier: MIT
// One server edited change by change against a fresh server opening the
// same text: after every few random edits, what each sends for the
// diagnostics, hovers, values, symbols, folds and tokens is the same JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "lsp/language_server.h"
#include "random_edits.h"

namespace blocklang {
namespace {

using Json = nlohmann::json;

// Both servers open the text under the same name, so the name cannot make their answers differ.
constexpr std::string_view uri = "file:///edited.bl";

// An id of 0 means none: the message is then a notification, which gets no answer. A request needs
// any other id.
std::string message(std::string_view method, const Json& params, int id = 0) {
    Json body{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
    if (id != 0) {
        body["id"] = id;
    }
    return body.dump();
}

Json place(const std::vector<std::size_t>& starts, std::size_t offset) {
    const auto line = static_cast<std::size_t>(
        std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1);
    return Json{{"line", line}, {"character", offset - starts[line]}};
}

class Server {
public:
    // Initialization has to come first, since a server refuses requests before it. It uses id 1,
    // and ask counts on from there.
    Server() { static_cast<void>(server.handle(message("initialize", {{"capabilities", {}}}, 1))); }

    // Closes the document before opening it and drops what the close sends, so that published
    // holds only the answer to the open.
    void open(const std::string& text) {
        static_cast<void>(
            server.handle(message("textDocument/didClose", {{"textDocument", {{"uri", uri}}}})));
        published = server.handle(message(
            "textDocument/didOpen",
            {{"textDocument",
              {{"uri", uri}, {"languageId", "blocklang"}, {"version", 1}, {"text", text}}}}));
    }

    // The range refers to the text before the change, the new text is cut from the one after it.
    // Replacing offsets 4 to 6 with three bytes sends the range 4 to 6 of before and the three
    // bytes at 4 of after.
    void change(const std::string& before, const TextChange& edit, const std::string& after) {
        const std::vector<std::size_t> starts = lineStartsOf(before);
        const Json range{{"start", place(starts, edit.begin)}, {"end", place(starts, edit.end)}};
        const Json params{
            {"textDocument", {{"uri", uri}, {"version", 1}}},
            {"contentChanges",
             {{{"range", range}, {"text", after.substr(edit.begin, edit.inserted)}}}}};
        published = server.handle(message("textDocument/didChange", params));
    }

    // The diagnostics published last and the answers to requests over the
    // whole text, as one JSON text.
    std::string answers(std::size_t lines) {
        Json all = Json::array();
        for (const std::string& body : published) {
            all.push_back(Json::parse(body)["params"]["diagnostics"]);
        }
        const Json document{{"uri", uri}};
        // The range ends beyond the last line, so no hint falls outside it.
        const Json whole{{"start", {{"line", 0}, {"character", 0}}},
                         {"end", {{"line", lines + 1}, {"character", 0}}}};
        for (const char* method : {"textDocument/documentSymbol", "textDocument/foldingRange",
                                   "textDocument/semanticTokens/full"}) {
            all.push_back(ask(method, {{"textDocument", document}}));
        }
        all.push_back(
            ask("textDocument/inlayHint", {{"textDocument", document}, {"range", whole}}));
        // The last round asks one line past the end, and character 5 can lie beyond a short line:
        // both servers must treat such positions alike too.
        for (std::size_t line = 0; line <= lines; ++line) {
            for (const int character : {0, 5}) {
                all.push_back(ask("textDocument/hover",
                                  {{"textDocument", document},
                                   {"position", {{"line", line}, {"character", character}}}}));
            }
        }
        // The indented form puts values on lines of their own, so a failed comparison shows where
        // the two differ.
        return all.dump(1);
    }

private:
    Json ask(std::string_view method, const Json& params) {
        const std::vector<std::string> replies = server.handle(message(method, params, ++id));
        return replies.empty() ? Json() : Json::parse(replies.back())["result"];
    }

    LanguageServer server;
    std::vector<std::string> published;
    int id = 1;
};

TEST(IncrementalSession, AnswersAsAFreshServerAfterEveryFewEdits) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        Random random(seed);
        const unsigned calm = seed % 2 == 0 ? 12 : 3;
        std::string text = randomProgram(random, 300 + random.below(400), calm, false);
        // This server lives through all 40 edits, so a mistake in what it carries over from one
        // change can still show several changes later.
        Server edited;
        edited.open(text);
        for (int edit = 1; edit <= 40; ++edit) {
            const std::string before = text;
            const TextChange change = randomEdit(text, random, calm);
            edited.change(before, change, text);
            // The edited server is asked only at every fourth edit, so changes also pile up
            // between questions.
            if (edit % 4 == 0) {
                Server fresh;
                fresh.open(text);
                const std::size_t lines = lineStartsOf(text).size();
                ASSERT_EQ(edited.answers(lines), fresh.answers(lines))
                    << "seed " << seed << ", edit " << edit;
            }
        }
    }
}

}  // namespace
}  // namespace blocklang
