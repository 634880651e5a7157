// SPDX-License-Identifier: MIT
// Document symbols and folding ranges: the analysis's outline in the
// protocol's forms. Symbols go as a tree (DocumentSymbol), or as a flat
// list (SymbolInformation) to a client that takes no tree.
#include <string>
#include <vector>

#include "analysis/outline.h"
#include "lsp/handlers.h"
#include "lsp/name_at.h"

namespace blocklang {
namespace {

// Answers two requests about a document's structure from its analysis. documentSymbol picks the
// form by what the client supports: a tree, which symbolJson builds by calling itself on a block's
// children, or a flat list whose entries name their container instead. foldingRange goes through
// the folds separately. Both turn the analysis's line numbers into byte offsets and those into the
// client's positions, since the two sides can count lines differently.
constexpr int namespaceKind = 3;
constexpr int variableKind = 13;

// Anything but a block is sent as a variable, so a kind added to SymbolKind needs its own case
// here.
int kindNumber(SymbolKind kind) {
    return kind == SymbolKind::block ? namespaceKind : variableKind;
}

Json rangeOf(const Session& session, const OpenDocument& document, const DocumentSymbol& symbol) {
    return linesRangeJson(document, symbol.firstLine, symbol.lastLine, session.encoding);
}

// Recurses once per level of the tree, which the analysis caps at
// deepestSymbol.
Json symbolJson(const Session& session, const OpenDocument& document,
                const DocumentSymbol& symbol) {
    Json json{
        {"name", symbol.name},
        {"kind", kindNumber(symbol.kind)},
        {"range", rangeOf(session, document, symbol)},
        {"selectionRange", wordRangeJson(document, symbol.selection.line, symbol.selection.column,
                                         symbol.selectionLength, session.encoding)}};
    if (!symbol.detail.empty()) {
        json["detail"] = symbol.detail;
    }
    // A block with nothing inside still gets an empty children array; a variable gets no such key.
    if (symbol.kind == SymbolKind::block) {
        json["children"] = jsonArray(symbol.children, [&](const DocumentSymbol& child) {
            return symbolJson(session, document, child);
        });
    }
    return json;
}

Json listedSymbolJson(const Session& session, const OpenDocument& document, const Json& uri,
                      const ListedSymbol& listed) {
    Json information{
        {"name", listed.symbol.name},
        {"kind", kindNumber(listed.symbol.kind)},
        {"location", {{"uri", uri}, {"range", rangeOf(session, document, listed.symbol)}}}};
    // With an empty container the key is left out rather than sent as an empty string.
    if (!listed.container.empty()) {
        information["containerName"] = listed.container;
    }
    return information;
}

const char* foldKindName(FoldKind kind) {
    return kind == FoldKind::block ? "region" : "comment";
}

}  // namespace

Reply documentSymbol(const Session& session, const OpenDocument& document, const Json& params) {
    const Analysis& analysis = document.analysis();
    if (!session.client.hierarchicalSymbols) {
        // Each flat entry carries a location with the document's uri, so it is read from params
        // once, before the loop; the tree form needs none.
        const Json uri = uriOf(params);
        return Reply{jsonArray(symbolList(analysis), [&](const ListedSymbol& listed) {
            return listedSymbolJson(session, document, uri, listed);
        })};
    }
    return Reply{jsonArray(symbolTree(analysis), [&](const DocumentSymbol& symbol) {
        return symbolJson(session, document, symbol);
    })};
}

// A fold the client sees on one line is left out.
Reply foldingRange(const Session& session, const OpenDocument& document, const Json& /*params*/) {
    const Analysis& analysis = document.analysis();
    Json ranges = Json::array();
    for (const Fold& fold : foldsOf(analysis)) {
        const std::size_t begin = analysis.lineStart(fold.firstLine);
        // The offset just past the last line's text and before its break; past the break it would
        // fall on the client's next line.
        const std::size_t end =
            analysis.lineStart(fold.lastLine) + analysis.lineText(fold.lastLine).size();
        const std::uint32_t startLine = document.text().positionOf(begin, session.encoding).line;
        const std::uint32_t endLine = document.text().positionOf(end, session.encoding).line;
        // Compared in the client's lines, not the analysis's: a fold from 4 to 7 is sent, one from
        // 4 to 4 is dropped.
        if (endLine > startLine) {
            ranges.push_back(Json{
                {"startLine", startLine}, {"endLine", endLine}, {"kind", foldKindName(fold.kind)}});
        }
    }
    return Reply{ranges};
}

}  // namespace blocklang
