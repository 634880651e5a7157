// SPDX-License-Identifier: MIT
// Inlay hints: the analysis's line values (analysis/line_values.h), each
// at the end of its line.
#include <string>

#include "analysis/line_values.h"
#include "lsp/handlers.h"

namespace blocklang {

// Answers with the values of the lines the client asked about. The range in params is turned into
// a span of lines, lineValues yields the values in it, and each becomes a hint whose position is
// counted in the session's encoding. With no values the answer is an empty array, not null.
Reply inlayHint(const Session& session, const OpenDocument& document, const Json& params) {
    const Analysis& analysis = document.analysis();
    // The whole document is the default, kept when params hold no range or one that rangeIn can't
    // read.
    std::uint32_t first = 1;
    std::uint32_t last = analysis.lineCount();
    if (params.contains("range")) {
        if (const std::optional<ByteRange> range =
                rangeIn(params["range"], document, session.encoding)) {
            first = analysis.placeOf(range->begin).line;
            // A range may end past the last line, so the end is capped at lineCount.
            last = std::min(analysis.placeOf(range->end).line, last);
        }
    }
    Json hints = Json::array();
    for (const LineValue& shown : lineValues(analysis, first, last)) {
        // A value of 7 reads "→ 7" when the line printed it, else "= 7".
        const std::string label = (shown.printed ? "→ " : "= ") + std::to_string(shown.value);
        hints.push_back(
            Json{{"position", positionJson(document, analysis.lineStart(shown.line) + shown.column,
                                           session.encoding)},
                 {"label", label},
                 {"paddingLeft", true}});
    }
    return Reply{hints};
}

}  // namespace blocklang
