// SPDX-License-Identifier: MIT
// What the server announces at initialize, and the table of request
// handlers: the two are kept side by side so that nothing is announced
// that no handler serves.
#include <array>
#include <utility>  // std::pair

#include "lsp/handlers.h"
#include "lsp/semantic_legend.h"

namespace blocklang {
namespace {

constexpr std::array<std::pair<std::string_view, DocumentHandler>, 14> handlers{{
    {"textDocument/hover", hover},
    {"textDocument/definition", definition},
    {"textDocument/references", references},
    {"textDocument/documentHighlight", documentHighlight},
    {"textDocument/prepareRename", prepareRename},
    {"textDocument/rename", rename},
    {"textDocument/documentSymbol", documentSymbol},
    {"textDocument/foldingRange", foldingRange},
    {"textDocument/semanticTokens/full", semanticTokensFull},
    {"textDocument/completion", completion},
    {"textDocument/inlayHint", inlayHint},
    {"textDocument/codeAction", codeAction},
    {"textDocument/formatting", formatting},
    {"textDocument/rangeFormatting", rangeFormatting},
}};

// Whether the capabilities announce method to client: a client gets no
// provider it has not said it can use.
bool announced(std::string_view method, const ClientCapabilities& client) {
    if (method == "textDocument/semanticTokens/full") {
        return client.semanticTokens;
    }
    if (method == "textDocument/inlayHint") {
        return client.inlayHints;
    }
    if (method == "textDocument/codeAction") {
        return client.codeActionLiterals || client.applyEdit;
    }
    return true;
}

}  // namespace

DocumentHandler documentHandlerFor(std::string_view method, const ClientCapabilities& client) {
    for (const auto& [name, handler] : handlers) {
        if (name == method) {
            return announced(method, client) ? handler : nullptr;
        }
    }
    return nullptr;
}

Json serverCapabilities(const ClientCapabilities& client) {
    Json capabilities{
        {"positionEncoding", encodingName(client.encoding)},
        {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
        {"hoverProvider", true},
        {"definitionProvider", true},
        {"referencesProvider", true},
        {"documentHighlightProvider", true},
        {"renameProvider", {{"prepareProvider", true}}},
        {"documentSymbolProvider", true},
        {"foldingRangeProvider", true},
        {"completionProvider", {{"triggerCharacters", Json::array({" "})}}},
        {"documentFormattingProvider", true},
        {"documentRangeFormattingProvider", true},
    };
    if (announced("textDocument/semanticTokens/full", client)) {
        capabilities["semanticTokensProvider"] = {
            {"legend",
             {{"tokenTypes", semanticTokenTypes()}, {"tokenModifiers", semanticTokenModifiers()}}},
            {"full", true}};
    }
    if (announced("textDocument/inlayHint", client)) {
        capabilities["inlayHintProvider"] = true;
    }
    if (announced("textDocument/codeAction", client)) {
        capabilities["codeActionProvider"] = {{"codeActionKinds", Json::array({"quickfix"})}};
    }
    // A client that takes no code action literals gets commands, which the
    // server carries out by asking the client to apply their edit.
    if (!client.codeActionLiterals && client.applyEdit) {
        capabilities["executeCommandProvider"] = {
            {"commands", Json::array({std::string(applyFixCommand)})}};
    }
    return capabilities;
}

}  // namespace blocklang
