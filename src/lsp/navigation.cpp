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

Reply references(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<std::uint32_t> declaration = declarationAt(session, document, params);
    Json found = Json::array();
    if (!declaration) {
        return Reply{found};
    }
    const bool withDeclaration = params.value("/context/includeDeclaration"_json_pointer, true);
    for (const NameOccurrence& occurrence : document.analysis().occurrencesOf(*declaration)) {
        if (withDeclaration || occurrence.role != NameRole::declaration) {
            found.push_back(locationJson(session, document, uriOf(params), occurrence));
        }
    }
    return Reply{found};
}

Reply documentHighlight(const Session& session, const OpenDocument& document, const Json& params) {
    const std::optional<std::uint32_t> declaration = declarationAt(session, document, params);
    Json found = Json::array();
    if (!declaration) {
        return Reply{found};
    }
    return Reply{jsonArray(
        document.analysis().occurrencesOf(*declaration), [&](const NameOccurrence& occurrence) {
            return Json{
                {"range", wordRangeJson(document, occurrence.line, occurrence.column,
                                        occurrence.length, session.encoding)},
                {"kind", occurrence.role == NameRole::read ? readHighlight : writeHighlight}};
        })};
}

}  // namespace blocklang
