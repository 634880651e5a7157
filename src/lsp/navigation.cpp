// SPDX-License-Identifier: MIT
// Definition, references and highlights: every occurrence of a name that
// the run resolved to the same declaration. Names on lines that never ran
// resolve to nothing.
#include "lsp/handlers.h"
#include "lsp/name_at.h"

namespace blocklang {
namespace {

Json locationJson(const Session& session, const OpenDocument& document, std::string_view uri,
                  const NameOccurrence& occurrence) {
    return Json{{"uri", std::string(uri)},
                {"range", wordRangeJson(document, occurrence.line, occurrence.column,
                                        occurrence.length, session.encoding)}};
}

// Room for the answer's text at once, never copied as it grows: a large
// block's pages that are never written take no memory.
void reserveFor(std::string& text, std::size_t entries, std::size_t largestEntry) {
    text.reserve(text.size() + entries * largestEntry + 2);
}

constexpr int readHighlight = 2;
constexpr int writeHighlight = 3;

}  // namespace

Reply definition(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<std::uint32_t> declaration = declarationAt(session, document, params);
    if (!declaration) {
        return Reply{nullptr};
    }
    const Declaration& name = document.analysis().declarations()[*declaration];
    return Reply{locationJson(session, document, uriOf(params),
                              NameOccurrence{name.line, name.column, name.length, *declaration + 1,
                                             NameRole::declaration})};
}

// References and highlights may be millions: their answer is written as
// text, a location at a time, never held as JSON values.
Reply references(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<std::uint32_t> declaration = declarationAt(session, document, params);
    if (!declaration) {
        return Reply{Json::array()};
    }
    const bool withDeclaration = params.value("/context/includeDeclaration"_json_pointer, true);
    const std::string uri = jsonText(Json(uriOf(params)));
    const std::vector<NameOccurrence> occurrences = document.analysis().occurrencesOf(*declaration);
    std::string found = "[";
    reserveFor(found, occurrences.size(), largestWordRangeText + uri.size() + 20);
    for (const NameOccurrence& occurrence : occurrences) {
        if (withDeclaration || occurrence.role != NameRole::declaration) {
            found += found.size() == 1 ? R"({"range":)" : R"(,{"range":)";
            appendWordRangeText(found, document, occurrence.line, occurrence.column,
                                occurrence.length, session.encoding);
            found += R"(,"uri":)";
            found += uri;
            found += '}';
        }
    }
    found += ']';
    return Reply::text(std::move(found));
}

Reply documentHighlight(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<std::uint32_t> declaration = declarationAt(session, document, params);
    if (!declaration) {
        return Reply{Json::array()};
    }
    const std::vector<NameOccurrence> occurrences = document.analysis().occurrencesOf(*declaration);
    std::string found = "[";
    reserveFor(found, occurrences.size(), largestWordRangeText + 20);
    for (const NameOccurrence& occurrence : occurrences) {
        found += found.size() == 1 ? R"({"kind":)" : R"(,{"kind":)";
        found += std::to_string(occurrence.role == NameRole::read ? readHighlight : writeHighlight);
        found += R"(,"range":)";
        appendWordRangeText(found, document, occurrence.line, occurrence.column, occurrence.length,
                            session.encoding);
        found += '}';
    }
    found += ']';
    return Reply::text(std::move(found));
}

}  // namespace blocklang
