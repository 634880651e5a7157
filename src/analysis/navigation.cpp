// SPDX-License-Identifier: MIT
#include "analysis/navigation.h"

#include <algorithm>  // std::remove_if, std::transform
#include <iterator>   // std::back_inserter

namespace blocklang {

// Answers where a name is declared and where else it occurs, from what the run resolved. Each
// query goes through declarationAt, which turns a place into a declaration's index: definitionAt
// builds its answer from that declaration, and referencesAt asks the analysis for its occurrences.
// highlightsAt only relabels what referencesAt returns, so the two agree.
std::optional<std::uint32_t> declarationAt(const Analysis& analysis, SourcePlace place) {
    const NameOccurrence* occurrence = analysis.occurrenceAt(place.line, place.column);
    // An occurrence holds the index plus 1, with 0 for a name that resolved to nothing. The 0 must
    // be turned away here, as the subtraction below would wrap it to a huge index.
    if (occurrence == nullptr || occurrence->declaration == 0) {
        return std::nullopt;
    }
    return occurrence->declaration - 1;
}

std::optional<NameOccurrence> definitionAt(const Analysis& analysis, SourcePlace place) {
    const std::optional<std::uint32_t> declaration = declarationAt(analysis, place);
    if (!declaration) {
        return std::nullopt;
    }
    const Declaration& name = analysis.declarations()[*declaration];
    // Adds the 1 back, so that the result reads like any other occurrence: index 2 is stored as 3.
    return NameOccurrence{name.line, name.column, name.length, *declaration + 1,
                          NameRole::declaration};
}

std::vector<NameOccurrence> referencesAt(const Analysis& analysis, SourcePlace place,
                                         bool withDeclaration) {
    const std::optional<std::uint32_t> declaration = declarationAt(analysis, place);
    if (!declaration) {
        return {};
    }
    std::vector<NameOccurrence> occurrences = analysis.occurrencesOf(*declaration);
    if (!withDeclaration) {
        // remove_if keeps the order of the occurrences that stay, so the list remains in the order
        // the analysis gave.
        occurrences.erase(std::remove_if(occurrences.begin(), occurrences.end(),
                                         [](const NameOccurrence& occurrence) {
                                             return occurrence.role == NameRole::declaration;
                                         }),
                          occurrences.end());
    }
    return occurrences;
}

std::vector<Highlight> highlightsAt(const Analysis& analysis, SourcePlace place) {
    const std::vector<NameOccurrence> occurrences = referencesAt(analysis, place, true);
    std::vector<Highlight> highlights;
    highlights.reserve(occurrences.size());
    std::transform(occurrences.begin(), occurrences.end(), std::back_inserter(highlights),
                   [](const NameOccurrence& occurrence) {
                       // Any role but read counts as a write, so the declaration is marked like an
                       // update.
                       return Highlight{occurrence.line, occurrence.column, occurrence.length,
                                        occurrence.role == NameRole::read ? HighlightKind::read
                                                                          : HighlightKind::write};
                   });
    return highlights;
}

}  // namespace blocklang
