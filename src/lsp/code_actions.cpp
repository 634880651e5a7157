// SPDX-License-Identifier: MIT
// Code actions: the quick fixes of the diagnostics in the requested range,
// each with the diagnostic it fixes, as published. A client that takes code
// action literals gets each with its edit; one that does not gets commands,
// which the server carries out on workspace/executeCommand by sending the
// edit to the client.
#include "analysis/quick_fixes.h"
#include "lsp/diagnostic_json.h"
#include "lsp/handlers.h"
#include "lsp/name_at.h"

namespace blocklang {
namespace {

constexpr int contentModified = -32801;

Json editsJson(const Session& session, const OpenDocument& document, const QuickFix& fix) {
    const Analysis& analysis = document.analysis();
    Json edits = Json::array();
    for (const TextEdit& edit : fix.edits) {
        const std::size_t begin = analysis.lineStart(edit.line) + edit.column;
        edits.push_back(
            textEditJson(document, begin, begin + edit.length, edit.text, session.encoding));
    }
    return edits;
}

Json actionJson(const Session& session, const OpenDocument& document, const std::string& uri,
                const QuickFix& fix, const Json& diagnostic) {
    Json edits = editsJson(session, document, fix);
    if (!session.client.codeActionLiterals) {
        return Json{{"title", fix.title},
                    {"command", std::string(applyFixCommand)},
                    {"arguments", Json::array({uri, document.version(), std::move(edits)})}};
    }
    return Json{{"title", fix.title},
                {"kind", "quickfix"},
                {"isPreferred", true},
                {"diagnostics", Json::array({diagnostic})},
                {"edit", {{"changes", {{uri, std::move(edits)}}}}}};
}

}  // namespace

Reply codeAction(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<ByteRange> range =
        params.contains("range") ? rangeIn(params["range"], document, session.encoding)
                                 : std::nullopt;
    if (!range) {
        return Reply::failure(errorCode::invalidParams, "codeAction needs a range");
    }
    const Analysis& analysis = document.analysis();
    const std::string uri = uriOf(params);
    const PublishedDiagnostics published = publishedDiagnostics(session, uri, document);
    // A line of glued words has a fix per word: each action is written out
    // as soon as it is made, never held in one array of JSON values.
    std::string actions = "[";
    for (const QuickFix& fix : quickFixes(analysis, analysis.placeOf(range->begin).line,
                                          analysis.placeOf(range->end).line)) {
        const std::size_t shown = published.shownIn[fix.diagnostic];
        if (shown != PublishedDiagnostics::none) {
            actions += actions.size() == 1 ? "" : ",";
            actions += jsonText(actionJson(session, document, uri, fix, published.list[shown]));
        }
    }
    actions += ']';
    return Reply::text(std::move(actions));
}

// The edits were made for the version the command names; on a text changed
// since, they would land in the wrong place.
Reply executeCommand(const Session& session, const Json& params, Json& edit) {
    const Json arguments = params.is_object() ? params.value("arguments", Json()) : Json();
    if (!params.is_object() || params.value("command", "") != applyFixCommand ||
        !arguments.is_array() || arguments.size() != 3 || !arguments[0].is_string() ||
        !arguments[1].is_number_integer() || !arguments[2].is_array()) {
        return Reply::failure(errorCode::invalidParams, "not a command of this server");
    }
    const auto document = session.documents.find(arguments[0].get<std::string>());
    if (document == session.documents.end() ||
        document->second.version() != arguments[1].get<std::int64_t>()) {
        return Reply::failure(contentModified,
                              "the document has changed since the fix was offered");
    }
    edit = Json{{"edit", {{"changes", {{arguments[0], arguments[2]}}}}}};
    return Reply{nullptr};
}

}  // namespace blocklang
