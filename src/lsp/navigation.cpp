// SPDX-License-Identifier: MIT
// Definition, references and highlights: the analysis's answers as
// locations and highlights. References and highlights may be millions:
// their answer is written as text, one entry at a time, never held as JSON
// values.
#include "analysis/navigation.h"
#include "lsp/handlers.h"
#include "lsp/name_at.h"

namespace blocklang {
namespace {

// Room for the answer's text at once, never copied as it grows: a large
// block's pages that are never written take no memory.
void reserveFor(std::string& text, std::size_t entries, std::size_t largestEntry) {
    text.reserve(text.size() + entries * largestEntry + 2);
}

constexpr int readHighlight = 2;
constexpr int writeHighlight = 3;

}  // namespace

Reply definition(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<SourcePlace> place = placeIn(params, document, session.encoding);
    const std::optional<NameOccurrence> name =
        place ? definitionAt(document.analysis(), *place) : std::nullopt;
    if (!name) {
        return Reply{nullptr};
    }
    return Reply{Json{{"uri", uriOf(params)},
                      {"range", wordRangeJson(document, name->line, name->column, name->length,
                                              session.encoding)}}};
}

Reply references(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<SourcePlace> place = placeIn(params, document, session.encoding);
    if (!place) {
        return Reply{Json::array()};
    }
    const bool withDeclaration = params.value("/context/includeDeclaration"_json_pointer, true);
    const std::vector<NameOccurrence> occurrences =
        referencesAt(document.analysis(), *place, withDeclaration);
    const std::string uri = jsonText(Json(uriOf(params)));
    std::string found = "[";
    reserveFor(found, occurrences.size(), largestWordRangeText + uri.size() + 20);
    for (const NameOccurrence& occurrence : occurrences) {
        found += found.size() == 1 ? R"({"range":)" : R"(,{"range":)";
        appendWordRangeText(found, document, occurrence.line, occurrence.column, occurrence.length,
                            session.encoding);
        found += R"(,"uri":)";
        found += uri;
        found += '}';
    }
    found += ']';
    return Reply::text(std::move(found));
}

Reply documentHighlight(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<SourcePlace> place = placeIn(params, document, session.encoding);
    if (!place) {
        return Reply{Json::array()};
    }
    const std::vector<Highlight> highlights = highlightsAt(document.analysis(), *place);
    std::string found = "[";
    reserveFor(found, highlights.size(), largestWordRangeText + 20);
    for (const Highlight& highlight : highlights) {
        found += found.size() == 1 ? R"({"kind":)" : R"(,{"kind":)";
        found +=
            std::to_string(highlight.kind == HighlightKind::read ? readHighlight : writeHighlight);
        found += R"(,"range":)";
        appendWordRangeText(found, document, highlight.line, highlight.column, highlight.length,
                            session.encoding);
        found += '}';
    }
    found += ']';
    return Reply::text(std::move(found));
}

}  // namespace blocklang
