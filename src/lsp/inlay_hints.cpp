// SPDX-License-Identifier: MIT
// Inlay hints: at the end of each line that ran and set or printed a value,
// that value. Lines that never ran get none.
#include <string>

#include "base/words.h"
#include "lsp/handlers.h"

namespace blocklang {

Reply inlayHint(const Session& session, const OpenDocument& document, const Json& params) {
    const Analysis& analysis = document.analysis();
    std::uint32_t first = 1;
    std::uint32_t last = analysis.lineCount();
    if (params.contains("range")) {
        if (const std::optional<ByteRange> range =
                rangeIn(params["range"], document, session.encoding)) {
            first = analysis.placeOf(range->begin).line;
            last = std::min(analysis.placeOf(range->end).line, last);
        }
    }
    Json hints = Json::array();
    for (std::uint32_t line = first; line <= last; ++line) {
        const std::optional<std::int32_t> value = analysis.valueOf(line);
        if (!value || !analysis.ran(line)) {
            continue;
        }
        std::string_view text = analysis.lineText(line);
        while (!text.empty() && isBlank(text.back())) {
            text.remove_suffix(1);
        }
        const std::string label = (analysis.printed(line) ? "→ " : "= ") + std::to_string(*value);
        hints.push_back(
            Json{{"position",
                  positionJson(document, analysis.lineStart(line) + text.size(), session.encoding)},
                 {"label", label},
                 {"paddingLeft", true}});
    }
    return Reply{hints};
}

}  // namespace blocklang
