// SPDX-License-Identifier: MIT
#include "lsp/name_at.h"

namespace blocklang {

// Finds the name under a request's position, giving null both when params hold no usable position
// and when the analysis has no name there.
const NameOccurrence* occurrenceAt(const Session& session, const OpenDocument& document,
                                   const Json& params) {
    const std::optional<SourcePlace> place = placeIn(params, document, session.encoding);
    if (!place) {
        return nullptr;
    }
    return document.analysis().occurrenceAt(place->line, place->column);
}

std::string uriOf(const Json& params) {
    // Nothing is tested here: both keys must exist, and get throws when the uri is not a string.
    return params["textDocument"]["uri"].get<std::string>();
}

}  // namespace blocklang
