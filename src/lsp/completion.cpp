// SPDX-License-Identifier: MIT
// Completion: the analysis's items (analysis/completion.h) as the
// protocol's completion list.
#include <string>

#include "analysis/completion.h"
#include "lsp/handlers.h"

namespace blocklang {
namespace {

// The numbers are the protocol's completion item kinds, which clients map to icons, so they cannot
// be renumbered.
constexpr int keywordItem = 14;
constexpr int variableItem = 6;
constexpr int operatorItem = 24;

int itemKind(CompletionKind kind) {
    switch (kind) {
    case CompletionKind::keyword:
        return keywordItem;
    case CompletionKind::variable:
        return variableItem;
    case CompletionKind::updateWord:
        return operatorItem;
    }
    // Reached only by a value outside the cases above; with no default there, compilers can warn
    // about an unhandled kind.
    return keywordItem;
}

Json itemJson(const CompletionItem& item) {
    Json json{{"label", std::string(item.label)}, {"kind", itemKind(item.kind)}};
    // A variable holding 5 gets the detail "= 5", one without a value "undefined"; other kinds
    // carry no detail key.
    if (item.kind == CompletionKind::variable) {
        json["detail"] = item.hasValue ? "= " + std::to_string(item.value) : "undefined";
    }
    return json;
}

}  // namespace

Reply completion(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<SourcePlace> place = placeIn(params, document, session.encoding);
    if (!place) {
        return Reply::failure(errorCode::invalidParams, "completion needs a position");
    }
    const Json items = jsonArray(completionsAt(document.analysis(), *place), itemJson);
    // isIncomplete false tells the client that the list is whole, so it can filter it as typing
    // goes on without asking again.
    return Reply{Json{{"isIncomplete", false}, {"items", items}}};
}

}  // namespace blocklang
