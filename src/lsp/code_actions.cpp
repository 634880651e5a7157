// SPDX-License-Identifier: MIT
// Code actions: the quick fixes of the diagnostics in the requested range,
// each with the diagnostic it fixes, as published.
#include "analysis/quick_fixes.h"
#include "lsp/diagnostic_json.h"
#include "lsp/handlers.h"
#include "lsp/name_at.h"

namespace blocklang {

Reply codeAction(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<ByteRange> range =
        params.contains("range") ? rangeIn(params["range"], document, session.encoding)
                                 : std::nullopt;
    if (!range) {
        return Reply::failure(errorCode::invalidParams, "codeAction needs a range");
    }
    const Analysis& analysis = document.analysis();
    const std::string uri = uriOf(params);
    Json actions = Json::array();
    for (const QuickFix& fix : quickFixes(analysis, analysis.placeOf(range->begin).line,
                                          analysis.placeOf(range->end).line)) {
        Json edits = Json::array();
        for (const TextEdit& edit : fix.edits) {
            const std::size_t begin = analysis.lineStart(edit.line) + edit.column;
            edits.push_back(
                textEditJson(document, begin, begin + edit.length, edit.text, session.encoding));
        }
        actions.push_back(Json{
            {"title", fix.title},
            {"kind", "quickfix"},
            {"isPreferred", true},
            {"diagnostics", Json::array({diagnosticJson(session, uri, document,
                                                        analysis.diagnostics()[fix.diagnostic])})},
            {"edit", {{"changes", {{uri, edits}}}}}});
    }
    return Reply{actions};
}

}  // namespace blocklang
