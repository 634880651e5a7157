// SPDX-License-Identifier: MIT
// Formatting and range formatting through the formatter, in the one layout
// that `blocklang --format` writes: the editor's tab size and its choice of
// spaces or tabs are not read, so a file formatted in any editor passes
// `blocklang --format --check`. The formatter keeps the lines and their
// endings, so the answer is one edit per line that changed.
#include <string>

#include "base/lines.h"
#include "format/formatter.h"
#include "lsp/handlers.h"

namespace blocklang {
namespace {

// The content of the line that begins at start (without its ending).
std::string_view lineFrom(std::string_view text, std::size_t start) {
    return textOfLine(text.substr(start, nextLineStart(text, start) - start));
}

Json lineEdits(const Session& session, const OpenDocument& document, std::string_view formatted) {
    const std::string& original = document.text().text();
    Json edits = Json::array();
    std::size_t at = 0;
    std::size_t formattedAt = 0;
    while (at < original.size() && formattedAt < formatted.size()) {
        const std::string_view before = lineFrom(original, at);
        const std::string_view after = lineFrom(formatted, formattedAt);
        if (before != after) {
            edits.push_back(
                textEditJson(document, at, at + before.size(), after, session.encoding));
        }
        at = nextLineStart(original, at);
        formattedAt = nextLineStart(formatted, formattedAt);
    }
    return edits;
}

}  // namespace

Reply formatting(const Session& session, const OpenDocument& document, const Json& /*params*/) {
    return Reply{
        lineEdits(session, document, formatProgram(document.text().text(), FormatStyle{}))};
}

Reply rangeFormatting(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<ByteRange> range =
        params.contains("range") ? rangeIn(params["range"], document, session.encoding)
                                 : std::nullopt;
    if (!range) {
        return Reply::failure(errorCode::invalidParams, "rangeFormatting needs a range");
    }
    const Analysis& analysis = document.analysis();
    const std::uint32_t first = analysis.placeOf(range->begin).line;
    std::uint32_t last = analysis.placeOf(range->end).line;
    // A range that ends at the start of a line leaves that line out.
    if (last > first && analysis.placeOf(range->end).column == 0) {
        --last;
    }
    return Reply{
        lineEdits(session, document,
                  formatLines(document.text().text(), first - 1, last - 1, FormatStyle{}))};
}

}  // namespace blocklang
