// SPDX-License-Identifier: MIT
// Hover: the analysis's answer laid out for the client. A client that reads
// markdown gets code as inline code, one that takes plain text the bare
// words; paragraphs are parted by a blank line.
#include <string>

#include "analysis/hover.h"
#include "lsp/handlers.h"
#include "lsp/markdown.h"

namespace blocklang {
namespace {

void appendParagraph(const HoverParagraph& paragraph, bool markdown, std::string& text) {
    for (const HoverPart& part : paragraph) {
        text += markdown && part.kind == HoverPartKind::code ? inlineCode(part.text) : part.text;
    }
}

std::string hoverText(const Hover& hover, bool markdown) {
    std::string text;
    for (std::size_t index = 0; index < hover.paragraphs.size(); ++index) {
        if (index != 0) {
            text += "\n\n";
        }
        appendParagraph(hover.paragraphs[index], markdown, text);
    }
    return text;
}

}  // namespace

Reply hover(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<SourcePlace> place = placeIn(params, document, session.encoding);
    if (!place) {
        return Reply::failure(errorCode::invalidParams, "hover needs a position");
    }
    const std::optional<Hover> answer = hoverAt(document.analysis(), *place);
    if (!answer) {
        return Reply{nullptr};
    }
    const bool markdown = session.client.hoverMarkdown;
    return Reply{Json{
        {"contents",
         {{"kind", markdown ? "markdown" : "plaintext"}, {"value", hoverText(*answer, markdown)}}},
        {"range",
         wordRangeJson(document, answer->line, answer->column, answer->length, session.encoding)}}};
}

}  // namespace blocklang
