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
    // A line of glued words has a fix per word: each action is written out
    // as soon as it is made, never held in one array of JSON values.
    std::string actions = "[";
    for (const QuickFix& fix : quickFixes(analysis, analysis.placeOf(range->begin).line,
                                          analysis.placeOf(range->end).line)) {
        Json edits = Json::array();
        for (const TextEdit& edit : fix.edits) {
            const std::size_t begin = analysis.lineStart(edit.line) + edit.column;
            edits.push_back(
                textEditJson(document, begin, begin + edit.length, edit.text, session.encoding));
        }
        Json action{{"title", fix.title}, {"kind", "quickfix"}, {"isPreferred", true}};
        action["diagnostics"] = Json::array();
        action["diagnostics"].push_back(
            diagnosticJson(session, uri, document, analysis.diagnostics()[fix.diagnostic]));
        action["edit"]["changes"][uri] = std::move(edits);
        actions += actions.size() == 1 ? "" : ",";
        actions += jsonText(action);
    }
    actions += ']';
    return Reply::text(std::move(actions));
}

}  // namespace blocklang
