// SPDX-License-Identifier: MIT
#include "lsp/name_at.h"

namespace blocklang {

const NameOccurrence* occurrenceAt(const Session& session, const OpenDocument& document,
                                   const Json& params) {
    const std::optional<SourcePlace> place = placeIn(params, document, session.encoding);
    if (!place) {
        return nullptr;
    }
    return document.analysis().occurrenceAt(place->line, place->column);
}

std::optional<std::uint32_t> declarationAt(const Session& session, const OpenDocument& document,
                                           const Json& params) {
    const NameOccurrence* occurrence = occurrenceAt(session, document, params);
    if (occurrence == nullptr || occurrence->declaration == 0) {
        return std::nullopt;
    }
    return occurrence->declaration - 1;
}

std::string uriOf(const Json& params) {
    return params["textDocument"]["uri"].get<std::string>();
}

}  // namespace blocklang
