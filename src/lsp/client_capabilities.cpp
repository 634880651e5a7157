// SPDX-License-Identifier: MIT
#include "lsp/client_capabilities.h"

#include <algorithm>  // std::any_of
#include <initializer_list>

namespace blocklang {
namespace {

using Json = nlohmann::json;

// The value at path below capabilities, or null when a step is missing.
const Json* at(const Json& capabilities, std::initializer_list<const char*> path) {
    // The walk moves a pointer and copies nothing, so the result points into capabilities and
    // lasts only as long as that value does. An empty path would give capabilities itself.
    const Json* value = &capabilities;
    for (const char* key : path) {
        // A string, number, array or null in the middle of the path ends the walk just as a
        // missing key does.
        if (!value->is_object()) {
            return nullptr;
        }
        const auto found = value->find(key);
        if (found == value->end()) {
            return nullptr;
        }
        value = &*found;
    }
    return value;
}

bool isTrue(const Json& capabilities, std::initializer_list<const char*> path) {
    const Json* value = at(capabilities, path);
    // The type is checked first because get<bool> throws on anything but a boolean; 1 or "true"
    // therefore counts as false.
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

bool isObject(const Json& capabilities, std::initializer_list<const char*> path) {
    const Json* value = at(capabilities, path);
    return value != nullptr && value->is_object();
}

// Elements are compared as JSON values, so wanted may be text or a number: 1 is found in [1, 2],
// while a bare "markdown" outside an array is not a list and gives false.
bool lists(const Json& capabilities, std::initializer_list<const char*> path, const Json& wanted) {
    const Json* list = at(capabilities, path);
    return list != nullptr && list->is_array() &&
           std::any_of(list->begin(), list->end(),
                       [&](const Json& each) { return each == wanted; });
}

}  // namespace

// UTF-8 is taken whenever offered, since the analysis counts bytes.
ClientCapabilities clientCapabilitiesOf(const Json& initializeParams) {
    const Json* found = at(initializeParams, {"capabilities"});
    // With no capabilities the empty object stands in, and each lookup below falls back to false
    // or UTF-16. semanticRequests points into this local, which must outlive it.
    const Json capabilities = found != nullptr ? *found : Json::object();
    const Json* semanticRequests = at(capabilities, {"textDocument", "semanticTokens", "requests"});
    // "full" may be true or an object such as {"delta": true}; false does not count. contains
    // comes first because operator[] on a const object requires the key to exist.
    const bool fullTokens =
        semanticRequests != nullptr && semanticRequests->is_object() &&
        semanticRequests->contains("full") &&
        ((*semanticRequests)["full"].is_object() || (*semanticRequests)["full"] == true);
    // Designated initializers must keep the order in which the struct declares its fields. Where
    // isObject is used, presence is the signal, so an empty {} is enough.
    return ClientCapabilities{
        .encoding = lists(capabilities, {"general", "positionEncodings"}, "utf-8")
                        ? PositionEncoding::utf8
                        : PositionEncoding::utf16,
        .codeActionLiterals =
            isObject(capabilities, {"textDocument", "codeAction", "codeActionLiteralSupport"}),
        .applyEdit = isTrue(capabilities, {"workspace", "applyEdit"}),
        .hierarchicalSymbols = isTrue(
            capabilities, {"textDocument", "documentSymbol", "hierarchicalDocumentSymbolSupport"}),
        .hoverMarkdown =
            lists(capabilities, {"textDocument", "hover", "contentFormat"}, "markdown"),
        .relatedInformation =
            isTrue(capabilities, {"textDocument", "publishDiagnostics", "relatedInformation"}),
        .unnecessaryTag = lists(
            capabilities, {"textDocument", "publishDiagnostics", "tagSupport", "valueSet"}, 1),
        .semanticTokens = fullTokens,
        .inlayHints = isObject(capabilities, {"textDocument", "inlayHint"}),
    };
}

}  // namespace blocklang
