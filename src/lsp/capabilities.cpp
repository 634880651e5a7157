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

}  // namespace

DocumentHandler documentHandlerFor(std::string_view method) {
    for (const auto& [name, handler] : handlers) {
        if (name == method) {
            return handler;
        }
    }
    return nullptr;
}

Json serverCapabilities(PositionEncoding encoding) {
    return Json{
        {"positionEncoding", encodingName(encoding)},
        {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
        {"hoverProvider", true},
        {"definitionProvider", true},
        {"referencesProvider", true},
        {"documentHighlightProvider", true},
        {"renameProvider", {{"prepareProvider", true}}},
        {"documentSymbolProvider", true},
        {"foldingRangeProvider", true},
        {"semanticTokensProvider",
         {{"legend",
           {{"tokenTypes", semanticTokenTypes()}, {"tokenModifiers", semanticTokenModifiers()}}},
          {"full", true}}},
        {"completionProvider", {{"triggerCharacters", Json::array({" "})}}},
        {"inlayHintProvider", true},
        {"codeActionProvider", {{"codeActionKinds", Json::array({"quickfix"})}}},
        {"documentFormattingProvider", true},
        {"documentRangeFormattingProvider", true},
    };
}

}  // namespace blocklang
