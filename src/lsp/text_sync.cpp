// SPDX-License-Identifier: MIT
// didOpen, didChange (whole texts and ranges) and didClose. A change only
// edits the text; its analysis waits until something needs it.
#include <string>

#include "lsp/handlers.h"

namespace blocklang {
namespace {

// The pointer leads into object, so it is good only while object lives and is not changed. Null
// stands alike for a non-object, a missing key and a value that is not a string.
const Json* stringAt(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? &*found : nullptr;
}

// A version that is absent, null or not an integer counts as 0.
std::int64_t versionIn(const Json& textDocument) {
    const auto found = textDocument.find("version");
    return found != textDocument.end() && found->is_number_integer() ? found->get<std::int64_t>()
                                                                     : 0;
}

void applyChange(OpenDocument& document, const Json& change, PositionEncoding encoding) {
    const Json* text = stringAt(change, "text");
    if (text == nullptr) {
        return;
    }
    // Without a range, text is the whole new document; with one, it replaces only those bytes, and
    // a range that rangeIn gives no value for leaves the document as it was.
    if (!change.contains("range")) {
        document.assign(text->get<std::string>());
        return;
    }
    const std::optional<ByteRange> range = rangeIn(change["range"], document, encoding);
    if (range) {
        document.replace(range->begin, range->end, text->get_ref<const std::string&>());
    }
}

}  // namespace

void openDocument(Session& session, const Json& params) {
    // Both branches make a new Json, which the reference keeps alive to the end of the function;
    // uri and text point into it.
    const Json& textDocument = params.is_object() ? params.value("textDocument", Json()) : Json();
    const Json* uri = stringAt(textDocument, "uri");
    const Json* text = stringAt(textDocument, "text");
    if (uri == nullptr || text == nullptr) {
        return;
    }
    // Opening a URI that is already held replaces its entry whole, so the old analysis goes and
    // diagnostics are due again.
    session.documents.insert_or_assign(
        uri->get<std::string>(), OpenDocument(text->get<std::string>(), versionIn(textDocument)));
}

void changeDocument(Session& session, const Json& params) {
    OpenDocument* document = documentOf(session, params);
    if (document == nullptr || !params.contains("contentChanges") ||
        !params["contentChanges"].is_array()) {
        return;
    }
    // Order matters: each range is converted against the text that the changes before it have
    // left.
    for (const Json& change : params["contentChanges"]) {
        applyChange(*document, change, session.encoding);
    }
    document->setVersion(versionIn(params["textDocument"]));
}

void closeDocument(Session& session, const Json& params, std::string& closedUri) {
    const Json& textDocument = params.is_object() ? params.value("textDocument", Json()) : Json();
    const Json* uri = stringAt(textDocument, "uri");
    if (uri == nullptr) {
        return;
    }
    // closedUri is written only when a document was really removed; otherwise the caller's string
    // keeps its value.
    if (session.documents.erase(uri->get_ref<const std::string&>()) != 0) {
        closedUri = uri->get<std::string>();
    }
}

}  // namespace blocklang
