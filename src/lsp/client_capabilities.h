// SPDX-License-Identifier: MIT
// What the client announced at initialize, read once into plain facts, so
// that each handler answers in the forms this client takes and nothing it
// did not ask for. A capability the client leaves out, or gives a value of
// another type, counts as absent, as the protocol says of an absent one.
#pragma once

#include <nlohmann/json.hpp>

#include "lsp/position_encoding.h"

namespace blocklang {

struct ClientCapabilities {
    /// general.positionEncodings: UTF-8 when offered, else UTF-16.
    PositionEncoding encoding = PositionEncoding::utf16;
    /// textDocument.codeAction.codeActionLiteralSupport.
    bool codeActionLiterals = false;
    /// workspace.applyEdit: the client carries out an edit the server sends.
    bool applyEdit = false;
    /// textDocument.documentSymbol.hierarchicalDocumentSymbolSupport.
    bool hierarchicalSymbols = false;
    /// "markdown" in textDocument.hover.contentFormat.
    bool hoverMarkdown = false;
    /// textDocument.publishDiagnostics.relatedInformation.
    bool relatedInformation = false;
    /// The Unnecessary tag (1) in publishDiagnostics.tagSupport.valueSet.
    bool unnecessaryTag = false;
    /// textDocument.semanticTokens with "full" requests.
    bool semanticTokens = false;
    /// textDocument.inlayHint.
    bool inlayHints = false;
};

/// The capabilities of initialize's params; all absent when params hold none.
[[nodiscard]] ClientCapabilities clientCapabilitiesOf(const nlohmann::json& initializeParams);

}  // namespace blocklang
